/*
 * Checks how a quad gets its unit normal, what assigning one quad to another copies, that the
 * scene's sphere lets a ball pass, and how the wall table fills up. Results are compared exactly,
 * which works because the inputs are small whole numbers. The wall table is global state:
 * MakeWallTable has to run before addWall, and lastWallIndex is the index of the newest wall, so
 * -1 means an empty table. The last test therefore leaves the table made but empty.
 */
#include "geometry/polygon.h"

#include <gtest/gtest.h>

#include "geometry/sphere.h"
#include "geometry/wall_table.h"

namespace {

void ExpectComponents(const Vector& v, float x, float y, float z) {
    EXPECT_EQ(v[0], x);
    EXPECT_EQ(v[1], y);
    EXPECT_EQ(v[2], z);
}

TEST(PolygonTest, NormalFollowsCornerOrder) {
    struct Case {
        const char* name;
        Point c0, c1, c2, c3;
        float nx, ny, nz;
    };
    // The expected normals are (c1 - c0) x (c3 - c0) at unit length. In the last row that is (0,
    // 0, 3) x (4, 0, 0) = (0, 12, 0), which is scaled to (0, 1, 0).
    const Case cases[] = {
        {"counter-clockwise seen from +z", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0, 0, 1},
        {"the same quad the other way round", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0, 0, -1},
        {"floor facing up", {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, 0, 1, 0},
        {"c2 plays no part", {0, 0, 0}, {0, 0, 1}, {7, 5, -3}, {1, 0, 0}, 0, 1, 0},
        {"not unit length before normalising", {0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Polygon quad(c.c0, c.c1, c.c2, c.c3);
        ExpectComponents(quad.normal, c.nx, c.ny, c.nz);
        for (int i = 0; i < 4; ++i) {
            const Point& expected = i == 0 ? c.c0 : i == 1 ? c.c1 : i == 2 ? c.c2 : c.c3;
            EXPECT_EQ(quad.corners[i][0], expected[0]);
            EXPECT_EQ(quad.corners[i][1], expected[1]);
            EXPECT_EQ(quad.corners[i][2], expected[2]);
        }
    }
}

TEST(PolygonTest, AssignmentCopiesCornersAndNormalButNotTexture) {
    Polygon source({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    Polygon target;
    EXPECT_EQ(target.textured, 0);
    target.textured = 1;
    target.texture = 7;
    source.texture = 3;
    Point* targetCorners = target.corners;

    target = source;
    EXPECT_EQ(target.corners, targetCorners);  // copied into, not replaced
    ExpectComponents(target.normal, 0, 1, 0);
    EXPECT_EQ(target.corners[2][0], 1);
    EXPECT_EQ(target.corners[2][2], 1);
    EXPECT_EQ(target.textured, 1);
    EXPECT_EQ(target.texture, 7u);

    // The normal is copied, not recomputed, and later changes to the source stay there.
    source.corners[1] = Point(5, 5, 5);
    // This normal disagrees with the corners on purpose: with corner 1 at (5, 5, 5) a recomputed
    // one would point along (0, 5, -5), so finding (1, 0, 0) in the target shows a plain copy.
    source.normal = Vector(1, 0, 0);
    EXPECT_EQ(target.corners[1][0], 0);
    ExpectComponents(target.normal, 0, 1, 0);
    target.corners[3][2] = 9;
    target = source;
    EXPECT_EQ(target.corners[1][0], 5);
    EXPECT_EQ(target.corners[3][2], 0);
    ExpectComponents(target.normal, 1, 0, 0);

    Polygon& same = target;
    target = same;
    EXPECT_EQ(target.corners[1][0], 5);
    ExpectComponents(target.normal, 1, 0, 0);
}

TEST(SphereTest, SceneSphereNeverCollides) {
    ASSERT_NE(sceneSphere, nullptr);
    EXPECT_EQ(sceneSphere->centre[0], 8);
    EXPECT_EQ(sceneSphere->centre[1], 8);
    EXPECT_EQ(sceneSphere->centre[2], 10);
    EXPECT_EQ(sceneSphere->radius, 1);
    EXPECT_EQ(sceneSphere->textured, 0);

    // Even a ball heading straight through its centre.
    double distance = -1;
    // The -1 and the 2s are markers: a miss must leave both outputs as they were. By geometry
    // alone the ball would touch after 8 - 1 - 0.15 = 6.85.
    Vector hitNormal(2, 2, 2);
    const Shape& shape = *sceneSphere;
    EXPECT_EQ(shape.intersect(Vector(1, 0, 0), Point(0, 8, 10), distance, hitNormal, 0.15), 0);
    EXPECT_EQ(distance, -1);
    ExpectComponents(hitNormal, 2, 2, 2);
}

TEST(WallTableTest, AddsInOrderAndRefusesBeyondCapacity) {
    MakeWallTable();
    Polygon* const table = WallTable;
    ASSERT_NE(table, nullptr);
    // A false count gives the second call something to clear.
    lastWallIndex = 5;
    MakeWallTable();
    EXPECT_EQ(WallTable, table);   // made once
    EXPECT_EQ(lastWallIndex, -1);  // and emptied each time

    for (int i = 0; i < wallCapacity; ++i) {
        const float x = static_cast<float>(i);
        ASSERT_TRUE(addWall(Polygon({x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0})));
        ASSERT_EQ(lastWallIndex, i);
    }
    for (int i = 0; i < wallCapacity; ++i) {
        EXPECT_EQ(WallTable[i].corners[0][0], static_cast<float>(i));
        ExpectComponents(WallTable[i].normal, 0, 1, 0);
    }

    const Polygon extra({-5, 0, 0}, {-5, 1, 0}, {-4, 1, 0}, {-4, 0, 0});
    EXPECT_FALSE(addWall(extra));
    EXPECT_EQ(lastWallIndex, wallCapacity - 1);
    EXPECT_EQ(WallTable[wallCapacity - 1].corners[0][0], static_cast<float>(wallCapacity - 1));

    // Not made yet: nothing to write into.
    WallTable = nullptr;
    // With the count back at -1 the table is not full, so the null pointer alone must cause the
    // refusal.
    lastWallIndex = -1;
    EXPECT_FALSE(addWall(extra));
    EXPECT_EQ(lastWallIndex, -1);
    // The saved pointer goes back so that the global does not stay null after this test.
    WallTable = table;
    lastWallIndex = -1;
}

}  // namespace
