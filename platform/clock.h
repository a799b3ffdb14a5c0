// The SDL backend's clock: SDL's performance counter, and a sleep finer than
// SDL's whole milliseconds.
#pragma once

#include "platform/backend.h"

class SdlClock : public Clock {
  public:
    std::int64_t performanceCounter() override;
    std::int64_t performanceFrequency() override;
    // nanosleep; a signal cuts it short, and the caller reads the counter.
    void sleepTicks(std::int64_t ticks) override;
};
