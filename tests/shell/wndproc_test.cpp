// The window procedure only records input; these feed it message records.
#include "shell/wndproc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "services/input.h"
#include "shell/frame.h"
#include "support/recording_backend.h"

namespace {

// Hands messages straight to WndProc and checks what they leave in the global input state, on
// standard output and in the recording backend. SetUp clears those globals, which would otherwise
// carry keys, mouse position and the help flag from one test to the next. Most messages go through
// send with a null window; the close test opens a window of its own, because it needs a GL context
// and a message queue.
class WndProcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(KeyState, 0, sizeof KeyState);
        mouseX = mouseY = 0;
        rightButtonDown = false;
        helpShown = 0;
    }
    LRESULT send(unsigned message, WPARAM w = 0, LPARAM l = 0) {
        return WndProc(nullptr, message, w, l);
    }
    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(WndProcTest, KeyDownSetsTheKeyAndPrintsItsCode) {
    testing::internal::CaptureStdout();
    send(WM_KEYDOWN, VK_F);
    send(WM_KEYDOWN, VK_F);  // auto-repeat
    send(WM_KEYDOWN, VK_SPACE);
    // Codes are printed in decimal with nothing between them: 70 for each F message, the repeat
    // included, then 32 for the space.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "707032");
    EXPECT_EQ(KeyState[VK_F], 1);
    EXPECT_EQ(KeyState[VK_SPACE], 1);
}

// Standard output that refuses the first write, as a closed pipe or a full disk does.
class RefusesOnce : public std::streambuf {
  public:
    std::string written;

  protected:
    // No buffer is ever set, so single characters arrive here and runs of them in xsputn. Both ask
    // refuse(), so the first write fails whichever way the stream sends it.
    int overflow(int c) override {
        if (refuse()) return traits_type::eof();
        written += static_cast<char>(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (refuse()) return 0;
        written.append(s, static_cast<size_t>(n));
        return n;
    }

  private:
    bool refuse() {
        const bool first = !refused;
        refused = true;
        return first;
    }
    bool refused = false;
};

TEST_F(WndProcTest, ACodeThatCannotBeWrittenStopsNeitherTheKeyNorTheNextCodes) {
    RefusesOnce out;
    std::streambuf* saved = std::cout.rdbuf(&out);
    send(WM_KEYDOWN, VK_F);
    send(WM_KEYDOWN, VK_G);
    std::cout.rdbuf(saved);
    EXPECT_EQ(KeyState[VK_F], 1);
    // The failed write of 70 puts std::cout in an error state, in which later output is dropped.
    // The 71 for G gets through only if that state is cleared before it is printed.
    EXPECT_EQ(out.written, "71");
}

TEST_F(WndProcTest, KeyUpClearsTheKeyAndOnlyF1ClearsTheHelpFlag) {
    KeyState[VK_G] = 1;
    // The frame shows help once per press by this flag, so letting go of another key while F1 is
    // held must not clear it.
    helpShown = 1;
    send(WM_KEYUP, VK_G);
    EXPECT_EQ(KeyState[VK_G], 0);
    EXPECT_EQ(helpShown, 1);
    KeyState[VK_F1] = 1;
    send(WM_KEYUP, VK_F1);
    EXPECT_EQ(KeyState[VK_F1], 0);
    EXPECT_EQ(helpShown, 0);
}

TEST_F(WndProcTest, SystemKeysNeverReachTheKeyTable) {
    testing::internal::CaptureStdout();
    send(WM_SYSKEYDOWN, VK_F10);
    send(WM_SYSKEYDOWN, VK_F);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(KeyState[VK_F10], 0);
    EXPECT_EQ(KeyState[VK_F], 0);
}

TEST_F(WndProcTest, KeyCodesOutsideTheTableAreIgnoredSafely) {
    testing::internal::CaptureStdout();
    send(WM_KEYDOWN, 0x1234);
    send(WM_KEYUP, 0x1234);
    // This only ends the capture; whether a code outside the table is printed is left open.
    testing::internal::GetCapturedStdout();
    for (unsigned char k : KeyState) EXPECT_EQ(k, 0);
}

TEST_F(WndProcTest, MouseMovesAreRecordedOnlyWithTheLeftButtonHeld) {
    struct Case {
        WPARAM buttons;
        int x, y;
        int expectX, expectY;
    } cases[] = {
        {0, 120, 40, 0, 0},                         // no button: nothing
        {MK_RBUTTON, 120, 40, 0, 0},                // right only: nothing
        {MK_LBUTTON, 120, 40, 120, 40},             // left: both
        {MK_LBUTTON | MK_RBUTTON, 300, 7, 300, 7},  // left with right
        {MK_LBUTTON, -10, -3, -10, -3},             // captured, left of and above the window
        {MK_LBUTTON, 32767, 900, 32767, 900},       // far right while captured
    };
    for (const Case& c : cases) {
        // Starting each case from zero shows an ignored move as 0, 0 rather than as the position
        // of the case before.
        mouseX = mouseY = 0;
        // Each coordinate travels as a 16-bit half of the long parameter. -10 is packed as 0xFFF6,
        // which read unsigned would be 65526, so the procedure must extend the sign to get -10
        // back.
        send(WM_MOUSEMOVE, c.buttons,
             makeLParam(static_cast<std::uint16_t>(static_cast<std::int16_t>(c.x)),
                        static_cast<std::uint16_t>(static_cast<std::int16_t>(c.y))));
        EXPECT_EQ(mouseX, c.expectX) << "buttons " << c.buttons << " x " << c.x;
        EXPECT_EQ(mouseY, c.expectY) << "buttons " << c.buttons << " y " << c.y;
    }
}

TEST_F(WndProcTest, ButtonsSetTheRightFlagAndTheLeftCapture) {
    send(WM_RBUTTONDOWN);
    EXPECT_TRUE(rightButtonDown);
    send(WM_RBUTTONUP);
    EXPECT_FALSE(rightButtonDown);
    EXPECT_TRUE(backend.captures.empty()) << "the right button takes no capture";
    send(WM_LBUTTONDOWN);
    send(WM_LBUTTONUP);
    EXPECT_EQ(backend.captures, (std::vector<bool>{true, false}));
}

TEST_F(WndProcTest, CloseReleasesTheContextOnceAndPostsQuit) {
    WindowHandle w = OpenTestWindow("CloseTest", WndProc, 10, 10);
    ASSERT_NE(w, nullptr) << LastPlatformError();
    ASSERT_NE(glContext, nullptr);
    // Closing sets the global to null, so the handle is kept here for the stale delete below.
    GlContext made = glContext;
    backend.log.clear();
    Message m;
    // Two quick closes; then one after the quit was taken, as from behind the end box.
    WndProc(w, WM_CLOSE, 0, 0);
    // The quit has not been taken yet: this close must neither release the context again nor queue
    // a second quit.
    WndProc(w, WM_CLOSE, 0, 0);
    ASSERT_TRUE(peekMessage(m, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_FALSE(peekMessage(m, w, 0, 0, PM_REMOVE)) << "the quit comes out once";
    WndProc(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(backend.log, (std::vector<std::string>{"release", "delete-context"}));
    EXPECT_EQ(glContext, nullptr) << "forgotten once deleted";
    EXPECT_FALSE(deleteGlContext(made)) << "the layer refuses a stale handle";
    // The count is still two, so the refused delete never reached the backend.
    EXPECT_EQ(backend.log.size(), 2u);
}

TEST_F(WndProcTest, OtherMessagesGoToTheDefaultProcedure) {
    // The word parameter is 1, so a message mistaken for a key press would mark KeyState[1] and
    // fail the loop below.
    for (unsigned message : {WM_PAINT, WM_DESTROY, WM_LBUTTONDBLCLK, WM_CHAR})
        EXPECT_EQ(send(message, 1, 2), 0);
    for (unsigned char k : KeyState) EXPECT_EQ(k, 0);
}

}  // namespace
