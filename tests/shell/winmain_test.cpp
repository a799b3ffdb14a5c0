// The program's start and end, without a GL context: set-up then fails.
#include "shell/winmain.h"

#include <gtest/gtest.h>

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "support/recording_backend.h"

namespace {

// Runs WinMain whole, with null handles and a RecordingBackend in place of the window system, and
// checks how it ends when start-up fails. The double's fields choose where it fails; standard
// error is captured around the call, then compared along with the exit status and the recorded
// boxes. TearDown resets the game-end flags, globals that outlive the fixture.
class WinMainTest : public ::testing::Test {
  protected:
    void TearDown() override {
        gameOver = false;
        gameWon = false;
    }
    RecordingBackend backend;
    BackendScope scope{backend};
    char noCommandLine[1] = "";
};

TEST_F(WinMainTest, ASetUpFailureShowsErrorWelcomeAndZeroStrokesAndExitsOne) {
    // The last box prints this global count, so strokes left over from an earlier test would
    // change its text.
    strokeCount = 0;
    testing::internal::CaptureStderr();
    int status = WinMain(nullptr, nullptr, noCommandLine, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gravemoor: the scene cannot be set up: the GL gave no display list\n");
    EXPECT_EQ(status, 1);
    ASSERT_EQ(backend.boxes.size(), 3u);
    EXPECT_EQ(backend.boxes[0].caption, "Error");
    EXPECT_EQ(backend.boxes[0].text, "        Unable to initialize OpenGL.") << "the tab, expanded";
    EXPECT_EQ(backend.boxes[1].caption, "Gravemoor: The Haunted House");
    EXPECT_EQ(backend.boxes[1].text,
              "Welcome to Gravemoor!\n This hole is a par 3.\n Press F1 for help!");
    EXPECT_EQ(backend.boxes[2].caption, "You Quit: ");
    EXPECT_EQ(backend.boxes[2].text, "Number of strokes: 0");
    for (const std::string& entry : backend.log) EXPECT_NE(entry, "swap") << "no frame ran";
}

TEST_F(WinMainTest, AGlContextThatCannotBeMadeIsSaidWithItsReason) {
    // A non-empty refusal makes createGlContext report this text and return null; in the test
    // above it hands out a token, and set-up fails later, at the display list.
    backend.glRefusal = "cannot create the GL context: GLXBadContext";
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(nullptr, nullptr, noCommandLine, 0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gravemoor: the scene cannot be set up: cannot create the GL context: "
              "GLXBadContext\n");
    ASSERT_FALSE(backend.boxes.empty());
    EXPECT_EQ(backend.boxes[0].caption, "Error");
}

TEST_F(WinMainTest, NoDisplayIsReportedOnStandardErrorWithStatusOne) {
    backend.displayAvailable = false;
    // The double's openDisplay fails without giving a reason, so the one that ends the error line
    // is planted beforehand.
    PlatformFailed("DISPLAY is not set");
    testing::internal::CaptureStderr();
    int status = WinMain(nullptr, nullptr, noCommandLine, 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "gravemoor: cannot open the display: DISPLAY is not set\n");
    EXPECT_TRUE(backend.boxes.empty());
}

}  // namespace
