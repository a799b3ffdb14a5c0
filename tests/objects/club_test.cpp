/*
 * Checks where an aim angle puts the club head and which stroke direction follows. Placing takes a
 * head and a pivot, then turns the head round the pivot on a level circle whose radius is their
 * horizontal distance. The direction is the level unit vector from head to pivot, so it is
 * meaningful only once the club has been placed.
 */
#include "objects/club.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The head offset the frame driver gives: ball + (0.15, -0.15, -0.35).
constexpr float ballY = 0.15f;
const double offsetRadius = 0.38078865216260616;  // sqrt(0.15f^2 + 0.35f^2), in double

void ExpectFresh(const Club& c) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.head[i], 0.0f);
        EXPECT_EQ(c.pivot[i], 0.0f);
    }
    const Vector d = c.strokeDirection();
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 0.0f);
    EXPECT_EQ(d[2], 0.0f);
    EXPECT_EQ(c.displayList, 0u);
    EXPECT_EQ(c.texture, 0u);
    EXPECT_EQ(c.shaftQuadric, nullptr);
}

TEST(Club, StartsAtTheOriginWithNoStrokeDirection) {
    ExpectFresh(club);
    ExpectFresh(Club());
    Club played;
    played.place(Point(1, 0, 2), Point(3, 0.15f, 4), 45);
    played.reset();
    ExpectFresh(played);
}

TEST(Club, HeadDistanceIsHorizontalAndInDouble) {
    Club c;
    // The head is 4.85 above the pivot, so a distance that counted height would come out near 4.86
    // instead of 0.38.
    c.head = Point(0.15f, 5, -0.35f);
    c.pivot = Point(0, ballY, 0);
    EXPECT_DOUBLE_EQ(c.headDistance(), offsetRadius);
}

// With pi as 3.14159 the head at 90 degrees is half a millionth off the axis,
// and at 180 a millionth.
TEST(Club, PlacesTheHeadRoundTheBallAndStrikesTowardsIt) {
    // The head lies at (cos, -sin) of the angle times the radius, and the stroke points the
    // opposite way: at 90 degrees the head is on the -z side and strikes towards +z.
    struct Case {
        double angle;
        double hx, hz;  // placed head
        float dx, dz;   // stroke direction
    } cases[] = {
        {0, offsetRadius, 0, -1, 0},
        {90, 5.0522844040206207e-07, -offsetRadius, 0, 1},
        {180, -offsetRadius, -1.0104568808032345e-06, 1, 0},
        {-90, 5.0522844040206207e-07, offsetRadius, 0, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << k.angle);
        const Point ball(0, ballY, 0);
        Club c;
        c.place(Point(0.15f, 0, -0.35f), ball, k.angle);
        // Floats near 0.38 are about 3e-8 apart, so this allows one step of rounding but still
        // notices the 5e-7 shift that the shortened pi causes.
        EXPECT_NEAR(c.head[0], k.hx, 3e-8);
        EXPECT_EQ(c.head[1], 0.0f);  // the floor under the ball, whatever the angle
        EXPECT_NEAR(c.head[2], k.hz, 3e-8);
        EXPECT_EQ(c.pivot[1], ballY);
        const Vector d = c.strokeDirection();
        EXPECT_NEAR(d[0], k.dx, 1e-5);
        EXPECT_EQ(d[1], 0.0f);
        EXPECT_NEAR(d[2], k.dz, 1e-5);
        EXPECT_NEAR(d.length(), 1.0, 1e-6);
    }
}

TEST(Club, PlacingAgainStartsFromTheGivenHead) {
    Club c;
    c.place(Point(-1.85f, 0, -28.35f), Point(-2, ballY, -28), 37.5);
    const Point first = c.head;
    c.place(Point(-1.85f, 0, -28.35f), Point(-2, ballY, -28), 37.5);
    // Exact equality holds because place starts from the head it is given, so repeated calls with
    // one aim do not pile up rounding.
    EXPECT_EQ(c.head[0], first[0]);
    EXPECT_EQ(c.head[1], first[1]);
    EXPECT_EQ(c.head[2], first[2]);
    // Placing the already placed head keeps its circle.
    c.placeAround(37.5);
    // Here the circle is derived from the already rounded head, and floats near -28 are about 2e-6
    // apart, hence a tolerance.
    EXPECT_NEAR(c.headDistance(), offsetRadius, 1e-6);
}

TEST(Club, HeadOverThePivotStaysAndGivesNoDirection) {
    for (double angle : {0.0, 90.0, 225.0}) {
        SCOPED_TRACE(angle);
        // The horizontal radius is 0, so turning moves nothing and the direction stays zero
        // instead of becoming a division by zero. The difference in height, 2 against 0, does not
        // count.
        Club c;
        c.place(Point(1, 2, 3), Point(1, 0, 3), angle);
        EXPECT_EQ(c.head[0], 1.0f);
        EXPECT_EQ(c.head[1], 2.0f);
        EXPECT_EQ(c.head[2], 3.0f);
        const Vector d = c.strokeDirection();
        EXPECT_EQ(d[0], 0.0f);
        EXPECT_EQ(d[2], 0.0f);
    }
}

}  // namespace
