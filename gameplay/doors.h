// The doors of the haunted house, the cup, and the end of the hole.
//
// Doors and cup walls are walls like any other; what they do is a rule by the
// index of the wall the ball met last in a frame (course/course.h names them),
// applied after its motion.
#pragma once

extern bool gameOver;  // the main loop runs while it is false
extern bool gameWon;   // the ball dropped into the cup; picks the end caption

// A door sets the ball down on the lower green, with the door's sound,
// velocity and camera; a cup wall ends the game as won. Other walls, and -1
// (no wall met), do nothing.
void ApplyDoorsAndCup(int lastWallHit);
// The hole not over: the start.
void ResetDoors();
