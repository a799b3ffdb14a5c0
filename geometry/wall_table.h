// Every surface the ball can meet, in the order the motion step tries them.
#pragma once

#include "geometry/polygon.h"

constexpr int wallCapacity = 100;

extern Polygon* WallTable;  // wallCapacity polygons, made by MakeWallTable, kept for the run
extern int lastWallIndex;   // index of the last wall added; -1 while empty, as it starts

// Makes the table of default-constructed polygons (once; later calls keep it)
// and empties it, so the course can be built into it afresh.
void MakeWallTable();

// Copies the wall into the next slot. Refused (false) when the table is full
// or not made: nothing is written outside it.
bool addWall(const Polygon& wall);
