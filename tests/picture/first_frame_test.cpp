// The game's own start, WinMain, on a real GL context: its first frame goes
// as soon as the player has been greeted, and the frames after it keep the
// pace from there.
#include <gtest/gtest.h>

#include <vector>

#include "game_picture.h"
#include "shell/winmain.h"

namespace {

// Notes, at each swap, the sleeps taken before it and the counter's reading;
// after the second swap the game is asked to quit.
class SwapClock : public RecordingBackend {
  public:
    bool swapBuffers(WindowRecord& window) override {
        sleepsBefore.push_back(sleeps.size());
        readings.push_back(lastCount);
        return RecordingBackend::swapBuffers(window);
    }
    bool nextEvent(Event&, bool) override {
        if (readings.size() < 2 || quitSent) return false;
        postQuitMessage(0);
        quitSent = true;
        return false;
    }
    std::vector<std::size_t> sleepsBefore;
    std::vector<std::int64_t> readings;
    bool quitSent = false;
};

class FirstFrame : public picture::GamePicture {
  protected:
    SwapClock clock;
};

TEST_F(FirstFrame, GoesAsSoonAsThePlayerIsGreetedAndTheNextOneASlotLater) {
    // The bitmaps it reads; WinMain does the rest of the start itself.
    ASSERT_TRUE(picture::WriteBitmap("ball.bmp", 128, 128, [](int, int) { return ballColour; }));
    ASSERT_TRUE(picture::WriteBitmap("club.bmp", 128, 128, [](int, int) { return clubColour; }));
    clock.frequency = 30000;  // a slot is 1000 ticks
    BackendScope scope(clock);
    char noCommandLine[] = "";
    EXPECT_EQ(WinMain(nullptr, nullptr, noCommandLine, 0), 0);
    ASSERT_EQ(clock.boxes.size(), 2u) << "the welcome box, then the end box";
    ASSERT_EQ(clock.sleepsBefore.size(), 2u) << "two frames drawn";
    // The set-up and the greeting took a few readings, far less than a slot.
    EXPECT_EQ(clock.sleepsBefore[0], 0u) << "the first frame waited for a slot";
    EXPECT_GT(clock.sleepsBefore[1], 0u) << "the second frame did not wait";
    EXPECT_GE(clock.readings[1] - clock.readings[0], 1000);
}

}  // namespace
