// Whole strokes on the real course, logic only: the aim, the swing and every
// frame of the ball's motion until it rests or drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/play.h"
#include "support/recording_backend.h"

namespace {

class StrokeTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGame(); }
    bool heard(const char* cue) const {
        return std::find(backend.sounds.begin(), backend.sounds.end(), cue) != backend.sounds.end();
    }
    // The ball's centre stays on a green: inside its walls, at its height.
    void expectOnAGreen() const {
        Point p = ball.getPosition();
        if (p[1] > 0) {
            EXPECT_EQ(p[1], 0.15f);
            EXPECT_GT(p[0], -8 + 0.1f);
            EXPECT_LT(p[0], 4 - 0.1f);
            EXPECT_GT(p[2], -30 + 0.1f);
            EXPECT_LT(p[2], 0.f);
        } else {
            EXPECT_EQ(p[1], -3.7f);
            EXPECT_GT(p[0], 20 + 0.1f);
            EXPECT_LT(p[0], 50 - 0.1f);
            EXPECT_GT(p[2], -10 + 0.1f);
            EXPECT_LT(p[2], 4 - 0.1f);
        }
    }
    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(StrokeTest, EachDoorCanBeReachedAndLandsTheBallOnTheLowerGreen) {
    struct Case {
        double angle;
        float held;
        const char* cue;
    } cases[] = {
        {160, 90, "applausesmall.wav"},  // the door at x 1 .. 2
        {90, 100, "evillaugh.wav"},      // straight up the green: the door at x -2.5 .. -1.5
    };
    for (const Case& c : cases) {
        StartGame();
        backend.sounds.clear();
        PlayStroke(c.angle, c.held);
        SCOPED_TRACE(c.cue);
        EXPECT_TRUE(heard(c.cue));
        EXPECT_FALSE(ballMoving);
        EXPECT_EQ(ball.getPosition()[1], -3.7f);
        expectOnAGreen();
        EXPECT_EQ(strokeCount, 1);
    }
}

TEST_F(StrokeTest, TheLeftDoorNeedsTwoStrokesAndLeadsStraightToTheCup) {
    PlayStroke(95, 20);
    EXPECT_GT(ball.getPosition()[1], 0) << "still on the upper green";
    PlayStroke(125, 70);
    EXPECT_TRUE(heard("crowdcheer.wav"));
    EXPECT_TRUE(gameWon);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(backend.sounds.back(), "ballincup.wav");
    EXPECT_EQ(strokeCount, 2);
}

TEST_F(StrokeTest, TheHoleIsWonInTwoThroughTheRightDoor) {
    for (float first : {80.f, 100.f}) {
        StartGame();
        PlayStroke(160, first);
        Point rest = ball.getPosition();
        // Through the door the ball always comes to rest at the same point.
        EXPECT_EQ(rest[0], 29.4665375f);
        EXPECT_EQ(rest[2], -2.37066317f);
        PlayStroke(120, 95);
        EXPECT_TRUE(gameWon) << "first stroke at " << first;
        EXPECT_EQ(strokeCount, 2);
    }
}

TEST_F(StrokeTest, AFullStrokeStraightAheadReachesTheHouseFront) {
    PlayStroke(90, 100);
    EXPECT_TRUE(heard("evillaugh.wav"));
    // A weaker one stops short of it, right on the line it was struck along.
    StartGame();
    PlayStroke(90, 70);
    Point p = ball.getPosition();
    EXPECT_NEAR(p[0], -2, 1e-4);
    EXPECT_GT(p[2], -1.5f);
    EXPECT_LT(p[2], 0.f);
}

// A glancing bounce can leave the ball closer to a wall than its radius; a
// stroke straight at that wall must still bounce off it.
TEST_F(StrokeTest, ABallRestingCloseToAWallCannotBeStruckThroughIt) {
    PlayStroke(135, 65);
    Point rest = ball.getPosition();
    EXPECT_NEAR(rest[0] - -8, 0.119, 0.001) << "the glancing bounce leaves the ball this close";
    backend.sounds.clear();
    PlayStroke(0, 5);
    EXPECT_TRUE(heard("hitwall.wav"));
    EXPECT_GT(ball.getPosition()[0], rest[0]) << "bounced back off the wall at x = -8";
    expectOnAGreen();
}

// At a corner the nearer wall is met first, whatever the table order.
TEST_F(StrokeTest, ABallInACornerStaysInside) {
    PlayStroke(355, 75);
    PlayStroke(315, 5);
    EXPECT_GT(ball.getPosition()[2], -30 + 0.1f) << "not through the end wall behind the start";
    expectOnAGreen();
}

}  // namespace
