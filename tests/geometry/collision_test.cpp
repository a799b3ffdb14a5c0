#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/polygon.h"

namespace {

constexpr double ballRadius = 0.15;

// The 2 by 2 floor quad round the origin, facing up.
class FloorQuadTest : public ::testing::Test {
  protected:
    const Polygon floor{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
};

TEST_F(FloorQuadTest, IntersectSweepsTheLeadingPointToThePlane) {
    struct Case {
        const char* name;
        Point start;
        Vector direction;
        bool hit;
        double distance;
    };
    const Case cases[] = {
        {"falling onto it", {0, 1, 0}, {0, -1, 0}, true, 0.85f},
        {"moving away", {0, 1, 0}, {0, 1, 0}, false, 0},
        {"parallel", {0, 1, 0}, {1, 0, 0}, false, 0},
        {"from below, the same normal", {0, -1, 0}, {0, 1, 0}, true, 0.85f},
        {"outside the quad, still the plane", {5, 1, 5}, {0, -1, 0}, true, 0.85f},
        {"leading point already in the plane", {0, 0.15f, 0}, {0, -1, 0}, true, 0},
        {"direction of length 2", {0, 1, 0}, {0, -2, 0}, true, 0.85f / 2.0},
        {"no direction at all", {0, 1, 0}, {0, 0, 0}, false, 0},
        // The offset is the unit direction scaled by the double radius; scaled
        // by a float radius the distance would come out one ulp short.
        {"slanted, offset scaled in double", {0, 1, 0}, {0.4f, -0.7f, 0}, true, 0x1.3e15cp+0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = -7;
        Vector hitNormal(3, 3, 3);
        const int result = floor.intersect(c.direction, c.start, distance, hitNormal, ballRadius);
        if (c.hit) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(distance, c.distance);
            EXPECT_EQ(hitNormal[0], 0);
            EXPECT_EQ(hitNormal[1], 1);
            EXPECT_EQ(hitNormal[2], 0);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(distance, -7);
            EXPECT_EQ(hitNormal[0], 3);
            EXPECT_EQ(hitNormal[1], 3);
            EXPECT_EQ(hitNormal[2], 3);
        }
    }
}

TEST_F(FloorQuadTest, ContactAcceptsTheQuadAndATolerance) {
    struct Case {
        const char* name;
        Point centre;  // the touching point is 0.15 below it
        bool contact;
    };
    const Case cases[] = {
        {"middle", {0, 0.15f, 0}, true},
        {"on the edge c2-c3", {1, 0.15f, 0}, true},
        {"0.01 beyond that edge", {1.01f, 0.15f, 0}, true},
        {"0.02 beyond that edge", {1.02f, 0.15f, 0}, false},
        {"far outside", {5, 0.15f, 5}, false},
        {"on corner c2, where two edges have no length", {1, 0.15f, 1}, true},
        {"on corner c0", {-1, 0.15f, -1}, true},
        // The edge of the tolerance lies between these two floats because the
        // moduli stay double; rounded to float they would put it 17 floats out.
        {"last float accepted beyond the edge", {0x1.033334p+0f, 0.15f, 0}, true},
        {"first float rejected beyond the edge", {0x1.033336p+0f, 0.15f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(floor.contact(Vector(0, -1, 0), c.centre, ballRadius), c.contact);
    }
}

// The cosine of the angle that edge a-b subtends at q, in the game's arithmetic.
double EdgeCosine(const Point& q, const Point& a, const Point& b) {
    const Vector p1(q, a);
    const Vector p2(q, b);
    return p1.dot(p2) / (std::sqrt(double(p1.dot(p1))) * std::sqrt(double(p2.dot(p2))));
}

TEST_F(FloorQuadTest, ContactSurvivesCosinesRoundedPastOne) {
    // On the line through edge c2-c3 the cosine of that edge's angle should be
    // exactly -1 (on the edge) or 1 (beyond its ends); rounding carries these past.
    struct Case {
        const char* name;
        float z;
        double cosineBeyond;  // the side of +-1 the rounding overshoots to
        bool contact;
    };
    const Case cases[] = {
        {"on the edge", 0.7f, -1, true},
        {"on the edge's line, outside the quad", 2.3f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double cosine = EdgeCosine(Point(1, 0, c.z), floor.corners[2], floor.corners[3]);
        ASSERT_GT(cosine * c.cosineBeyond, 1.0) << "the case no longer overshoots";
        EXPECT_EQ(floor.contact(Vector(0, -1, 0), Point(1, 0.15f, c.z), ballRadius), c.contact);
    }
}

}  // namespace
