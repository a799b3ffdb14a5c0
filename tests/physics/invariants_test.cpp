// The physics invariants over sweeps of strokes: every single stroke from the
// start and from each door's landing point, and a sample of two strokes in a
// row from the start. (scripts/sweep runs every pair.)
#include "physics/invariants.h"

#include <gtest/gtest.h>

#include "support/recording_backend.h"

namespace {

class InvariantTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGame();
        walls = physics::WallSegments();
    }
    std::vector<physics::Segment> walls;
    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(InvariantTest, TheCheckSeesABallLeaveTheGreenOrCrossAWall) {
    // The checker itself: a ball put beyond the wall at x = -8, and one moved
    // through the wall at z = -30.
    physics::PlaceBallAtRest(Point(-8.5f, 0.15f, -20));
    EXPECT_NE(physics::CheckFrame(walls, Point(-7.5f, 0.15f, -20)).find("off the upper green"),
              std::string::npos);
    physics::PlaceBallAtRest(Point(-2, 0.15f, -29.5f));
    EXPECT_NE(physics::CheckFrame(walls, Point(-2, 0.15f, -30.5f)).find("through wall 8"),
              std::string::npos);
    // Into the house between two doors, where the floor still runs.
    physics::PlaceBallAtRest(Point(0, 0.15f, 1));
    EXPECT_NE(physics::CheckFrame(walls, Point(0, 0.15f, 1)).find("off the upper green"),
              std::string::npos);
    physics::PlaceBallAtRest(Point(-2, 0.15f, -29.5f));
    EXPECT_EQ(physics::CheckFrame(walls, Point(-2, 0.15f, -29)), "");
}

TEST_F(InvariantTest, EverySingleStrokeFromTheStartAndTheDoorsKeepsTheBallOnTheCourse) {
    int strokes = 0;
    for (const Point& origin : physics::StrokeOrigins())
        for (int angle = 0; angle < 360; angle += 5)
            for (int held = 0; held <= 100; held += 5) {
                physics::PlaceBallAtRest(origin);
                std::string wrong = physics::CheckedStroke(walls, angle, static_cast<float>(held));
                ASSERT_EQ(wrong, "") << "from (" << origin[0] << ", " << origin[2] << ") at "
                                     << angle << " degrees, power " << held;
                ++strokes;
            }
    EXPECT_EQ(strokes, 4 * 72 * 21);
}

TEST_F(InvariantTest, ASampleOfTwoStrokesInARowFromTheStartKeepsTheBallOnTheCourse) {
    // Every first stroke, each followed by a spread of second strokes that
    // changes with it, so the sample covers every second angle and power.
    int pair = 0;
    for (int a1 = 0; a1 < 360; a1 += 5)
        for (int p1 = 5; p1 <= 100; p1 += 5) {
            physics::PlaceBallAtRest(TeePoint());
            ASSERT_EQ(physics::CheckedStroke(walls, a1, static_cast<float>(p1)), "");
            if (gameOver) continue;
            const Point rest = ball.getPosition();
            for (int k = 0; k < 4; ++k, ++pair) {
                const int a2 = (pair * 37 % 72) * 5, p2 = (pair * 11 % 20 + 1) * 5;
                physics::PlaceBallAtRest(rest);
                ASSERT_EQ(physics::CheckedStroke(walls, a2, static_cast<float>(p2)), "")
                    << a1 << " at " << p1 << ", then " << a2 << " at " << p2;
            }
        }
}

}  // namespace
