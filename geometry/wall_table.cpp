/*
 * Keeps walls in one fixed array that is allocated once and refilled from slot 0.
 */
#include "geometry/wall_table.h"

Polygon* WallTable = nullptr;
int lastWallIndex = -1;

void MakeWallTable() {
    if (WallTable == nullptr) WallTable = new Polygon[wallCapacity];
    lastWallIndex = -1;
}

bool addWall(const Polygon& wall) {
    // With lastWallIndex at 98 a wall still fits, in slot 99; at 99 it is refused.
    if (WallTable == nullptr || lastWallIndex < -1 || lastWallIndex >= wallCapacity - 1) {
        return false;
    }
    ++lastWallIndex;
    WallTable[lastWallIndex] = wall;
    return true;
}
