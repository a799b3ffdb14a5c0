#include "bench_window.h"

#include <GL/gl.h>
#include <sched.h>

#include <cstdlib>
#include <memory>

#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "platform/sdl_backend.h"
#include "shell/frame_clock.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/winmain.h"
#include "shell/wndproc.h"

namespace {

std::vector<std::int64_t>* wakeUps = nullptr;
void (*beforeSwap)() = nullptr;

// The game's own SDL backend without a sound device; boxes close at once.
class BenchBackend : public MessageBoxes, public SdlClock {
    // Its GL, with the reader called before each swap.
    class Gl : public SdlGl {
      public:
        using SdlGl::SdlGl;
        bool swapBuffers(WindowRecord& w) override {
            if (beforeSwap) beforeSwap();
            return SdlGl::swapBuffers(w);
        }
    };

  public:
    explicit BenchBackend(bool headless)
        : sdl(SdlBackend::Options().offscreen(headless).silent()),
          gl(sdl.windowSystem(), headless) {}
    bool showMessageBox(const char*, const char*) override { return true; }
    void sleepTicks(std::int64_t ticks) override {
        if (!wakeUps) return SdlClock::sleepTicks(ticks);
        const std::int64_t start = performanceCounter();
        SdlClock::sleepTicks(ticks);
        wakeUps->push_back(performanceCounter() - start - ticks);
    }
    Backend interfaces() {
        Backend parts = sdl.interfaces();
        parts.boxes = this;
        parts.gl = &gl;
        parts.clock = this;
        return parts;
    }

  private:
    SdlBackend sdl;
    Gl gl;
};

std::unique_ptr<BenchBackend> backend;
Surface surface = Surface::Offscreen;
WindowHandle window = nullptr;
WindowProcedure procedure = nullptr;  // the open window's
// These count only while window is set: a close or a failed open leaves the old size here.
int openWidth = 0, openHeight = 0;

// The empty window's: the game's context and projection less all else.
DeviceContext emptyDC = nullptr;
GlContext emptyContext = nullptr;

LRESULT EmptyProc(WindowHandle w, unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            emptyDC = getDC(w);
            SetupPixelFormat(emptyDC);
            emptyContext = createGlContext(emptyDC);
            makeGlCurrent(emptyDC, emptyContext);
            return 0;
        case WM_SIZE:
            glViewport(0, 0, static_cast<GLsizei>(loWord(lParam)),
                       static_cast<GLsizei>(hiWord(lParam)));
            return 0;
        case WM_CLOSE:
            if (emptyContext) {
                makeGlCurrent(emptyDC, nullptr);
                deleteGlContext(emptyContext);
                emptyContext = nullptr;
            }
            postQuitMessage(0);
            return 0;
        default:
            return defWindowProc(w, message, wParam, lParam);
    }
}

void CloseWindow() {
    if (window) procedure(window, WM_CLOSE, 0, 0);
    window = nullptr;
    ResetPlatformState();  // forgets the class and the quit the close posted
}

// The backend for that surface installed, the window system started afresh
// when the surface changes; false, with the reason, when it cannot be.
bool UseSurface(Surface s, std::string& error) {
    if (!backend || s != surface) {
        // SDL picks its video driver once, when it starts. The environment
        // outranks the offscreen hint the headless backend sets.
        CloseBenchWindow();
        if (s == Surface::Window) {
            if (!std::getenv("DISPLAY")) {
                error = "no DISPLAY: scripts/bench starts an X server for these";
                return false;
            }
            setenv("SDL_VIDEODRIVER", "x11", 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        backend = std::make_unique<BenchBackend>(s == Surface::Offscreen);
        surface = s;
    }
    InstallBackend(backend->interfaces());
    return true;
}

// The viewport is the size asked for, or the window is no use.
bool SizedAsAsked(int width, int height, std::string& error) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] == width && viewport[3] == height) return true;
    error = "the viewport is " + std::to_string(viewport[2]) + " x " + std::to_string(viewport[3]) +
            " (is the screen big enough?)";
    return false;
}

// Whether the window open is that one, on that surface, at that size.
bool IsOpen(WindowProcedure p, Surface s, int width, int height) {
    return window && procedure == p && backend && s == surface && width == openWidth &&
           height == openHeight;
}

// The window just opened kept, at the size asked for; closed, with why, if not.
bool KeepIfSized(int width, int height, std::string& error) {
    if (!SizedAsAsked(width, height, error)) {
        CloseWindow();
        return false;
    }
    openWidth = width;
    openHeight = height;
    return true;
}

}  // namespace

void BeforeEachSwap(void (*reader)()) {
    beforeSwap = reader;
}

void RecordWakeUps(std::vector<std::int64_t>* lateness) {
    wakeUps = lateness;
}

void CloseBenchWindow() {
    CloseWindow();
    InstallBackend({});
    backend.reset();
}

bool OpenBenchWindow(Surface s, int width, int height, std::string& error) {
    if (IsOpen(WndProc, s, width, height)) return true;
    CloseWindow();
    if (!UseSurface(s, error)) return false;
    // As the game starts: the game first, then its window, then the scene.
    StartGame();
    window = OpenGameWindow(nullptr, width, height);
    procedure = WndProc;
    if (!window) {
        error = std::string("no game window: ") + LastPlatformError();
        return false;
    }
    if (InitScene() != 0) {
        error = "the scene could not be set up";
        CloseWindow();
        return false;
    }
    return KeepIfSized(width, height, error);
}

WindowHandle OpenEmptyGameWindow(int width, int height) {
    StartGame();  // the frame clock at its start, as the game's frames find it
    WindowHandle w = OpenGameWindow(nullptr, width, height, EmptyProc);
    if (!w || !emptyContext) return nullptr;
    // As the scene set-up starts the game's clock.
    queryPerformanceFrequency(perfFrequency);
    queryPerformanceCounter(lastFrameTime);
    glClearColor(0, 0, 0, 1);
    return w;
}

bool OpenEmptyWindow(Surface s, int width, int height, std::string& error) {
    if (IsOpen(EmptyProc, s, width, height)) return true;
    CloseWindow();
    if (!UseSurface(s, error)) return false;
    window = OpenEmptyGameWindow(width, height);
    procedure = EmptyProc;
    if (!window) {
        error = std::string("no empty window: ") + LastPlatformError();
        CloseWindow();
        return false;
    }
    return KeepIfSized(width, height, error);
}

void EmptyFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();  // as the game's swap
    swapBuffers(emptyDC);
}

View StartView() {
    // The game's own start values, where they are written.
    const CameraState opening;
    const Point tee = TeePoint();
    // Camera and club angles come from newly built objects, not from the globals that Look and the
    // frames change.
    return View{{tee[0], tee[1], tee[2]},
                {opening.camera.eyeX(), opening.camera.eyeY(), opening.camera.eyeZ()},
                opening.cameraAngle,
                ShotState().clubAngle};
}

View LowerGreenView() {
    return View{
        {29.4665375f, -3.70000005f, -2.37066317f}, {21.5830555f, 0, 0.498663306f}, 200.0, 120.0};
}

void Look(const View& v) {
    const Point at(v.ball[0], v.ball[1], v.ball[2]);
    ball.setPosition(at);
    // Clears any roll left by an earlier benchmark, together with ballMoving below.
    ball.setVelocity(Vector(0, 0, 0));
    ballPoint = at;
    ballMoving = false;
    camera.set(v.eye[0], v.eye[1], v.eye[2], at[0], at[1], at[2]);
    cameraAngle = v.cameraAngle;
    clubAngle = v.clubAngle;
}

std::string Threads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the CPUs in the affinity mask, not those in the machine: bound to 4 of 16, it gives
    // 4. A failed call shows as 0.
    const int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    const char* n = std::getenv("LP_NUM_THREADS");
    const std::string label = n ? std::string("LP_NUM_THREADS=") + n
                                : std::string("LP_NUM_THREADS unset (llvmpipe default)");
    return label + ", " + std::to_string(cpus) + " CPUs";
}
