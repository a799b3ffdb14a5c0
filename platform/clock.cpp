// The SDL backend's counter and the sleep between frames.
#include "platform/clock.h"

#include <SDL_timer.h>
#include <time.h>

std::int64_t SdlClock::performanceCounter() {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

std::int64_t SdlClock::performanceFrequency() {
    return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

// nanosleep, not SDL_Delay: the frame wait needs finer steps than whole
// milliseconds. A signal cuts the sleep short; the caller reads the counter
// and sleeps again if it must.
void SdlClock::sleepTicks(std::int64_t ticks) {
    const std::int64_t frequency = performanceFrequency();
    if (ticks <= 0 || frequency <= 0) return;
    timespec span{};
    span.tv_sec = static_cast<time_t>(ticks / frequency);
    span.tv_nsec = static_cast<long>((ticks % frequency) * 1000000000 / frequency);
    nanosleep(&span, nullptr);
}
