// The layer's edge, the one place that makes Win32 message records of the
// backend's events, and what the layer does with them: the window they go
// to, events with no message, the repaint a backend asks for under a box.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "support/events.h"
#include "support/recording_backend.h"

namespace {

TEST(MessageOf, EachEventBecomesTheRecordAWin32WindowGets) {
    const struct Case {
        Event event;
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {KeyEvent(VK_F, true), WM_KEYDOWN, VK_F, 0},
        {KeyEvent(VK_F, false), WM_KEYUP, VK_F, 0},
        {KeyEvent(VK_F1, true), WM_KEYDOWN, VK_F1, 0},
        // System keys: F10, Alt itself, anything pressed with Alt.
        {KeyEvent(VK_F10, true), WM_SYSKEYDOWN, VK_F10, 0},
        {KeyEvent(VK_F10, false), WM_SYSKEYUP, VK_F10, 0},
        {KeyEvent(VK_MENU, true, true), WM_SYSKEYDOWN, VK_MENU, 0},
        {KeyEvent(VK_F, true, true), WM_SYSKEYDOWN, VK_F, 0},
        {KeyEvent(VK_F, false, true), WM_SYSKEYUP, VK_F, 0},
        {ButtonEvent(MouseButton::left, true, 30, 40), WM_LBUTTONDOWN, 0, makeLParam(30, 40)},
        {ButtonEvent(MouseButton::left, false, 500, 50), WM_LBUTTONUP, 0, makeLParam(500, 50)},
        {ButtonEvent(MouseButton::right, true, 1, 2), WM_RBUTTONDOWN, 0, makeLParam(1, 2)},
        {ButtonEvent(MouseButton::right, false, 1, 2), WM_RBUTTONUP, 0, makeLParam(1, 2)},
        {ButtonEvent(MouseButton::middle, true, 1, 2), WM_MBUTTONDOWN, 0, makeLParam(1, 2)},
        {ButtonEvent(MouseButton::middle, false, 1, 2), WM_MBUTTONUP, 0, makeLParam(1, 2)},
        {MotionEvent(199, 398, true), WM_MOUSEMOVE, MK_LBUTTON, makeLParam(199, 398)},
        {MotionEvent(5, 6, false, true), WM_MOUSEMOVE, MK_RBUTTON, makeLParam(5, 6)},
        {MotionEvent(5, 6, true, true), WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, makeLParam(5, 6)},
        {MotionEvent(7, 8, false), WM_MOUSEMOVE, 0, makeLParam(7, 8)},
        // Captured, beyond the window: signed 16-bit, as in Win32.
        {MotionEvent(-20, -7, true), WM_MOUSEMOVE, MK_LBUTTON, makeLParam(0xFFEC, 0xFFF9)},
        {{EventKind::resized, 640, 480}, WM_SIZE, SIZE_RESTORED, makeLParam(640, 480)},
        {{EventKind::resized, 640, 0}, WM_SIZE, SIZE_RESTORED, makeLParam(640, 0)},
        {{EventKind::resized, 16384, 16384}, WM_SIZE, SIZE_RESTORED, makeLParam(16384, 16384)},
        {{EventKind::minimised}, WM_SIZE, SIZE_MINIMIZED, 0},  // no client area
        {{EventKind::restored, 400, 300}, WM_SIZE, SIZE_RESTORED, makeLParam(400, 300)},
        {{EventKind::maximised, 800, 600}, WM_SIZE, SIZE_MAXIMIZED, makeLParam(800, 600)},
        {{EventKind::shown}, WM_SHOWWINDOW, 1, 0},
        {{EventKind::hidden}, WM_SHOWWINDOW, 0, 0},
        {{EventKind::covered}, WM_SHOWWINDOW, 0, SW_OTHERZOOM},
        {{EventKind::uncovered}, WM_SHOWWINDOW, 1, SW_OTHERUNZOOM},
        {{EventKind::exposed}, WM_PAINT, 0, 0},
        {{EventKind::close}, WM_CLOSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.event));
        Message m;
        m.wParam = 99;  // made afresh, whatever it held
        ASSERT_TRUE(MessageOf(c.event, m));
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ(m.wParam, c.wParam);
        EXPECT_EQ(m.lParam, c.lParam);
        EXPECT_EQ(m.window, nullptr) << "the window is the layer's to say";
    }
    Message m;
    for (const Event& none : {Event{EventKind::none}, Event{EventKind::soundDeviceRemoved},
                              ButtonEvent(MouseButton::none, true, 1, 1)})
        EXPECT_FALSE(MessageOf(none, m)) << testing::PrintToString(none);
}

std::vector<Message>* seen = nullptr;
LRESULT Recorder(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (seen && message != WM_CREATE) seen->push_back({window, message, wParam, lParam});
    return 0;
}

// The game window's messages go to it; one the window system gives no message
// for is passed over, not taken as the pass's message.
TEST(MessageOf, APeekGivesTheGameWindowTheNextEventThatHasAMessage) {
    RecordingBackend backend;
    BackendScope scope(backend);
    WindowHandle w = OpenTestWindow("EdgeTest", Recorder, 10, 10);
    ASSERT_NE(w, nullptr) << LastPlatformError();
    backend.script = {Event{EventKind::soundDeviceRemoved}, KeyEvent(VK_SPACE, true),
                      Event{EventKind::close}};
    Message m;
    ASSERT_TRUE(peekMessage(m, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, VK_SPACE);
    EXPECT_EQ(m.window, w);
    ASSERT_TRUE(peekMessage(m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_CLOSE);
    EXPECT_EQ(m.window, w) << "the game window's, whatever the peek names";
    EXPECT_FALSE(peekMessage(m, w, 0, 0, PM_REMOVE));
}

// A backend's box loop asks for this when the window is exposed under a box:
// the procedure learns the client size, and paints over the erased window.
TEST(MessageOf, TheRepaintHookGivesTheProcedureItsSizeThenAPaint) {
    RecordingBackend backend;
    BackendScope scope(backend);
    WindowClass c;
    c.procedure = Recorder;
    c.className = "RepaintTest";
    c.background = getStockObject(BLACK_BRUSH);
    ASSERT_TRUE(registerClassEx(c));
    WindowHandle w =
        createWindowEx(0, "RepaintTest", "", 0, 0, 0, 320, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr) << LastPlatformError();
    std::vector<Message> got;
    seen = &got;
    RepaintWindow(*w);
    seen = nullptr;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, w);
    EXPECT_EQ(got[0].message, WM_SIZE);
    EXPECT_EQ(got[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(got[0].lParam, makeLParam(320, 200));
    EXPECT_EQ(got[1].window, w);
    EXPECT_EQ(got[1].message, WM_PAINT);
    EXPECT_EQ(backend.erases, 1) << "erased with the class's brush before the paint";
}

}  // namespace
