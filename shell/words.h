// The game's words, as the player reads them: the window's caption, the
// boxes' captions and texts, the end of the game.
#pragma once

#include <string>

extern const char* const windowCaption;
extern const char* const welcomeCaption;
extern const char* const welcomeText;
extern const char* const helpCaption;
extern const char* const helpText;
// The box when the scene cannot be set up (why goes to standard error).
extern const char* const setupFailedCaption;
extern const char* const setupFailedText;

// The end box's caption: "You Win!: " after the cup, "You Quit: " otherwise.
const char* EndCaption();
// "Number of strokes: " and the whole count.
std::string EndText(int strokes);
// The end box's caption and words as standard error has them without a box.
std::string EndWords();
