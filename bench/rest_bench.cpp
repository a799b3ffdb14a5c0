// The processor share of the real game at rest: the game program itself in
// the X server of DISPLAY, its welcome box closed, its window at the size
// asked for, showing the start view or, after a stroke through the middle
// door, the lower green; or the start view minimised under openbox.
// bench/game-at-rest runs it and reports the processor time the game took (all
// its threads, user and system) over 10 s of wall time; the share is the one
// over the other. With PulseAudio (a private one, with the player's default
// audio) the share is the game's and the server's together. At rest nothing the player sees
// changes, so no frame is drawn: what is left is the frame logic, the event
// pump and the wait.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_window.h"
#include "child.h"

namespace {

constexpr int restSeconds = 10;

// Runs the script; false, with its complaint, when it did not report.
bool MeasureAtRest(int width, int height, const char* view, double& cpu, double& wall,
                   std::string& split, std::string& error) {
    const std::string script = GRAVEMOOR_SOURCE_DIR "/bench/game-at-rest";
    ChildRun run;
    if (std::string(view) == "lower_green" && !*GRAVEMOOR_XPROBE) {
        error = "xprobe is not built (the program and window-manager tests are off)";
        return false;
    }
    setenv("XPROBE", GRAVEMOOR_XPROBE, 0);
    if (!RunChild({"bash", script, GRAVEMOOR_DATA_DIR, std::to_string(width),
                   std::to_string(height), std::to_string(restSeconds), view},
                  nullptr, run, error))
        return false;
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 ||
        std::sscanf(run.output.c_str(), "%lf %lf", &cpu, &wall) != 2 || wall <= 0) {
        error = "the game at rest was not measured (see game-at-rest's complaint above)";
        return false;
    }
    // With a sound server: the game's and the server's shares, and the server's alone.
    double game = 0, server = 0, alone = 0;
    if (std::sscanf(run.output.c_str(), "%*f %*f %lf %lf %lf", &game, &server, &alone) == 3) {
        char text[128];
        std::snprintf(text, sizeof text, "the game %.2f s and PulseAudio %.2f s (%.2f s alone) of ",
                      game, server, alone);
        split = text;
    }
    return true;
}

void Rest(benchmark::State& state, int width, int height, const char* view, double shareMax) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench starts an X server for these");
        return;
    }
    CloseBenchWindow();  // the display and the processors to the game alone
    double cpu = 0, wall = 0;
    std::string split;
    for (auto _ : state) {
        std::string error;
        if (!MeasureAtRest(width, height, view, cpu, wall, split, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(wall);
    }
    state.counters["share"] = cpu / wall;
    state.counters["share_max"] = shareMax;
    char text[192];
    if (split.empty())
        std::snprintf(text, sizeof text, "the game program: %.2f s of processor in %.2f s; ", cpu,
                      wall);
    else
        std::snprintf(text, sizeof text, "%sprocessor in %.2f s; ", split.c_str(), wall);
    state.SetLabel(text + Threads());
}

}  // namespace

#define GRAVEMOOR_REST(name, ...)              \
    BENCHMARK_CAPTURE(Rest, name, __VA_ARGS__) \
        ->Name("Rest/" name)                   \
        ->UseManualTime()                      \
        ->Iterations(1)                        \
        ->Unit(benchmark::kSecond)

GRAVEMOOR_REST("400x400/start_view", 400, 400, "start_view", 0.015);
GRAVEMOOR_REST("400x400/lower_green", 400, 400, "lower_green", 0.015);
GRAVEMOOR_REST("1280x960/start_view", 1280, 960, "start_view", 0.015);
GRAVEMOOR_REST("1280x960/lower_green", 1280, 960, "lower_green", 0.015);
GRAVEMOOR_REST("400x400/minimised", 400, 400, "minimised", 0.015);
// With the player's default audio through PulseAudio: the game and the server together.
GRAVEMOOR_REST("400x400/pulseaudio", 400, 400, "pulseaudio", 0.015);
