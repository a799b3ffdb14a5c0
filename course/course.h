// The hole itself: every wall the ball can meet, added to the WallTable in
// collision order, and the static scenery drawn in the same pass.
//
// The caller empties the table (lastWallIndex = -1) and wraps both builders in
// one glNewList/glEndList, so the course exists once as walls and once as a
// compiled display list. Without a current GL context the drawing is a no-op.
#pragma once

// Walls 0 to 20: floors, boundary walls, the house front band, the doors
// (14 to 16) and the invisible cup walls (17 to 20). Draws the greens, the
// house, the cup, the pole and the flag.
void buildCourse();

// Walls 21 to 26: the six obstacles, drawn in dark blue.
void buildObstacles();
