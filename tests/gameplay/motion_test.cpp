// The motion step on small hand-made wall tables, where one wall shows a rule
// more clearly than the whole course would.
#include "gameplay/motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/wall_table.h"
#include "support/play.h"
#include "support/recording_backend.h"

namespace {

// A vertical wall across x at `x`, spanning y -1..1 and z from z0 to z1;
// `facingMinusX` picks which way its normal points.
Polygon WallAtX(float x, float z0, float z1, bool facingMinusX = true) {
    if (facingMinusX)
        return Polygon(Point(x, -1, z0), Point(x, -1, z1), Point(x, 1, z1), Point(x, 1, z0));
    return Polygon(Point(x, -1, z1), Point(x, -1, z0), Point(x, 1, z0), Point(x, 1, z1));
}

Polygon WallAtZ(float z, float x0, float x1) {
    return Polygon(Point(x0, -1, z), Point(x0, 1, z), Point(x1, 1, z), Point(x1, -1, z));
}

class MotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A bare ball with the radius only, on no walls: each test adds its own.
        StartGame();
        ball.reset();
        ball.setRadius(ballRadius);
        MakeWallTable();
    }
    void walls(std::initializer_list<const Polygon*> list) {
        for (const Polygon* p : list) ASSERT_TRUE(addWall(*p));
    }
    void roll(Point from, Vector velocity) {
        ball.setPosition(from);
        ball.setVelocity(velocity);
        ballMoving = true;
    }
    Point position() { return ball.getPosition(); }
    Vector velocity() { return ball.getVelocity(); }

    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(MotionTest, AtRestOnlyDragApplies) {
    ball.addDrag(Vector(-0.015f, 0, -0.015f));
    ball.setPosition(Point(1, 2, 3));
    ball.setVelocity(Vector(0.5f, 0.5f, 0));  // not moving as far as the step is concerned
    MoveBall();
    EXPECT_FLOAT_EQ(velocity()[0], 0.5f + 0.5f * -0.015f);
    EXPECT_EQ(velocity()[1], 0.5f);
    EXPECT_EQ(position()[0], 1);
    EXPECT_EQ(camera.eye[0], 15) << "the camera is not touched at rest";
    EXPECT_EQ(camera.target[0], -2);
}

TEST_F(MotionTest, AFreeFrameMovesSixTenthsOfTheVelocityAfterDragAndRolls) {
    ball.addDrag(Vector(-0.015f, 0, -0.015f));
    roll(Point(0, 0.15f, 0), Vector(0.3f, 0, 0.4f));
    MoveBall();
    const float vx = 0.3f + 0.3f * -0.015f, vz = 0.4f + 0.4f * -0.015f;
    EXPECT_EQ(velocity()[0], vx);
    EXPECT_EQ(velocity()[2], vz);
    EXPECT_FLOAT_EQ(position()[0], vx * 0.6f);
    EXPECT_FLOAT_EQ(position()[2], vz * 0.6f);
    EXPECT_NEAR(ball.rollAngle, 30 * 0.6 * std::sqrt(vx * vx + vz * vz), 1e-4);
    EXPECT_TRUE(backend.sounds.empty());
    // The eye moved with the ball and looks at it.
    EXPECT_FLOAT_EQ(camera.eye[0], 15 + vx * 0.6f);
    EXPECT_FLOAT_EQ(camera.eye[2], -30 + vz * 0.6f);
    EXPECT_EQ(camera.target[0], position()[0]);
    EXPECT_EQ(camera.eye[1], 5);
}

TEST_F(MotionTest, AHeadOnBounceComesBackAlongTheSameLineAtTheSameSpeed) {
    Polygon wall = WallAtX(5, -10, 10);
    walls({&wall});
    roll(Point(4.5f, 0, 0), Vector(1, 0, 0));
    MoveBall();
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"hitwall.wav"}));
    EXPECT_FLOAT_EQ(velocity()[0], -1);
    EXPECT_EQ(velocity()[1], 0);
    EXPECT_EQ(velocity()[2], 0);
    // 0.35 to the wall, 0.25 back: the centre turned at 4.85.
    EXPECT_NEAR(position()[0], 4.6, 1e-5);
    EXPECT_NEAR(stepStart[0], 4.85, 1e-5);
    // Only the movement since the bounce moves the eye.
    EXPECT_NEAR(camera.eye[0], 15 - 0.25, 1e-5);
}

TEST_F(MotionTest, TwoWallsInOneFramePlayTheSoundTwice) {
    Polygon right = WallAtX(1, -10, 10), left = WallAtX(0, -10, 10, false);
    walls({&right, &left});
    // 1.2 of travel: 0.35 to the right wall, 0.7 back to the left one, 0.15 on.
    roll(Point(0.5f, 0, 0), Vector(2, 0, 0));
    MoveBall();
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"hitwall.wav", "hitwall.wav"}));
    EXPECT_NEAR(stepStart[0], 0.15, 1e-5) << "the last sub-step began at the second contact";
    EXPECT_NEAR(position()[0], 0.3, 1e-5);
    EXPECT_FLOAT_EQ(velocity()[0], 2);
}

TEST_F(MotionTest, AWallBeyondThisFramesMotionWaits) {
    Polygon wall = WallAtX(5, -10, 10);
    walls({&wall});
    roll(Point(4.0f, 0, 0), Vector(1, 0, 0));  // 0.85 away, 0.6 of motion
    MoveBall();
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_NEAR(position()[0], 4.6, 1e-5);
    MoveBall();
    EXPECT_EQ(backend.sounds.size(), 1u);
}

TEST_F(MotionTest, APlaneReachedOutsideTheQuadDoesNotStopTheBall) {
    Polygon wall = WallAtX(5, 2, 10);  // the path at z = 0 runs past its end
    walls({&wall});
    roll(Point(4.5f, 0, 0), Vector(1, 0, 0));
    MoveBall();
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_NEAR(position()[0], 5.1, 1e-5);
}

TEST_F(MotionTest, OfTwoWallsTheSoonerIsTakenAndAtEqualTimesTheLowerIndex) {
    Polygon far = WallAtX(5.3f, -10, 10), near = WallAtX(5, -10, 10);
    walls({&far, &near});  // the farther one first in the table
    roll(Point(4.5f, 0, 0), Vector(1, 0, 0));
    MoveBall();
    EXPECT_NEAR(stepStart[0], 4.85, 1e-5) << "the nearer wall, at index 1, was taken";

    // Same plane, same time: the lower index stays, and its normal bounces the ball.
    MakeWallTable();
    Polygon first = WallAtX(5, -10, 10), second = WallAtX(5, -10, 10, false);
    walls({&first, &second});
    backend.sounds.clear();
    roll(Point(4.5f, 0, 0), Vector(1, 0, 0));
    MoveBall();
    EXPECT_EQ(backend.sounds.size(), 1u);
    EXPECT_FLOAT_EQ(velocity()[0], -1);
}

TEST_F(MotionTest, AZeroDistanceHitCountsOnlyWhenTheCentreMovesTowardsThePlane) {
    // The leading point rests in the wall's plane at x = 5: centre at 4.85.
    for (bool facing : {true, false}) {
        MakeWallTable();
        Polygon wall = WallAtX(5, -10, 10, facing);
        walls({&wall});
        backend.sounds.clear();
        roll(Point(4.85f, 0, 0), Vector(1, 0, 0));  // towards it
        MoveBall();
        EXPECT_EQ(backend.sounds.size(), 1u) << "facing -x " << facing;
        EXPECT_LT(position()[0], 4.85f) << "bounced, whichever way its normal faces";

        backend.sounds.clear();
        roll(Point(4.85f, 0, 0), Vector(-1, 0, 0));  // away from it
        MoveBall();
        EXPECT_TRUE(backend.sounds.empty()) << "facing -x " << facing;
        EXPECT_NEAR(position()[0], 4.25, 1e-5);
    }
}

TEST_F(MotionTest, ABallCloserToAWallThanItsRadiusBouncesOffItAtOnce) {
    Polygon wall = WallAtX(5, -10, 10);
    walls({&wall});
    roll(Point(4.88f, 0, 0), Vector(1, 0, 0));  // 0.12 from the wall: its front is through it
    MoveBall();
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"hitwall.wav"}));
    EXPECT_NEAR(stepStart[0], 4.88, 1e-5) << "the bounce is where the ball stood";
    EXPECT_NEAR(position()[0], 4.28, 1e-5);
    EXPECT_FLOAT_EQ(velocity()[0], -1);
}

TEST_F(MotionTest, ABallBrushingPastAWallsEndIsNotDeflected) {
    Polygon wall = WallAtZ(0, 0, 4);  // a wall along x ending at x = 0, z = 0
    walls({&wall});
    // Moving along -z and passing 0.1 beyond the wall's end: the radius overlaps
    // the wall's line, but the centre's path never meets the quad.
    roll(Point(-0.1f, 0, 0.1f), Vector(0, 0, -1));
    MoveBall();
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(velocity()[2], -1);
    EXPECT_EQ(position()[0], -0.1f);
}

TEST_F(MotionTest, AtACornerTheNearerWallIsTaken) {
    // Both walls lie within this frame's path; the farther one is first in the
    // table, the ball reaches the nearer one first.
    Polygon far = WallAtZ(-1, -10, 10), near = WallAtX(0.5f, -10, 10);
    walls({&far, &near});
    roll(Point(0, 0, 0), Vector(1.5f, 0, -1.5f));
    MoveBall();
    EXPECT_EQ(backend.sounds.size(), 2u) << "the wall at x = 0.5, then the one at z = -1";
    EXPECT_LT(stepStart[0], 0.35f + 1e-4f) << "never through the nearer wall";
    EXPECT_LT(position()[0], 0.35f);
    EXPECT_LT(velocity()[0], 0);
    EXPECT_GT(velocity()[2], 0);
}

TEST_F(MotionTest, TheStoppingFrameStillMovesAndASpeedAtTheLimitIsKept) {
    ball.setRadius(10);  // threshold 1, which a float holds exactly
    roll(Point(0, 0, 0), Vector(1, 0, 0));
    MoveBall();
    EXPECT_TRUE(ballMoving) << "a speed equal to the threshold is kept";
    roll(Point(0, 0, 0), Vector(0.999f, 0, 0));
    MoveBall();
    EXPECT_FALSE(ballMoving);
    EXPECT_EQ(velocity().length(), 0);
    EXPECT_NEAR(position()[0], 0.999 * 0.6, 1e-6) << "the frame that stops the ball still moves it";

    // With the game's radius: the float nearest 0.015 stops, the next one up rolls on.
    ball.setRadius(ballRadius);
    roll(Point(0, 0, 0), Vector(0.015f, 0, 0));
    MoveBall();
    EXPECT_FALSE(ballMoving);
    roll(Point(0, 0, 0), Vector(std::nextafter(0.015f, 1.0f), 0, 0));
    MoveBall();
    EXPECT_TRUE(ballMoving);
}

TEST_F(MotionTest, AZeroVelocityStrokeStaysAndStops) {
    Polygon wall = WallAtX(0.1f, -10, 10);
    walls({&wall});
    roll(Point(0, 0, 0), Vector(0, 0, 0));
    MoveBall();
    EXPECT_FALSE(ballMoving);
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_EQ(position()[0], 0);
}

}  // namespace
