// Message boxes: tab stops, the fallback to standard error, and the input
// that queued while a box was open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "support/events.h"
#include "support/recording_backend.h"

namespace {

// A tab pads to the next multiple of eight and adds at least one space. In "ab\tc" the column is
// 2, so six spaces follow; in "12345678\tx" it is already 8, so a full eight follow. A newline
// sets the column back to 0.
TEST(ExpandTabs, TabsGoToEightColumnStopsAndRestartAfterALineBreak) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\tUnable", "        Unable"},
        {"ab\tc", "ab      c"},
        {"12345678\tx", "12345678        x"},
        {"x\n\ty", "x\n        y"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandTabs(c.in), c.out) << c.in;
}

// Null makes Recorder drop what it receives, so only messages sent while a test has set this are
// kept.
std::vector<unsigned>* seen = nullptr;
LRESULT Recorder(WindowHandle, unsigned message, WPARAM, LPARAM) {
    if (seen && message != WM_CREATE && message != WM_SIZE) seen->push_back(message);
    return 0;
}

// Refusing the box makes messageBox fall back to standard error.
class NoBoxBackend : public RecordingBackend {
  public:
    bool showMessageBox(const char*, const char*) override { return false; }
};

TEST(MessageBox, InputQueuedWhileOpenReachesTheWindowProcedureWhenItCloses) {
    RecordingBackend backend;
    BackendScope scope(backend);
    WindowHandle w = OpenTestWindow("BoxTest", Recorder, 1, 1);
    ASSERT_NE(w, nullptr) << LastPlatformError();
    std::vector<unsigned> got;
    seen = &got;
    backend.script = {MotionEvent(3, 4, false), KeyEvent(VK_F1, false)};
    // No peek follows, so the queued events must be delivered before this call returns.
    messageBox(nullptr, "text", "Help", MB_OK);
    // Locals are destroyed in reverse order, got before scope, so a message sent during scope's
    // teardown must not find this pointer still set.
    seen = nullptr;
    EXPECT_EQ(got, (std::vector<unsigned>{WM_MOUSEMOVE, WM_KEYUP}));
    ASSERT_EQ(backend.boxes.size(), 1u);
    EXPECT_EQ(backend.boxes[0].caption, "Help");
}

TEST(MessageBox, WithoutADisplayCaptionAndTextGoToStandardError) {
    NoBoxBackend backend;
    BackendScope scope(backend);
    testing::internal::CaptureStderr();
    messageBox(nullptr, "Number of strokes: 3", "You Win!: ", MB_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "You Win!: \nNumber of strokes: 3\n");
}

}  // namespace
