/*
 * Checks the ball's state one operation at a time: drag, the stopping threshold, the roll and the
 * reset, with no frame loop. State goes in through the setters and is mostly read back from the
 * public fields. Order matters in two places: drag has to be added before it is applied, and the
 * radius has to be set before a slow ball can stop.
 */
#include "objects/ball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectVector(const Vector& v, float x, float y, float z) {
    EXPECT_EQ(v[0], x);
    EXPECT_EQ(v[1], y);
    EXPECT_EQ(v[2], z);
}

// The quadric must exist from construction on and after a reset, whereas the display list and
// texture stay 0, the value OpenGL does not hand out as a generated name.
void ExpectFresh(const Ball& b) {
    ExpectVector(b.velocity, 0, 0, 0);
    ExpectVector(b.drag, 0, 0, 0);
    EXPECT_EQ(b.position[0], 0.0f);
    EXPECT_EQ(b.position[1], 0.0f);
    EXPECT_EQ(b.position[2], 0.0f);
    EXPECT_EQ(b.radius, 0.0);
    EXPECT_EQ(b.rollAngle, 0.0f);
    ExpectVector(b.rollAxis, 0, 1, 0);  // a zero turn about it is the identity
    EXPECT_NE(b.quadric, nullptr);
    EXPECT_EQ(b.displayList, 0u);
    EXPECT_EQ(b.texture, 0u);
}

TEST(Ball, StartsAtRestWithAnIdentityRollAndNothingBuilt) {
    // This is the global ball, so the check holds only if nothing in the same process has moved it
    // before.
    ExpectFresh(ball);
    ExpectFresh(Ball());
    EXPECT_EQ(ballRadius, 0.15);
    // A ball that has been played is reset to the same.
    Ball played;
    // Position, velocity, drag, radius, roll angle and roll axis all get values unlike the fresh
    // ones, so a reset that skips one of them fails.
    played.setPosition(Point(1, 2, 3));
    played.setVelocity(Vector(0.5f, 0, 0.5f));
    played.addDrag(Vector(-0.015f, 0, -0.015f));
    played.setRadius(ballRadius);
    played.addRollAngle(40);
    played.setRollAxis(Vector(1, 0, 0));
    played.reset();
    ExpectFresh(played);
}

// v + v * d per component in float: 0.1 tells it from v * (1 + d), the second
// from the sum formed in double and rounded once.
TEST(Ball, DragScalesEachComponentByItsOwnFactorInFloat) {
    struct Case {
        float vx, vy, vz;
        float ex, ey, ez;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0x1.f851ecp-1f, 0, 0},  // 1 - 0.015
        {0, 1, 0, 0, 1, 0},               // no drag on y
        {0x1.99999ap-4f, 2, 0x1.999c28p-4f, 0x1.9374bcp-4f, 2, 0x1.93774p-4f},
    };
    for (const Case& c : cases) {
        Ball b;
        b.addDrag(Vector(-0.015f, 0, -0.015f));
        b.setVelocity(Vector(c.vx, c.vy, c.vz));
        // Drag is a negative fraction of the velocity: 0.1 becomes 0.1 - 0.1 * 0.015, about
        // 0.0985, while the zero factor leaves a y of 2 alone. The expected values are in hex to
        // fix the last bit.
        b.applyDrag();
        SCOPED_TRACE(testing::Message() << "velocity " << c.vx << ", " << c.vy << ", " << c.vz);
        ExpectVector(b.velocity, c.ex, c.ey, c.ez);
    }
}

// Drags are summed, not compounded: x ends at about -0.02. Adding the same drag again without a
// reset would therefore brake twice as hard.
TEST(Ball, DragAddsUp) {
    Ball b;
    b.addDrag(Vector(-0.015f, 0, -0.015f));
    b.addDrag(Vector(-0.005f, -0.5f, 0));
    ExpectVector(b.drag, -0.015f + -0.005f, -0.5f, -0.015f);
}

// Stopped only strictly below radius / 10, taken in double against the
// float length.
TEST(Ball, StopsOnlyBelowATenthOfItsRadius) {
    // A radius of 10 puts the limit at exactly 1, which a float can hold, so equality can be
    // tested. With radius 0 the limit is 0 and no length lies below it, so even a still ball
    // reports false.
    struct Case {
        const char* what;
        double radius;
        float vx, vz;
        bool stops;
    } cases[] = {
        {"just above 0.015", 0.15, 0.0151f, 0, false},
        {"just below 0.015", 0.15, 0.0149f, 0, true},
        {"0.015f is below the double 0.015", 0.15, 0.015f, 0, true},
        {"diagonal, length 0.0125", 0.15, 0.0075f, 0.01f, true},
        {"zero", 0.15, 0, 0, true},
        {"equal to radius / 10", 10, 1, 0, false},
        {"the float below radius / 10", 10, std::nextafter(1.0f, 0.0f), 0, true},
        {"no radius yet: never stops", 0, 0.001f, 0, false},
        {"no radius yet, zero speed", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ball b;
        b.setRadius(c.radius);
        b.setVelocity(Vector(c.vx, 0, c.vz));
        EXPECT_EQ(b.stopIfSlow(), c.stops);
        // A stop clears the whole velocity; otherwise it must come through unchanged.
        if (c.stops)
            ExpectVector(b.velocity, 0, 0, 0);
        else
            ExpectVector(b.velocity, c.vx, 0, c.vz);
    }
}

// Up x (dx, dy, dz) works out as (dz, 0, -dx), so (3, 5, 4) gives (4, 0, -3). A zero direction
// gives a zero axis rather than keeping the previous one.
TEST(Ball, RollAxisIsUpCrossDirection) {
    struct Case {
        float dx, dy, dz;
        float ex, ey, ez;
    } cases[] = {
        {1, 0, 0, 0, 0, -1},
        {0, 0, 1, 1, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {3, 5, 4, 4, 0, -3},  // y plays no part; the axis is not normalised
    };
    for (const Case& c : cases) {
        Ball b;
        b.setRollAxis(Vector(c.dx, c.dy, c.dz));
        SCOPED_TRACE(testing::Message() << "direction " << c.dx << ", " << c.dy << ", " << c.dz);
        ExpectVector(b.rollAxis, c.ex, c.ey, c.ez);
    }
}

TEST(Ball, RollAngleIsSetAndAccumulated) {
    Ball b;
    // 10.5, 2.25 and their sum are exact in float, so the total can be compared with equality.
    b.addRollAngle(10.5f);
    b.addRollAngle(2.25f);
    EXPECT_EQ(b.rollAngle, 12.75f);
    b.setRollAngle(0);
    EXPECT_EQ(b.rollAngle, 0.0f);
}

TEST(Ball, GettersAndSettersCopy) {
    Ball b;
    Point p(-2, 0.15f, -28);
    Vector v(1, 2, 3);
    b.setPosition(p);
    b.setVelocity(v);
    // Changing the arguments after the call must not reach the ball; the same is checked below for
    // the values the getters return.
    p[0] = 99;
    v[0] = 99;
    EXPECT_EQ(b.position[0], -2.0f);
    ExpectVector(b.velocity, 1, 2, 3);

    Point gotP = b.getPosition();
    Vector gotV = b.getVelocity();
    EXPECT_EQ(gotP[2], -28.0f);
    ExpectVector(gotV, 1, 2, 3);
    gotP[2] = 7;
    gotV[2] = 7;
    EXPECT_EQ(b.position[2], -28.0f);
    EXPECT_EQ(b.velocity[2], 3.0f);
}

}  // namespace
