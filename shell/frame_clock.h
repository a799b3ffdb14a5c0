// The frame clock: the pace of 30 frames a second on the high-resolution
// counter, and the wait that holds the main loop to it.
#pragma once

#include <cstdint>

// FrameClock{} is the start: both readings 0, as before InitScene starts the
// clock, and the last frame as if drawn, so that the first wait reads the
// counter ahead.
struct FrameClock {
    std::int64_t perfFrequency = 0;  // counter ticks per second; set by InitScene
    std::int64_t lastFrameTime = 0;  // counter value at which the last frame was let go
    bool lastFrameDrawn = true;      // that frame drew and showed its picture (the picture says)
};
extern FrameClock frameClock;

// The fields by the names the game uses.
extern std::int64_t& perfFrequency;
extern std::int64_t& lastFrameTime;

// The main loop's pace.
constexpr int framesPerSecond = 30;

// Waits until 1/fps s has passed since lastFrameTime, then moves lastFrameTime
// to the first counter reading that shows it. The thread sleeps until
// frameWakeMarginMicroseconds before that moment and reads the counter for
// the rest; after a frame that drew nothing it sleeps until the moment and
// reads the counter then. A late frame is not made up.
void WaitForFrame(int fps);
// The frame clock starts in the scene set-up; the first frame goes as soon as
// the player has been greeted, not a slot after the set-up whatever the
// greeting took: what came before it is not a frame to keep pace with.
void FirstFrameDue();
// Whether the last frame ran drew and showed its picture (the frame wait
// reads the counter ahead of a frame only when one is drawn).
bool LastFrameDrawn();
// Where the wait stops sleeping, ahead of the slot. Sleeps here wake about
// 0.15 ms late as a rule and seldom 1 ms late on a quiet machine; each
// millisecond more is 3 % of a core spent reading the counter.
constexpr std::int64_t frameWakeMarginMicroseconds = 1000;
// The longest sleep of the wait: it looks at an ending signal between them.
constexpr std::int64_t sleepSliceMilliseconds = 100;
