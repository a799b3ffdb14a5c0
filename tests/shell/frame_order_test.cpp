// The frame driver's order: each drawing step comes at its place in the
// frame and sees the state the frame has left so far.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/wndproc.h"
#include "support/events.h"
#include "support/play.h"
#include "support/recording_backend.h"

namespace {

// Logs each step of the drawing with what it would draw from.
class LoggingDrawing : public FrameDrawing {
  public:
    void view() override {
        std::ostringstream line;
        line << "view eye " << camera.eyeX() << " " << camera.eyeY() << " " << camera.eyeZ();
        log.push_back(line.str());
    }
    void fog(bool on) override { log.push_back(on ? "fog on" : "fog off"); }
    void scene() override {
        std::ostringstream line;
        const Point p = ball.getPosition();
        line << "scene ball " << p[0] << " " << p[1] << " " << p[2] << (gameWon ? " won" : "");
        log.push_back(line.str());
    }
    void club() override {
        std::ostringstream line;
        line << "club angle " << clubAngle << " power " << power;
        log.push_back(line.str());
    }
    void hud() override { log.push_back("hud power " + std::to_string(static_cast<int>(power))); }
    void swap() override { log.push_back("swap"); }

    std::vector<std::string> log;
};

class FrameOrder : public ::testing::Test {
  protected:
    void SetUp() override { StartGame(); }
    void TearDown() override { StartGame(); }

    // The log of one frame.
    std::vector<std::string> Frame() {
        LoggingDrawing drawing;
        RunFrame(drawing);
        return drawing.log;
    }

    RecordingBackend backend;
    BackendScope scope{backend};
};

using Log = std::vector<std::string>;

TEST_F(FrameOrder, TheMeterAndTheClubShowThePowerStepOfTheirOwnFrame) {
    rightButtonDown = true;
    EXPECT_EQ(Frame(), (Log{"view eye 15 5 -30", "scene ball -2 0.15 -28", "club angle 90 power 5",
                            "hud power 5", "swap"}));
    // The first frame's orbit stood the eye at 90 degrees: the view shows it now.
    EXPECT_EQ(Frame(), (Log{"view eye -1.99998 5 -45.1172", "scene ball -2 0.15 -28",
                            "club angle 90 power 10", "hud power 10", "swap"}));
}

TEST_F(FrameOrder, TheReleaseStrikesAfterTheMeterIsDrawn) {
    rightButtonDown = true;
    Frame();
    Frame();
    Frame();  // 15
    rightButtonDown = false;
    // The swing drains the meter after it is drawn: it shows 15, then 5; the
    // stroke comes in the frame that drew 5, and the rolling ball has no club.
    EXPECT_EQ(Frame()[3], "hud power 15");
    const Log striking = Frame();
    EXPECT_EQ(striking[2], "club angle 90 power 5");
    EXPECT_EQ(striking[3], "hud power 5");
    EXPECT_EQ(strokeCount, 1);
    const Log rolling = Frame();
    ASSERT_EQ(rolling.size(), 4u) << "no club while the ball rolls";
    EXPECT_EQ(rolling[2], "hud power 0");
    EXPECT_NE(rolling[1], "scene ball -2 0.15 -28") << "the scene shows this frame's motion step";
}

TEST_F(FrameOrder, KeysActAfterTheViewIsSetAndTheAimBeforeTheClubIsDrawn) {
    KeyState[VK_F] = 1;
    KeyState[VK_LEFT] = 1;
    mouseX = 10;
    lastMouseX = 0;  // the mouse moved right since the last frame
    const Log first = Frame();
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], "view eye 15 5 -30") << "the camera keys move the eye after the view";
    EXPECT_EQ(first[1], "fog on");
    EXPECT_EQ(first[3], "club angle 95 power 0");
    const Log second = Frame();
    EXPECT_NE(second[0], first[0]) << "the orbit shows from the next frame";
    EXPECT_EQ(second[1], "scene ball -2 0.15 -28") << "fog is switched on once per press";
}

// F1 is held for longer than a frame as a rule, so its release comes while
// the help box is up and reaches the window procedure as the box closes.
TEST_F(FrameOrder, HelpShowsOnEveryPressThoughF1IsLetGoWhileTheBoxIsUp) {
    WindowHandle window = OpenTestWindow("HelpTest", WndProc, 400, 400);
    ASSERT_NE(window, nullptr) << LastPlatformError();
    const Event release = KeyEvent(VK_F1, false);
    for (int press = 1; press <= 4; ++press) {
        WndProc(window, WM_KEYDOWN, VK_F1, 0);
        backend.script.push_back(release);  // queued while the box is up
        Frame();
        Frame();  // the box shows once per press
        EXPECT_EQ(backend.boxes.size(), static_cast<size_t>(press)) << "press " << press;
    }
    // Held through several frames, it shows once.
    WndProc(window, WM_KEYDOWN, VK_F1, 0);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(backend.boxes.size(), 5u);
}

}  // namespace
