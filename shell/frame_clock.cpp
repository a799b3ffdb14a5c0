#include "shell/frame_clock.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/process.h"

FrameClock frameClock;

std::int64_t& perfFrequency = frameClock.perfFrequency;
std::int64_t& lastFrameTime = frameClock.lastFrameTime;

void WaitForFrame(int fps) {
    const std::int64_t ticks = perfFrequency / fps;
    // A frame at rest shows nothing new, so how late after its slot it goes
    // cannot be seen: the wait sleeps into the slot and reads the counter
    // once. Ahead of a frame that is drawn it reads the counter over the margin.
    const std::int64_t margin =
        LastFrameDrawn() ? perfFrequency * frameWakeMarginMicroseconds / 1000000 : 0;
    // Sleeps are cut into slices, so that an ending signal is seen soon.
    const std::int64_t slice = perfFrequency * sleepSliceMilliseconds / 1000;
    std::int64_t now = 0;
    queryPerformanceCounter(now);
    // The game's speed is tied to this pace, so the frame goes at the first
    // reading in its slot; sleeping gives the processor back until the slot
    // is near, and the counter is read for the rest.
    while (now - lastFrameTime < ticks && !EndingSignal()) {
        // A reading before the last release: the clock was set back. The
        // frames go on from it, not after the time it went back by.
        if (now < lastFrameTime) lastFrameTime = now;
        const std::int64_t left = ticks - (now - lastFrameTime);
        if (left > margin)
            SleepCounterTicks(slice > 0 ? std::min(left - margin, slice) : left - margin);
        queryPerformanceCounter(now);
    }
    lastFrameTime = now;
}

void FirstFrameDue() {
    std::int64_t now = 0;
    queryPerformanceCounter(now);
    lastFrameTime = std::min(lastFrameTime, now - perfFrequency / framesPerSecond);
}

bool LastFrameDrawn() {
    return frameClock.lastFrameDrawn;
}
