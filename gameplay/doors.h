// The doors of the haunted house, the cup, and the end of the hole.
//
// Doors and cup walls are walls like any other; what they do is a rule by the
// index of the wall the ball met last in a frame (course/course.h names them),
// applied after its motion.
#pragma once

// The end of the hole. HoleState{} is the start: the hole not over.
struct HoleState {
    bool gameOver = false;  // the main loop runs while it is false
    bool gameWon = false;   // the ball dropped into the cup; picks the end caption
};
extern HoleState hole;

// The fields by the names the game uses.
extern bool& gameOver;
extern bool& gameWon;

// A door sets the ball down on the lower green, with the door's sound,
// velocity and camera; a cup wall ends the game as won. Other walls, and -1
// (no wall met), do nothing.
void ApplyDoorsAndCup(int lastWallHit);
