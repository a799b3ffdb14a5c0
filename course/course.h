// The hole itself: every wall the ball can meet, added to the WallTable in
// collision order, and the static scenery drawn in the same pass.
//
// The caller empties the table (MakeWallTable) and wraps both builders in
// one glNewList/glEndList, so the course exists once as walls and once as a
// compiled display list. Without a current GL context the drawing is a no-op.
#pragma once

// The walls that are rules as well as walls (gameplay/doors), by table index.
// The doors are named as seen from the tee.
constexpr int rightDoorWall = 14;   // x 1 .. 2
constexpr int middleDoorWall = 15;  // x -2.5 .. -1.5
constexpr int leftDoorWall = 16;    // x -6 .. -5
constexpr int firstCupWall = 17;    // the cup's four invisible walls, 17 to 20
constexpr int lastCupWall = 20;

// Walls 0 to 20: floors, boundary walls, the house front band, the doors and
// the cup walls. Draws the greens, the house, the cup, the pole and the flag;
// a caller that wants the cup, the pole and the flag in a display list of
// their own gives `cut`, which is called just before they are drawn and just
// after.
void buildCourse(void (*cut)() = nullptr);

// A sphere round the cup, the pole and the flag, in world units: all of them
// is inside it, so where it is out of view none of them can be seen.
void FlagGroupBound(float centre[3], float& radius);

// Walls 21 to 26: the six obstacles, drawn in dark blue.
void buildObstacles();
