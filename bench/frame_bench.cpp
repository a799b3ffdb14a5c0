// A whole frame of the game, RenderFrame without the pacing wait, on a real
// GL context: SDL's offscreen driver over Mesa's software renderer.
#include <GL/gl.h>
#include <sched.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/sdl_backend.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "shell/winmain.h"
#include "shell/wndproc.h"
#include "summary.h"
#include "support/game_state.h"

namespace {

// The game's own SDL backend with no display and no sound device; boxes
// close at once.
class FrameBackend : public SdlBackend {
public:
    FrameBackend() : SdlBackend(Options{true, false}) {}
    bool showMessageBox(const char*, const char*) override { return true; }
};

const char* const className = "GravemoorBench";

// The game's window at a given client size, set up as the game sets itself
// up. One at a time: opening another releases the last one's context.
class GameWindow {
public:
    bool open(int width, int height, std::string& error) {
        if (window && width == w && height == h) return true;
        static FrameBackend backend;
        installBackend(&backend);
        if (window) WndProc(window, WM_CLOSE, 0, 0);
        window = nullptr;
        if (!registered) {
            WindowClass c;
            c.size = 48;
            c.style = CS_HREDRAW | CS_VREDRAW;
            c.procedure = WndProc;
            c.className = className;
            registered = registerClassEx(c);
        }
        window = createWindowEx(0, className, windowCaption,
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                100, 100, width, height, nullptr, nullptr, nullptr, nullptr);
        if (!window) {
            error = std::string("no window: ") + lastPlatformError();
            return false;
        }
        ResetGameState();
        fogOn = false;
        helpShown = 0;
        ambientCounter = 0;
        ResetAmbientRandom();
        if (InitScene() != 0) {
            error = "the scene could not be set up";
            window = nullptr;
            return false;
        }
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[2] != width || viewport[3] != height) {
            error = "the viewport is " + std::to_string(viewport[2]) + " x " +
                    std::to_string(viewport[3]);
            window = nullptr;
            return false;
        }
        w = width;
        h = height;
        return true;
    }

private:
    WindowHandle window = nullptr;
    bool registered = false;
    int w = 0, h = 0;
};

GameWindow gameWindow;

// The CPUs this process may run on (taskset narrows them), as llvmpipe counts them.
int Cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

std::string Threads() {
    const char* n = std::getenv("LP_NUM_THREADS");
    const int cpus = Cpus();
    std::string label = n ? std::string("LP_NUM_THREADS=") + n
                          : std::string("LP_NUM_THREADS unset (llvmpipe default)");
    return label + ", " + std::to_string(cpus) + " CPUs";
}

// The start view, ball at rest with the club beside it: the most a frame draws.
// glFinish ends each frame, so all of its drawing is inside the time.
void Frame(benchmark::State& state, int width, int height, double budgetMax) {
    std::string error;
    if (!gameWindow.open(width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) RenderFrame();  // the view settles after the first frame
    glFinish();
    for (auto _ : state) {
        RenderFrame();
        glFinish();
    }
    state.counters["budget"] = BudgetShare();
    state.counters["budget_max"] = budgetMax;
    state.SetLabel(Threads());
}

void Frame400(benchmark::State& state) { Frame(state, 400, 400, 0.05); }
void Frame1280(benchmark::State& state) { Frame(state, 1280, 960, 0.20); }

}  // namespace

BENCHMARK(Frame400)->Name("Frame/400x400")->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Frame1280)->Name("Frame/1280x960")->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
