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

// Where the frame looks from; the ball rests, with the club beside it.
struct View {
    float ball[3];
    float eye[3];
    double cameraAngle;
    double clubAngle;
};
// The hole as it opens: the upper green and the house, the lower green
// hidden behind it.
const View startView{{-2, 0.15f, -28}, {15, 5, -30}, 90.0, 90.0};
// After a door, aiming at the cup (as in the win-in-two replay): the lower
// green, the cup and its flag in sight.
const View lowerGreenView{{29.4665375f, -3.70000005f, -2.37066317f},
                          {21.5830555f, 0, 0.498663306f},
                          200.0,
                          120.0};

void Look(const View& v) {
    const Point at(v.ball[0], v.ball[1], v.ball[2]);
    ball.setPosition(at);
    ball.setVelocity(Vector(0, 0, 0));
    ballPoint = at;
    ballMoving = false;
    camera.set(v.eye[0], v.eye[1], v.eye[2], at[0], at[1], at[2]);
    cameraAngle = v.cameraAngle;
    clubAngle = v.clubAngle;
}

// glFinish ends each frame, so all of its drawing is inside the time.
void Frame(benchmark::State& state, int width, int height, const View& view, double budgetMax) {
    std::string error;
    if (!gameWindow.open(width, height, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Look(view);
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

void Start400(benchmark::State& state) { Frame(state, 400, 400, startView, 0.05); }
void Lower400(benchmark::State& state) { Frame(state, 400, 400, lowerGreenView, 0.05); }
void Start1280(benchmark::State& state) { Frame(state, 1280, 960, startView, 0.20); }
void Lower1280(benchmark::State& state) { Frame(state, 1280, 960, lowerGreenView, 0.20); }

}  // namespace

#define GRAVEMOOR_FRAME(function, name) \
    BENCHMARK(function)->Name(name)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)
GRAVEMOOR_FRAME(Start400, "Frame/400x400/start_view");
GRAVEMOOR_FRAME(Lower400, "Frame/400x400/lower_green");
GRAVEMOOR_FRAME(Start1280, "Frame/1280x960/start_view");
GRAVEMOOR_FRAME(Lower1280, "Frame/1280x960/lower_green");
