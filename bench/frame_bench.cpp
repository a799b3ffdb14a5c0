// Whole frames of the game on Mesa's software renderer, in a real X window
// and offscreen, paid for as the game pays: each frame waits for its slot
// (not timed), then RenderFrame runs with its swap (timed).
//
// In the window the swap copies the frame to the X server, which needs the
// finished frame, so the swap waits for it. The offscreen swap shows nothing
// and does not wait: there glFinish after it takes the frame's rendering
// into the time, as the window's swap does.
//
// The figure is the median frame; the mean, the 99th percentile, the
// processor time of a frame (all of the renderer's threads) and the page
// faults a frame takes are beside it.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_window.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/winmain.h"
#include "summary.h"

namespace {

long Faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

std::string Ms(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

void Frame(benchmark::State& state, Surface surface, int width, int height, View (*view)(),
           double budgetMax) {
    std::string error;
    if (!OpenBenchWindow(surface, width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Look(view());
    for (int i = 0; i < 3; ++i) {  // the view settles after the first frame
        WaitForFrame(30);
        RedrawNextFrame();
        RenderFrame();
    }
    glFinish();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const long faults = Faults();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        WaitForFrame(30);
        // Every frame drawn, as while the ball rolls: at rest nothing is.
        RedrawNextFrame();
        const double start = Seconds(CLOCK_MONOTONIC);
        RenderFrame();
        if (surface == Surface::Offscreen) glFinish();
        const double took = Seconds(CLOCK_MONOTONIC) - start;
        state.SetIterationTime(took);
        frames.push_back(took);
    }
    const double n = static_cast<double>(frames.size());
    const double cpuPerFrame = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / n;
    const double faultsPerFrame = (Faults() - faults) / n;
    std::sort(frames.begin(), frames.end());
    const double median = Percentile(frames, 50);
    const double p99 = Percentile(frames, 99);
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["budget"] = median / frameBudget;
    state.counters["budget_max"] = budgetMax;
    state.counters["p99_ms"] = p99 * 1e3;
    state.counters["cpu_ms"] = cpuPerFrame * 1e3;
    state.counters["faults"] = faultsPerFrame;
    char faultText[32];
    std::snprintf(faultText, sizeof faultText, "%.1f", faultsPerFrame);
    state.SetLabel("median; mean " + Ms(sum / n) + ", p99 " + Ms(p99) + ", processor " +
                   Ms(cpuPerFrame) + ", " + faultText + " faults a frame; " + Threads());
}

}  // namespace

// 150 frames: 5 s at the game's pace.
#define GRAVEMOOR_FRAME(name, ...)              \
    BENCHMARK_CAPTURE(Frame, name, __VA_ARGS__) \
        ->Name("Frame/" name)                   \
        ->UseManualTime()                       \
        ->Iterations(150)                       \
        ->Unit(benchmark::kMillisecond)

GRAVEMOOR_FRAME("window/400x400/start_view", Surface::Window, 400, 400, StartView, 0.08);
GRAVEMOOR_FRAME("window/400x400/lower_green", Surface::Window, 400, 400, LowerGreenView, 0.08);
GRAVEMOOR_FRAME("window/1280x960/start_view", Surface::Window, 1280, 960, StartView, 0.25);
GRAVEMOOR_FRAME("window/1280x960/lower_green", Surface::Window, 1280, 960, LowerGreenView, 0.25);
GRAVEMOOR_FRAME("offscreen/400x400/start_view", Surface::Offscreen, 400, 400, StartView, 0.08);
GRAVEMOOR_FRAME("offscreen/400x400/lower_green", Surface::Offscreen, 400, 400, LowerGreenView,
                0.08);
GRAVEMOOR_FRAME("offscreen/1280x960/start_view", Surface::Offscreen, 1280, 960, StartView, 0.25);
GRAVEMOOR_FRAME("offscreen/1280x960/lower_green", Surface::Offscreen, 1280, 960, LowerGreenView,
                0.25);
