// The real counter and the real sleep: the frame wait trusts both to mean
// what they say, and a sleep in the wrong unit shows nowhere else but as a
// spinning or oversleeping game.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl_backend.h"

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class Clock : public ::testing::Test {
  protected:
    void SetUp() override { InstallBackend(backend.interfaces()); }
    void TearDown() override { InstallBackend({}); }
    SdlBackend backend{SdlBackend::Options().offscreen().silent()};
};

// Each counter reading is bracketed by two of the system's clock, so that the
// thread being held up between readings cannot make the counter look wrong.
TEST_F(Clock, TheCounterCountsSecondsAtItsFrequency) {
    std::int64_t frequency = 0, before = 0, after = 0;
    ASSERT_TRUE(queryPerformanceFrequency(frequency));
    ASSERT_GT(frequency, 0);
    const double firstEarly = Seconds(CLOCK_MONOTONIC);
    queryPerformanceCounter(before);
    const double firstLate = Seconds(CLOCK_MONOTONIC);
    timespec span{0, 50000000};  // 50 ms, not through the layer
    nanosleep(&span, nullptr);
    const double secondEarly = Seconds(CLOCK_MONOTONIC);
    queryPerformanceCounter(after);
    const double secondLate = Seconds(CLOCK_MONOTONIC);
    const double counted = static_cast<double>(after - before) / static_cast<double>(frequency);
    // Within what the brackets allow, and a hundredth for the clocks' rates.
    EXPECT_GE(counted, (secondEarly - firstLate) * 0.99);
    EXPECT_LE(counted, (secondLate - firstEarly) * 1.01);
}

// Each sleep lasts at least what it is asked and ends within a generous
// margin of it, and the thread spends it asleep, not reading the clock.
TEST_F(Clock, ASleepLastsWhatItIsAskedAndLeavesTheProcessorAlone) {
    std::int64_t frequency = 0;
    ASSERT_TRUE(queryPerformanceFrequency(frequency));
    for (double asked : {0.001, 0.02, 0.15}) {
        const auto ticks = static_cast<std::int64_t>(asked * static_cast<double>(frequency));
        const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const double start = Seconds(CLOCK_MONOTONIC);
        SleepCounterTicks(ticks);
        const double slept = Seconds(CLOCK_MONOTONIC) - start;
        const double used = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
        EXPECT_GE(slept, asked * 0.999) << "asked " << asked << " s";
        EXPECT_LT(slept, asked + 0.5) << "asked " << asked << " s";
        EXPECT_LT(used, asked * 0.1 + 0.002) << "asked " << asked << " s: " << used << " s awake";
    }
    const double start = Seconds(CLOCK_MONOTONIC);
    SleepCounterTicks(0);
    SleepCounterTicks(-frequency);
    EXPECT_LT(Seconds(CLOCK_MONOTONIC) - start, 0.01) << "0 or less returns at once";
}

}  // namespace
