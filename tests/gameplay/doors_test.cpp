// What the doors and the cup do, by the index of the wall met last.
#include "gameplay/doors.h"

#include <gtest/gtest.h>

#include "course/course.h"
#include "geometry/wall_table.h"
#include "support/play.h"
#include "support/recording_backend.h"

namespace {

class DoorsTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGame(); }
    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(DoorsTest, EachDoorLandsTheBallOnTheLowerGreenAndTheCupEndsTheGame) {
    struct Case {
        int wall;
        const char* sound;
        Point landing;
        Vector velocity;
        double angle;
        Point target;  // where the door's camera looks before the ball takes over
        bool ends;
    } cases[] = {
        // clang-format off
        {rightDoorWall, "applausesmall.wav", {20.2f, -3.7f, -2.0f}, {0.25f, 0, -0.01f}, 200.0, {6, -3.7f, -2}, false},
        {middleDoorWall, "evillaugh.wav", {20.2f, -3.7f, 2.2f}, {0.5f, 0, 0}, 220.0, {20.2f, -3.7f, 2.2f}, false},
        {leftDoorWall, "crowdcheer.wav", {20.2f, -3.7f, -8.5f}, {0.76f, 0, 0}, 180.0, {6, -3.7f, -6}, false},
        {firstCupWall, "ballincup.wav", TeePoint(), {0, 0, 0}, 90.0, TeePoint(), true},
        {firstCupWall + 1, "ballincup.wav", TeePoint(), {0, 0, 0}, 90.0, TeePoint(), true},
        {firstCupWall + 2, "ballincup.wav", TeePoint(), {0, 0, 0}, 90.0, TeePoint(), true},
        {lastCupWall, "ballincup.wav", TeePoint(), {0, 0, 0}, 90.0, TeePoint(), true},
        // clang-format on
    };
    for (const Case& c : cases) {
        StartGame();
        backend.sounds.clear();
        ApplyDoorsAndCup(c.wall);
        SCOPED_TRACE(c.wall);
        EXPECT_EQ(backend.sounds, (std::vector<std::string>{c.sound}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ballPoint[i], c.landing[i]);
            EXPECT_EQ(ballVelocity[i], c.velocity[i]);
            EXPECT_EQ(camera.target[i], c.target[i]);
        }
        EXPECT_EQ(cameraAngle, c.angle);
        EXPECT_EQ(gameOver, c.ends);
        EXPECT_EQ(gameWon, c.ends);
        if (!c.ends) {
            EXPECT_EQ(camera.eye[0], 0);
            EXPECT_EQ(camera.eye[1], 0);
            EXPECT_EQ(camera.eye[2], 8);
            // The roll turns about the new direction of travel.
            EXPECT_EQ(ball.rollAxis[0], c.velocity[2]);
            EXPECT_EQ(ball.rollAxis[2], -c.velocity[0]);
        }
    }
}

TEST_F(DoorsTest, OtherWallsAndNoWallDoNothing) {
    for (int wall = -1; wall <= lastWallIndex; ++wall) {
        if (wall >= rightDoorWall && wall <= lastCupWall) continue;
        StartGame();
        ApplyDoorsAndCup(wall);
        EXPECT_EQ(ballPoint[0], -2) << wall;
        EXPECT_EQ(cameraAngle, 90.0) << wall;
        EXPECT_FALSE(gameOver) << wall;
    }
    EXPECT_TRUE(backend.sounds.empty());
}

TEST_F(DoorsTest, ABallMeetingADoorPlaysTheWallSoundThenTheDoorsAndLands) {
    // Straight at the door between x = 1 and 2, from just in front of it.
    ball.setPosition(Point(1.5f, 0.15f, -0.5f));
    ball.setVelocity(Vector(0, 0, 1));
    ballMoving = true;
    MoveBall();
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"hitwall.wav", "applausesmall.wav"}));
    Point p = ball.getPosition();
    EXPECT_EQ(p[0], 20.2f);
    EXPECT_EQ(p[1], -3.7f);
    EXPECT_EQ(p[2], -2.0f);
    EXPECT_EQ(ball.getVelocity()[0], 0.25f);
    EXPECT_TRUE(ballMoving) << "the ball rolls on from the landing point";
    // The camera then looks at the landing point from height 0.
    EXPECT_EQ(camera.target[0], 20.2f);
    EXPECT_EQ(camera.eye[1], 0);
}

TEST_F(DoorsTest, ADoorFollowedByAnotherWallInTheSameFrameIsAPlainWall) {
    // Fast and at a slant: off the door at x 1 .. 2, then the wall at x = 4, in one frame.
    ball.setPosition(Point(0.6f, 0.15f, -0.5f));
    ball.setVelocity(Vector(6, 0, 3));
    ballMoving = true;
    MoveBall();
    ASSERT_EQ(backend.sounds, (std::vector<std::string>{"hitwall.wav", "hitwall.wav"}));
    EXPECT_GT(ball.getPosition()[1], 0) << "still on the upper green";
    EXPECT_EQ(cameraAngle, 90.0);
}

}  // namespace
