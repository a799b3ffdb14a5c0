// How late the frames are let go by the game's own wait, with the real clock
// and the real sleep, in the X window, each pass drawing the start view at
// 400 x 400 as a frame the player sees is drawn. Every other pass waits with the pure
// spin on the counter that the sleeping wait replaced, so that both see the
// same machine at the same time: its load changes from minute to minute.
//
// A frame's lateness is the reading it was let go at less its slot (the
// previous release plus 1/30 s). The figure is the share of the sleeping
// wait's frames let go more than 0.5 ms late; its goal is the spin's share,
// or 0.5 % if that is less. The label has the median, 99th percentile and
// worst lateness of each, how late the sleeps woke, and the processor share
// of the passes of each kind.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_window.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/winmain.h"
#include "summary.h"

namespace {

// The wait before it slept: the counter read until the slot.
void SpinForFrame(int fps) {
    const std::int64_t ticks = perfFrequency / fps;
    std::int64_t now = 0;
    queryPerformanceCounter(now);
    while (now - lastFrameTime < ticks) queryPerformanceCounter(now);
    lastFrameTime = now;
}

// Median, 99th percentile and worst of a list of counter ticks, in ms.
std::string Spread(std::vector<std::int64_t> ticks) {
    if (ticks.empty()) return "none";
    std::sort(ticks.begin(), ticks.end());
    const double ms = 1e3 / static_cast<double>(perfFrequency);
    char text[96];
    std::snprintf(text, sizeof text, "median %.3f, p99 %.3f, max %.3f ms",
                  Percentile(ticks, 50) * ms, Percentile(ticks, 99) * ms, ticks.back() * ms);
    return text;
}

struct Passes {
    std::vector<std::int64_t> lateness;
    long late = 0;  // more than 0.5 ms
    double cpu = 0, wall = 0;

    double lateShare() const { return lateness.empty() ? 0 : late / double(lateness.size()); }
    std::string describe(const char* name) const {
        char text[96];
        std::snprintf(text, sizeof text, "%s: %.2f %% late, processor %.1f %% of a core, late ",
                      name, lateShare() * 100, wall > 0 ? cpu / wall * 100 : 0);
        return text + Spread(lateness);
    }
};

// The window at 400 x 400, the start view, its first frames run.
bool SettleAtStart(benchmark::State& state) {
    std::string error;
    if (!OpenBenchWindow(Surface::Window, 400, 400, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    Look(StartView());
    for (int i = 0; i < 3; ++i) {
        WaitForFrame(30);
        RenderFrame();
    }
    return true;
}

void Pacing(benchmark::State& state) {
    if (!SettleAtStart(state)) return;
    const std::int64_t ticks = perfFrequency / 30;
    const std::int64_t lateLimit = perfFrequency / 2000;
    Passes sleeping, spinning;
    std::vector<std::int64_t> wakeUps;
    long pass = 0;
    for (auto _ : state) {
        const bool sleep = pass++ % 2 == 0;
        Passes& p = sleep ? sleeping : spinning;
        RecordWakeUps(sleep ? &wakeUps : nullptr);
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const std::int64_t slot = lastFrameTime + ticks;
        if (sleep)
            WaitForFrame(30);
        else
            SpinForFrame(30);
        p.lateness.push_back(lastFrameTime - slot);
        if (lastFrameTime - slot > lateLimit) ++p.late;
        RedrawNextFrame();  // a frame the player sees, as while the ball rolls
        RenderFrame();
        p.cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
        p.wall += Seconds(CLOCK_MONOTONIC) - wall;
    }
    RecordWakeUps(nullptr);
    const std::int64_t margin = perfFrequency * frameWakeMarginMicroseconds / 1000000;
    const long overMargin =
        std::count_if(wakeUps.begin(), wakeUps.end(), [&](std::int64_t w) { return w > margin; });
    state.counters["share"] = sleeping.lateShare();
    state.counters["share_max"] = std::max(0.005, spinning.lateShare());
    char text[96];
    std::snprintf(text, sizeof text, "; its %zu sleeps woke ", wakeUps.size());
    std::string label = sleeping.describe("sleeping") + text + Spread(wakeUps);
    std::snprintf(text, sizeof text, ", %ld of them past the %.2f ms margin; ", overMargin,
                  frameWakeMarginMicroseconds / 1e3);
    label += text + spinning.describe("spinning") + "; " + Threads();
    state.SetLabel(label);
}

// At rest nothing is drawn, and the wait sleeps into the slot and reads the
// counter once: each frame goes as late as the sleep wakes, and the next slot
// counts from there. The figure is how much longer the frames' period is than
// 1/30 s over the run; the label has how late they went and the processor
// share of the passes.
void RestPacing(benchmark::State& state) {
    if (!SettleAtStart(state)) return;
    const std::int64_t ticks = perfFrequency / 30;
    const std::int64_t lateLimit = perfFrequency / 2000;
    Passes resting;
    long drawn = 0;
    const std::int64_t first = lastFrameTime;
    long frames = 0;
    for (auto _ : state) {
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const std::int64_t slot = lastFrameTime + ticks;
        WaitForFrame(30);
        resting.lateness.push_back(lastFrameTime - slot);
        if (lastFrameTime - slot > lateLimit) ++resting.late;
        RenderFrame();
        if (LastFrameDrawn()) ++drawn;
        ++frames;
        resting.cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
        resting.wall += Seconds(CLOCK_MONOTONIC) - wall;
    }
    const double period = static_cast<double>(lastFrameTime - first) / frames;
    state.counters["share"] = period / static_cast<double>(ticks) - 1.0;
    state.counters["share_max"] = 0.01;
    char text[96];
    std::snprintf(text, sizeof text, "period %.4f ms against %.4f ms; %ld of %ld frames drawn; ",
                  period * 1e3 / static_cast<double>(perfFrequency),
                  static_cast<double>(ticks) * 1e3 / static_cast<double>(perfFrequency), drawn,
                  frames);
    state.SetLabel(text + resting.describe("at rest") + "; " + Threads());
}

}  // namespace

// 4000 passes, 2000 of each wait: two minutes and more at the game's pace.
BENCHMARK(Pacing)->Name("Pacing/late_frames")->Iterations(4000)->Unit(benchmark::kMillisecond);
// 2000 frames at rest: a minute and more.
BENCHMARK(RestPacing)
    ->Name("Pacing/period_at_rest")
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);
