/*
 * Holds the fixed texts of the window and its boxes, and makes the end-of-game words from gameWon
 * and the stroke count. The end box and EndWords both go through EndCaption and EndText, so a
 * change to either shows in both places.
 */
#include "shell/words.h"

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "platform/process.h"

const char* const windowCaption =
    "Gravemoor: The Haunted House - a mini-golf hole by the Gravemoor developers";
const char* const welcomeCaption = "Gravemoor: The Haunted House";
const char* const welcomeText =
    "Welcome to Gravemoor!\n This hole is a par 3.\n Press F1 for help!";
const char* const helpCaption = "Help";
// Word for word as the game's rules have it: "Veltrane", and the stray blanks, stay.
const char* const helpText =
    "Welcome to Veltrane Help!\n\nObjective: \nHit the ball into one of the three doors in the "
    "house, then get the ball in the hole! \n \n Controls:\n\tRight Mouse: Controls the strength "
    "you hit the ball. \n\tLeft Mouse: Rotate the club around the ball! \n\tHold Spacebar, and "
    "use Up and Down arrow keys to rotate above the ball! \n\tArrow Keys: Left and right rotate "
    "the camera around the ball. \n\tArrow Keys: Up and down zoom in and out. \n Extras:\n\tHit F "
    "to turn on Fog! Hit G to turn off Fog!";
const char* const setupFailedCaption = "Error";
const char* const setupFailedText = "\tUnable to initialize OpenGL.";

// Whatever is not a win reads as a quit, a failed scene setup included.
const char* EndCaption() {
    return gameWon ? "You Win!: " : "You Quit: ";
}

std::string EndText(int strokes) {
    return "Number of strokes: " + std::to_string(strokes);
}

// Takes no arguments so that WinMain can hand it to SetEndWords; it reads gameWon and strokeCount
// afresh on each call.
std::string EndWords() {
    return BoxWords(EndCaption(), EndText(strokeCount));
}
