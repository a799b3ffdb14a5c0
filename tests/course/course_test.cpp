#include "course/course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/wall_table.h"

namespace {

// The table the hole is played on, written out independently of the builders.
struct WallRow {
    float c[4][3];
    // The unit normal as (nx, ny, nz) / sqrt(lengthSquared).
    double nx, ny, nz, lengthSquared;
};

const WallRow expectedWalls[] = {
    {{{4, 0, 0}, {2, 0, 0}, {2, 0.7f, 0}, {4, 0.7f, 0}}, 0, 0, -1, 1},
    {{{1, 0, 0}, {-1.5f, 0, 0}, {-1.5f, 0.7f, 0}, {1, 0.7f, 0}}, 0, 0, -1, 1},
    {{{-2.5f, 0, 0}, {-5, 0, 0}, {-5, 0.7f, 0}, {-2.5f, 0.7f, 0}}, 0, 0, -1, 1},
    {{{-6, 0, 0}, {-8, 0, 0}, {-8, 0.7f, 0}, {-6, 0.7f, 0}}, 0, 0, -1, 1},
    {{{-8, 0, -30}, {4, 0, -30}, {4, 0, 4}, {-8, 0, 4}}, 0, -1, 0, 1},
    {{{4, 0, -30}, {4, 0, 4}, {4, 0.7f, 4}, {4, 0.7f, -30}}, -1, 0, 0, 1},
    {{{4, 0, 4}, {-8, 0, 4}, {-8, 0.7f, 4}, {4, 0.7f, 4}}, 0, 0, -1, 1},
    {{{-8, 0, 4}, {-8, 0, -30}, {-8, 0.7f, -30}, {-8, 0.7f, 4}}, 1, 0, 0, 1},
    {{{-8, 0, -30}, {4, 0, -30}, {4, 0.7f, -30}, {-8, 0.7f, -30}}, 0, 0, 1, 1},
    {{{50, -3.2f, 4}, {50, -3.2f, -10}, {50, -4, -10}, {50, -4, 4}}, -1, 0, 0, 1},
    {{{20, -3.2f, 4}, {50, -3.2f, 4}, {50, -4, 4}, {20, -4, 4}}, 0, 0, -1, 1},
    {{{20, -4, -10}, {20, -3.2f, -10}, {20, -3.2f, 4}, {20, -4, 4}}, 1, 0, 0, 1},
    {{{20, -4, -10}, {50, -4, -10}, {50, -3.2f, -10}, {20, -3.2f, -10}}, 0, 0, 1, 1},
    {{{20, -4, 4}, {50, -4, 4}, {50, -4, -10}, {20, -4, -10}}, 0, 1, 0, 1},
    {{{2, 0, 0}, {1, 0, 0}, {1, 0.7f, 0}, {2, 0.7f, 0}}, 0, 0, -1, 1},
    {{{-1.5f, 0, 0}, {-2.5f, 0, 0}, {-2.5f, 0.7f, 0}, {-1.5f, 0.7f, 0}}, 0, 0, -1, 1},
    {{{-5, 0, 0}, {-6, 0, 0}, {-6, 0.7f, 0}, {-5, 0.7f, 0}}, 0, 0, -1, 1},
    {{{48, -4, -8.1f}, {48, -3, -8.1f}, {48.4f, -3, -8.5f}, {48.4f, -4, -8.5f}}, -1, 0, -1, 2},
    {{{48.4f, -4, -8.5f}, {48.4f, -3, -8.5f}, {48, -3, -8.9f}, {48, -4, -8.9f}}, -1, 0, 1, 2},
    {{{48, -4, -8.9f}, {48, -3, -8.9f}, {47.6f, -3, -8.5f}, {47.6f, -4, -8.5f}}, 1, 0, 1, 2},
    {{{47.6f, -4, -8.5f}, {47.6f, -3, -8.5f}, {48, -3, -8.1f}, {48, -4, -8.1f}}, 1, 0, -1, 2},
    {{{3, 0, -25}, {3, 0.7f, -25}, {0.5f, 0.7f, -28}, {0.5f, 0, -28}}, -3, 0, 2.5, 15.25},
    {{{-4.3f, 0, -4}, {-4.3f, 0.7f, -4}, {-6, 0.7f, -8}, {-6, 0, -8}}, -4, 0, 1.7, 18.89},
    {{{-2.5f, 0, -25}, {-2.5f, 0.7f, -25}, {-5, 0.7f, -28}, {-5, 0, -28}}, -3, 0, 2.5, 15.25},
    {{{0.5f, 0, -4}, {0.5f, 0.7f, -4}, {3, 0.7f, -8}, {3, 0, -8}}, -4, 0, -2.5, 22.25},
    {{{20, -4, 1}, {20, -3.2f, 1}, {45, -3.2f, 1}, {45, -4, 1}}, 0, 0, -1, 1},
    {{{50, -4, -0.5f}, {50, -3.2f, -0.5f}, {35, -3.2f, -5}, {35, -4, -5}}, -3, 0, 10, 109},
};
constexpr int wallCount = sizeof(expectedWalls) / sizeof(expectedWalls[0]);

// Axis-aligned normals come out exact. A slanted one is compared with the true
// unit normal of the float corners it was made from (to one ulp), and with the
// stated direction to within what rounding the decimal corners to float allows:
// 48.4f - 48 and 8.5 - 8.1f differ, so the cup walls sit about 2e-6 off 1/sqrt(2).
void ExpectNormal(const Polygon& wall, const WallRow& row) {
    const double stated[3] = {row.nx, row.ny, row.nz};
    if (row.lengthSquared == 1) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(wall.normal[k], static_cast<float>(stated[k]));
        return;
    }
    double a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = double(wall.corners[1][k]) - wall.corners[0][k];
        b[k] = double(wall.corners[3][k]) - wall.corners[0][k];
    }
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) {
        const float actual = wall.normal[k];
        const float ulp = std::nextafter(std::fabs(actual), INFINITY) - std::fabs(actual);
        EXPECT_LE(std::fabs(actual - n[k] / length), ulp) << "component " << k;
        EXPECT_NEAR(actual, stated[k] / std::sqrt(row.lengthSquared), 1e-5) << "component " << k;
    }
}

class CourseTest : public ::testing::Test {
  protected:
    // As scene set-up does it, less the display list.
    void SetUp() override { MakeWallTable(); }
};

TEST_F(CourseTest, BuildersAddTheHoleInIndexOrder) {
    buildCourse();
    EXPECT_EQ(lastWallIndex, 20);
    buildObstacles();
    ASSERT_EQ(lastWallIndex, wallCount - 1);

    for (int i = 0; i < wallCount; ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        const WallRow& row = expectedWalls[i];
        const Polygon& wall = WallTable[i];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(wall.corners[k][0], row.c[k][0]) << "corner " << k;
            EXPECT_EQ(wall.corners[k][1], row.c[k][1]) << "corner " << k;
            EXPECT_EQ(wall.corners[k][2], row.c[k][2]) << "corner " << k;
        }
        ExpectNormal(wall, row);
        EXPECT_EQ(wall.textured, 0);
    }
    // Parallel and built in the same corner order, so the very same normal.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(WallTable[21].normal[k], WallTable[23].normal[k]);
}

// The upper green ends at the house front: the band's pieces and the three
// doors, all at z = 0, must cover x -8 to 4 whole, from the floor to the top
// of the band, or a ball rolls through a gap into the house.
TEST_F(CourseTest, TheHouseFrontIsClosedFromSideWallToSideWall) {
    buildCourse();
    buildObstacles();
    struct Piece {
        float from, to;
        int wall;
    };
    std::vector<Piece> front;
    for (int i = 0; i <= lastWallIndex; ++i) {
        const Polygon& wall = WallTable[i];
        bool atZero = true;
        float from = wall.corners[0][0], to = from, low = wall.corners[0][1], high = low;
        for (int k = 0; k < 4; ++k) {
            atZero = atZero && wall.corners[k][2] == 0;
            from = std::fmin(from, wall.corners[k][0]);
            to = std::fmax(to, wall.corners[k][0]);
            low = std::fmin(low, wall.corners[k][1]);
            high = std::fmax(high, wall.corners[k][1]);
        }
        if (!atZero) continue;
        EXPECT_EQ(low, 0) << "wall " << i;
        EXPECT_EQ(high, 0.7f) << "wall " << i;
        front.push_back({from, to, i});
    }
    std::sort(front.begin(), front.end(),
              [](const Piece& a, const Piece& b) { return a.from < b.from; });
    ASSERT_EQ(front.size(), 7u) << "four pieces of band and three doors";
    float reached = -8;  // the side wall at x = -8
    for (const Piece& piece : front) {
        EXPECT_EQ(piece.from, reached) << "wall " << piece.wall << ": a gap or an overlap";
        reached = piece.to;
    }
    EXPECT_EQ(reached, 4) << "the side wall at x = 4";
    std::vector<int> doors;
    for (const Piece& piece : front)
        if (piece.to - piece.from == 1) doors.push_back(piece.wall);
    EXPECT_EQ(doors, (std::vector<int>{leftDoorWall, middleDoorWall, rightDoorWall}));
}

TEST_F(CourseTest, TheHoleLeavesRoomInTheTable) {
    buildCourse();
    buildObstacles();
    const int used = lastWallIndex + 1;
    const Polygon spare({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    for (int i = used; i < wallCapacity; ++i) ASSERT_TRUE(addWall(spare));
    EXPECT_FALSE(addWall(spare));
    EXPECT_EQ(lastWallIndex, wallCapacity - 1);
    EXPECT_EQ(WallTable[26].corners[3][0], 35);  // the course's walls are left alone
}

}  // namespace
