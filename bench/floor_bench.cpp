// A drawn frame against the floor: the game's frame, drawn as while the
// camera orbits (Left held, so every frame's picture is new), against the
// empty window's, which only clears colour and depth and swaps, in the same
// X server at the same size. Each frame is timed from the counter reading
// that lets it go to the first reading after its swap.
//
// The machine's load moves from second to second, so the two are measured in
// short rounds, one after the other, the order turned round every other
// round; the figure is the median round's ratio of the two medians, with the
// spread of the rounds beside it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_window.h"
#include "platform/platform.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/winmain.h"
#include "summary.h"

namespace {

constexpr int framesPerRound = 60;  // 2 s at the game's pace
constexpr int settleFrames = 10;    // the renderer's shaders and the first pictures

struct Frames {
    std::vector<double> seconds;
    double cpu = 0;  // processor time, all threads, per frame (from its release to its swap)
};

// Frames of one of the two windows, each timed from its release to after its swap.
bool Run(bool game, int width, int height, Frames& out, std::string& error) {
    const bool opened = game ? OpenBenchWindow(Surface::Window, width, height, error)
                             : OpenEmptyWindow(Surface::Window, width, height, error);
    if (!opened) return false;
    if (game) {
        Look(StartView());
        KeyState[VK_LEFT] = 1;  // orbiting: every picture differs from the last
    }
    const auto frame = game ? RenderFrame : EmptyFrame;
    for (int i = 0; i < settleFrames; ++i) {
        WaitForFrame(30);
        frame();
    }
    out.seconds.clear();
    double cpu = 0;
    for (int i = 0; i < framesPerRound; ++i) {
        WaitForFrame(30);
        const std::int64_t released = lastFrameTime;
        const double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        std::int64_t after = 0;
        queryPerformanceCounter(after);
        cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        out.seconds.push_back(static_cast<double>(after - released) /
                              static_cast<double>(perfFrequency));
    }
    out.cpu = cpu / framesPerRound;
    KeyState[VK_LEFT] = 0;
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return Percentile(v, 50);
}

void Floor(benchmark::State& state, int width, int height, double ratioMax) {
    std::vector<double> ratios, games, empties, gameCpu, emptyCpu;
    int round = 0;
    for (auto _ : state) {
        Frames game, empty;
        std::string error;
        // Game first in even rounds, the empty window first in odd ones.
        const bool gameFirst = round++ % 2 == 0;
        const bool ran =
            gameFirst
                ? Run(true, width, height, game, error) && Run(false, width, height, empty, error)
                : Run(false, width, height, empty, error) && Run(true, width, height, game, error);
        if (!ran) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double g = Median(game.seconds), e = Median(empty.seconds);
        state.SetIterationTime(g);
        games.push_back(g);
        empties.push_back(e);
        ratios.push_back(g / e);
        gameCpu.push_back(game.cpu);
        emptyCpu.push_back(empty.cpu);
    }
    const double ratio = Median(ratios);
    state.counters["ratio"] = ratio;
    state.counters["ratio_max"] = ratioMax;
    const auto range = [](const std::vector<double>& v, double scale, const char* format) {
        char text[64];
        std::snprintf(text, sizeof text, format, *std::min_element(v.begin(), v.end()) * scale,
                      *std::max_element(v.begin(), v.end()) * scale);
        return std::string(text);
    };
    char text[160];
    std::snprintf(text, sizeof text,
                  "%zu rounds of %d frames: game %.3f ms, empty window %.3f ms (medians); ",
                  ratios.size(), framesPerRound, Median(games) * 1e3, Median(empties) * 1e3);
    state.SetLabel(text + std::string("rounds' ratios ") + range(ratios, 1, "%.2f-%.2f") +
                   ", game " + range(games, 1e3, "%.3f-%.3f ms") + ", empty " +
                   range(empties, 1e3, "%.3f-%.3f ms") + "; processor a frame: game " +
                   range(gameCpu, 1e3, "%.3f-%.3f ms") + ", empty " +
                   range(emptyCpu, 1e3, "%.3f-%.3f ms") + "; " + Threads());
}

}  // namespace

// Ten rounds: about a minute a size.
#define GRAVEMOOR_FLOOR(name, ...)              \
    BENCHMARK_CAPTURE(Floor, name, __VA_ARGS__) \
        ->Name("Floor/" name)                   \
        ->UseManualTime()                       \
        ->Iterations(10)                        \
        ->Unit(benchmark::kMillisecond)

GRAVEMOOR_FLOOR("400x400/orbit", 400, 400, 2.0);
GRAVEMOOR_FLOOR("1280x960/orbit", 1280, 960, 1.5);
