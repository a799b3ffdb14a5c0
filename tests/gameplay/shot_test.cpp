// Shot control: the aim, the power meter, the swing and the stroke.
#include "gameplay/shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/wall_table.h"
#include "objects/club.h"
#include "support/play.h"
#include "support/recording_backend.h"

namespace {

// Fixture for driving the shot steps by hand: a test sets the globals that input would set, calls
// PowerStep, ReleaseStep or AimStep once per frame, and reads the resulting state back.
class ShotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGame();
        // Has to follow StartGame, which leaves the course's walls in the table.
        MakeWallTable();  // no walls: the ball only rolls
    }
    RecordingBackend backend;
    // Declared after backend because it holds on to it: members are built in order and destroyed
    // in reverse, and both exist before SetUp runs.
    BackendScope scope{backend};
};

// The meter moves 5 a frame: 20 frames up to 100, one more at 100, 20 down to 0, one more at 0, so
// frame 43 shows 5 again.
TEST_F(ShotTest, TheMeterSwingsWithBothEndsHeldForTwoFrames) {
    rightButtonDown = true;
    std::vector<float> shown;
    for (int frame = 0; frame < 44; ++frame) {
        PowerStep();
        shown.push_back(power);
    }
    std::vector<float> expected;
    for (int p = 5; p <= 100; p += 5) expected.push_back(p);
    expected.push_back(100);
    for (int p = 95; p >= 0; p -= 5) expected.push_back(p);
    expected.push_back(0);
    expected.push_back(5);
    expected.push_back(10);
    EXPECT_EQ(shown, expected) << "a full swing of the meter takes 42 frames";
    EXPECT_TRUE(charging);
    EXPECT_EQ(powerSnapshot, 10);
}

// Each ReleaseStep drains 10 from the meter, and the stroke falls on the step that finds less than
// 10 left. From 35 it goes 25, 15, 5, then strikes on the fourth step; from 100 it needs ten
// drains and strikes on the eleventh.
TEST_F(ShotTest, TheStrokeComesFloorOfTheSnapshotOverTenPlusOneFramesAfterTheRelease) {
    struct Case {
        int frames;  // the right button held from Ready
        float snapshot;
        int strokeFrame;
    } cases[] = {{1, 5, 1}, {7, 35, 4}, {20, 100, 11}, {21, 100, 11}, {41, 0, 1}};
    for (const Case& c : cases) {
        StartGame();
        backend.sounds.clear();
        club.place(ClubPoint(), ballPoint, clubAngle);
        rightButtonDown = true;
        for (int i = 0; i < c.frames; ++i) PowerStep();
        ASSERT_EQ(powerSnapshot, c.snapshot) << c.frames;
        rightButtonDown = false;
        int frame = 0;
        // The cap ends the loop if no stroke ever comes; the frame count then fails the check
        // below.
        while (!ballMoving && frame < 20) {
            ReleaseStep();
            ++frame;
        }
        EXPECT_EQ(frame, c.strokeFrame) << "snapshot " << c.snapshot;
        EXPECT_EQ(strokeCount, 1);
        EXPECT_EQ(backend.sounds, (std::vector<std::string>{"putthit.wav"}));
        EXPECT_FALSE(charging);
        EXPECT_EQ(power, 0);
        EXPECT_EQ(powerSnapshot, 0);
        EXPECT_TRUE(powerRising);
        // Club at 90 degrees stands on the -z side: the ball goes towards +z.
        Vector v = ball.getVelocity();
        EXPECT_NEAR(v[2], c.snapshot * 0.01, 1e-6);
        EXPECT_NEAR(v[0], 0, 1e-5) << "cos 90 degrees is about 1.3e-6 with the short pi";
    }
}

TEST_F(ShotTest, TheStrokesVelocityIsTheClubsDirectionTimesTheSnapshotTimesAHundredth) {
    clubAngle = 35;
    club.place(ClubPoint(), ballPoint, clubAngle);
    charging = true;
    powerSnapshot = 65;
    // With under 10 on the meter a single step strikes, and the different snapshot shows that the
    // speed comes from 65 and not from 5.
    power = 5;
    ReleaseStep();
    Vector expected = club.strokeDirection() * 65.0 * 0.01;
    Vector v = ball.getVelocity();
    // Compared exactly, so the factors above are multiplied in a fixed order; regrouping them
    // could round differently.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], expected[i]);
    EXPECT_NEAR(v[0], -std::cos(35 * 3.14159 / 180) * 0.65, 1e-5);
    EXPECT_NEAR(v[2], std::sin(35 * 3.14159 / 180) * 0.65, 1e-5);
    EXPECT_EQ(ball.rollAxis[0], v[2]);
    EXPECT_EQ(ball.rollAxis[2], -v[0]);
}

// The stroke still counts and sets the ball moving; the next MoveBall finds the speed below its
// threshold and stops it on the tee.
TEST_F(ShotTest, AReleaseAtZeroIsAStrokeThatDoesNotMoveTheBall) {
    club.place(ClubPoint(), ballPoint, clubAngle);
    charging = true;
    powerSnapshot = 0;
    ReleaseStep();
    EXPECT_EQ(strokeCount, 1);
    EXPECT_TRUE(ballMoving);
    MoveBall();
    EXPECT_FALSE(ballMoving);
    EXPECT_EQ(ball.getPosition()[2], -28);
}

TEST_F(ShotTest, TheRightButtonDoesNothingWhileTheBallMoves) {
    ballMoving = true;
    rightButtonDown = true;
    for (int i = 0; i < 5; ++i) PowerStep();
    EXPECT_EQ(power, 0);
    EXPECT_FALSE(charging);
}

// Two release steps drain 40 to 20, and the new press adds 5 while still rising. The snapshot
// follows to 25, so the earlier 40 is lost.
TEST_F(ShotTest, PressingAgainDuringTheSwingResumesFromTheDrainedValue) {
    rightButtonDown = true;
    for (int i = 0; i < 8; ++i) PowerStep();  // 40, rising
    rightButtonDown = false;
    ReleaseStep();
    ReleaseStep();  // 20
    rightButtonDown = true;
    PowerStep();
    EXPECT_EQ(power, 25);
    EXPECT_EQ(powerSnapshot, 25);
    EXPECT_EQ(strokeCount, 0) << "an interrupted swing is no stroke";
}

// Just the sign of the mouse movement counts: 300 pixels and 1 pixel both turn the club by 5.
TEST_F(ShotTest, TheAimTurnsFiveDegreesAFrameWhateverTheDistance) {
    mouseX = 100;
    AimStep();  // takes in the first position
    EXPECT_EQ(clubAngle, 90);
    mouseX = 400;
    AimStep();
    EXPECT_EQ(clubAngle, 95);
    mouseX = 401;
    AimStep();
    EXPECT_EQ(clubAngle, 100);
    mouseX = 0;
    AimStep();
    EXPECT_EQ(clubAngle, 95);
    AimStep();
    EXPECT_EQ(clubAngle, 95) << "no movement, no turn";
    // Right and back to the same x between two frames: nothing.
    mouseX = 50;
    // AimStep compares with the x of the previous step, 0, so the passing 50 is never seen.
    mouseX = 0;
    AimStep();
    EXPECT_EQ(clubAngle, 95);
}

// The move from 100 to -1 still turns the aim left, but the stored -1 is also the mark for no
// position yet, so the move to 30 turns nothing.
TEST_F(ShotTest, ARecordedMinusOneCountsAsUnset) {
    mouseX = 100;
    AimStep();
    mouseX = -1;  // the pointer left of the window during a captured drag
    AimStep();
    EXPECT_EQ(clubAngle, 85);
    EXPECT_EQ(lastMouseX, -1);
    mouseX = 30;
    AimStep();
    EXPECT_EQ(clubAngle, 85) << "the next step only takes the position in";
    EXPECT_EQ(lastMouseX, 30);
}

TEST_F(ShotTest, TheClubStandsOnTheFloorBesideTheBall) {
    Point p = ClubPoint();
    EXPECT_EQ(p[0], static_cast<float>(-2 + 0.15));
    // Not exactly 0: 0.15f widened to double is about 6e-9 above 0.15, and the exact comparison
    // needs that remainder.
    EXPECT_EQ(p[1], static_cast<float>(static_cast<double>(0.15f) - 0.15));
    EXPECT_EQ(p[2], static_cast<float>(-28 - 0.35));
}

}  // namespace
