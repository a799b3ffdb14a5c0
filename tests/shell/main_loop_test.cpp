// The main loop's rules, with a scripted message stream and counter.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "platform/process.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/start.h"
#include "shell/winmain.h"
#include "shell/words.h"
#include "support/events.h"
#include "support/recording_backend.h"

namespace {

RecordingBackend* active = nullptr;
int framesLeft = 0;

// A frame that only logs itself, and ends the game after a set number.
void CountingFrame() {
    active->log.push_back("frame");
    if (--framesLeft == 0) gameOver = true;
}

LRESULT LoggingProcedure(WindowHandle, unsigned message, WPARAM w, LPARAM) {
    if (message == WM_KEYDOWN) active->log.push_back("dispatch " + std::to_string(w));
    return 0;
}

class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        active = &backend;
        gameOver = false;
        perfFrequency = 30;  // one tick a frame
        lastFrameTime = 0;
        window = OpenTestWindow("LoopTest", LoggingProcedure, 10, 10);
        ASSERT_NE(window, nullptr) << LastPlatformError();
        backend.log.clear();
    }
    void TearDown() override { gameOver = false; }

    static Event key(unsigned code) { return KeyEvent(code, true); }

    RecordingBackend backend;
    BackendScope scope{backend};
    WindowHandle window = nullptr;
};

TEST_F(MainLoopTest, OneFrameRunsBeforeEachMessageAndOneMessageIsTakenPerPass) {
    backend.script = {key(1), key(2), key(3)};
    framesLeft = 5;
    RunMainLoop(window, CountingFrame);
    EXPECT_EQ(backend.log, (std::vector<std::string>{"peek", "frame", "dispatch 1", "peek", "frame",
                                                     "dispatch 2", "peek", "frame", "dispatch 3",
                                                     "frame", "frame"}))
        << "passes without a message still run a frame and dispatch nothing";
}

TEST_F(MainLoopTest, TheQuitMessageEndsTheLoopWithoutAFrame) {
    backend.script = {key(7)};
    framesLeft = 100;
    postQuitMessage(0);
    WPARAM code = RunMainLoop(window, CountingFrame);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(backend.log.empty()) << "no frame, no dispatch after the quit message";
}

TEST_F(MainLoopTest, TheLoopReturnsTheLastMessagesWordParameter) {
    backend.script = {key(42)};
    framesLeft = 1;  // the game ends in the frame of the first pass
    EXPECT_EQ(RunMainLoop(window, CountingFrame), 42u);
    EXPECT_EQ(backend.log, (std::vector<std::string>{"peek", "frame", "dispatch 42"}))
        << "the message of the pass that ended the game is still dispatched";
}

// Where the wait must have stopped sleeping for a slot.
std::int64_t WakeBy(std::int64_t slot) {
    return slot - perfFrequency * frameWakeMarginMicroseconds / 1000000;
}

void ExpectSleepsEndBy(const RecordingBackend& backend, std::int64_t by) {
    for (const RecordingBackend::Sleep& s : backend.sleeps) {
        EXPECT_GT(s.ticks, 0);
        EXPECT_LE(s.after + s.ticks, by) << "a sleep from " << s.after << " for " << s.ticks;
    }
}

TEST_F(MainLoopTest, WaitForFrameLetsTheFrameGoAtTheFirstReadingInItsSlot) {
    perfFrequency = 1000;  // 1000 / 30 = 33 ticks, truncated; the margin is 1 ms
    lastFrameTime = 0;
    // Early wake-ups: it sleeps again while the slot is farther than the margin.
    backend.counter = {10, 20, 32, 33, 50};
    backend.counterReads = 0;
    WaitForFrame(30);
    EXPECT_EQ(lastFrameTime, 33);
    EXPECT_EQ(backend.counterReads, 4);
    EXPECT_EQ(backend.sleeps.size(), 2u);
    ExpectSleepsEndBy(backend, WakeBy(33));

    // A late frame is not made up: the next wait ends at once, from where it ended.
    backend.counter = {100};
    backend.counterReads = 0;
    backend.sleeps.clear();
    WaitForFrame(30);
    EXPECT_EQ(lastFrameTime, 100);
    EXPECT_EQ(backend.counterReads, 1);
    EXPECT_TRUE(backend.sleeps.empty());

    // A sleep that wakes past the slot: the frame goes at that reading.
    backend.counter = {110, 140};
    backend.counterReads = 0;
    WaitForFrame(30);
    EXPECT_EQ(lastFrameTime, 140);
    EXPECT_EQ(backend.counterReads, 2);
    ExpectSleepsEndBy(backend, WakeBy(133));
}

TEST_F(MainLoopTest, WaitForFrameComparesSignedDifferences) {
    perfFrequency = 3000;  // 100 ticks
    lastFrameTime = -50;   // the counter is signed; so is the difference
    backend.counter = {40, 49, 50};
    backend.counterReads = 0;
    WaitForFrame(30);
    EXPECT_EQ(lastFrameTime, 50);
    EXPECT_EQ(backend.counterReads, 3);
    ExpectSleepsEndBy(backend, WakeBy(50));
}

// On a clock that moves one tick a reading, and on through each sleep and
// however late it wakes.
TEST_F(MainLoopTest, WaitForFrameSleepsThroughTheSlotAndKeepsThePaceExactly) {
    perfFrequency = 30000000;  // a million ticks a frame
    const std::int64_t ticks = 1000000;
    const std::int64_t margin = ticks - WakeBy(ticks);
    ASSERT_GT(margin, 0);
    struct Case {
        const char* what;
        std::int64_t wakeLateness;
        std::int64_t released;  // after the slot
    } cases[] = {
        {"woken on time", 0, 0},
        {"woken late, within the margin", margin - 1, 0},
        {"woken past the slot", margin + 500, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.wakeLateness = c.wakeLateness;
        backend.lastCount = 5000000;
        lastFrameTime = 5000000;
        for (int frame = 0; frame < 3; ++frame) {
            backend.sleeps.clear();
            backend.counterReads = 0;
            const std::int64_t slot = lastFrameTime + ticks;
            WaitForFrame(30);
            EXPECT_EQ(lastFrameTime, slot + c.released);
            ExpectSleepsEndBy(backend, WakeBy(slot));
            // The slot is read out only over its last margin, not all of it.
            EXPECT_EQ(backend.sleeps.size(), 1u);
            EXPECT_LE(backend.counterReads, margin + 2);
        }
    }
}

TEST_F(MainLoopTest, AfterAFrameAtRestTheWaitSleepsIntoTheSlotAndReadsTheCounterOnce) {
    StartGame();
    RenderFrame();
    RenderFrame();  // the first frame's orbit shows
    RenderFrame();  // the same picture: nothing drawn
    ASSERT_FALSE(LastFrameDrawn());
    perfFrequency = 30000000;  // a million ticks a frame
    backend.lastCount = lastFrameTime = 5000000;
    backend.counter.clear();
    backend.sleeps.clear();
    backend.counterReads = 0;
    backend.wakeLateness = 700;
    WaitForFrame(30);
    ASSERT_EQ(backend.sleeps.size(), 1u);
    EXPECT_EQ(backend.sleeps[0].after + backend.sleeps[0].ticks, 6000000) << "to the slot itself";
    EXPECT_EQ(backend.counterReads, 2) << "once before the sleep, once after";
    EXPECT_EQ(lastFrameTime, 6000701) << "the first reading after it woke, 700 late";
    StartGame();
}

TEST_F(MainLoopTest, WaitForFrameTakesAClockSetBackAsANewStart) {
    perfFrequency = 1000;  // 33 ticks a frame
    lastFrameTime = 5000;
    backend.counter = {2000, 2010, 2033};  // 3 s before the last release
    backend.sleeps.clear();
    WaitForFrame(30);
    EXPECT_EQ(lastFrameTime, 2033)
        << "one frame from the reading, not the 3 s back to the old slot";
    for (const RecordingBackend::Sleep& s : backend.sleeps) EXPECT_LE(s.ticks, 33);
}

TEST_F(MainLoopTest, WaitForFrameSleepsInSlicesAndStopsForAnEndingSignal) {
    perfFrequency = 30000000;
    const std::int64_t slice = perfFrequency * sleepSliceMilliseconds / 1000;
    backend.lastCount = lastFrameTime = 0;
    backend.sleeps.clear();
    WaitForFrame(1);  // a whole second
    ASSERT_GT(backend.sleeps.size(), 5u);
    for (const RecordingBackend::Sleep& s : backend.sleeps) EXPECT_LE(s.ticks, slice);
    EXPECT_GE(lastFrameTime, perfFrequency);

    EndOnSignals();
    raise(SIGTERM);
    backend.sleeps.clear();
    const std::int64_t before = lastFrameTime;
    WaitForFrame(1);
    EXPECT_TRUE(backend.sleeps.empty()) << "no sleep once the game is asked to end";
    EXPECT_LT(lastFrameTime - before, slice);
    ResetPlatformState();
    signal(SIGTERM, SIG_DFL);
}

TEST(EndText, ShowsTheWholeCount) {
    EXPECT_EQ(EndText(0), "Number of strokes: 0");
    EXPECT_EQ(EndText(3), "Number of strokes: 3");
    EXPECT_EQ(EndText(1234567), "Number of strokes: 1234567");
}

}  // namespace
