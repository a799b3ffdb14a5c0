// Start-up: from the spawn of a process that starts the game to the swap of
// its first frame.
//
// The benchmark spawns this program again as a child that runs the game's
// start path: WinMain, with the game's SDL backend and a sound device, in a
// real X window (the X server in DISPLAY) or on the offscreen driver. The
// figure holds all the game does before its first frame is shown: the exec
// and the loading of its libraries, SDL, the window and its GL context,
// InitScene with the textures, the sounds, and the first frame with its wait
// for its slot (first_wait_s, up to 1/30 s) and its swap. The benchmark's
// backend shows no message box: the welcome box returns at once, as if closed
// the moment it opened, so no reading time is in the figure or taken out of
// it. The parent reads the monotonic clock just before the spawn; the child
// reads it at its first swap and writes it back. The child's start as /proc
// has it (in clock ticks since boot) gives a second, coarser reading of the
// span from the process's own start (from_proc_s).
//
// Mesa keeps the renderer's compiled shaders in a cache on disk: a warm start
// finds them there, a cold one (MESA_SHADER_CACHE_DISABLE=true) compiles
// them all, as on the first start after an install.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_window.h"
#include "child.h"
#include "platform/sdl_backend.h"
#include "shell/winmain.h"
#include "startup.h"
#include "summary.h"

extern char** environ;

namespace {

// Seconds from this process's start, as /proc counts it, to now.
double SinceProcStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command may hold blanks: the fields after it start past its ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    return Seconds(CLOCK_BOOTTIME) - startTicks / hz;
}

// The game's own SDL backend, whose boxes return at once and whose first
// swap ends the start-up.
class StartupBackend : public MessageBoxes, public SdlGl {
  public:
    StartupBackend(SdlBackend& sdl, int fd, bool headless)
        : SdlGl(sdl.windowSystem(), headless), sdl(sdl), fd(fd) {}
    Backend interfaces() {
        Backend parts = sdl.interfaces();
        parts.boxes = this;
        parts.gl = this;
        return parts;
    }

    // Not shown: it returns at once. The first frame waits from here.
    bool showMessageBox(const char*, const char*) override {
        boxReturned = clock.performanceCounter();
        return true;
    }

    bool swapBuffers(WindowRecord& window) override {
        const bool swapped = SdlGl::swapBuffers(window);
        const double now = Seconds(CLOCK_MONOTONIC);
        const double sinceProc = SinceProcStart();
        // The frame's slot began when its wait ended (lastFrameTime).
        const double waited = static_cast<double>(lastFrameTime - boxReturned) /
                              static_cast<double>(clock.performanceFrequency());
        char report[160];
        int n = std::snprintf(report, sizeof report, "%d %.9f %.9f %.9f\n", swapped ? 1 : 0, now,
                              waited, sinceProc);
        if (write(fd, report, static_cast<size_t>(n)) != n) _exit(3);
        _exit(0);  // the first swap is where start-up ends
    }

  private:
    SdlBackend& sdl;
    SdlClock clock;
    int fd;
    std::int64_t boxReturned = 0;
};

struct Start {
    double seconds = 0;    // spawn to first swap
    double waited = 0;     // the first frame's wait for its slot (inside seconds)
    double sinceProc = 0;  // /proc start to first swap
};

// The child's environment: this one's, with the video driver left to the
// child's backend and the shader cache as asked.
std::vector<std::string> ChildEnvironment(bool coldCache) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        if (entry.rfind("MESA_SHADER_CACHE_DISABLE=", 0) == 0) continue;
        out.push_back(entry);
    }
    if (coldCache) out.push_back("MESA_SHADER_CACHE_DISABLE=true");
    return out;
}

bool StartOnce(Surface surface, bool coldCache, Start& out, std::string& error) {
    char self[4096];
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        error = "cannot find this program";
        return false;
    }
    self[len] = '\0';
    const std::vector<std::string> environment = ChildEnvironment(coldCache);
    ChildRun run;
    if (!RunChild({self, "--startup-child", surface == Surface::Window ? "window" : "offscreen"},
                  &environment, run, error))
        return false;
    int swapped = 0;
    double swapAt = 0;
    if (std::sscanf(run.output.c_str(), "%d %lf %lf %lf", &swapped, &swapAt, &out.waited,
                    &out.sinceProc) != 4 ||
        !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        error = "the child did not reach its first frame";
        return false;
    }
    if (!swapped) {
        error = "the first frame had no context to swap";
        return false;
    }
    out.seconds = swapAt - run.started;
    return true;
}

void Startup(benchmark::State& state, Surface surface, bool coldCache, double target) {
    if (surface == Surface::Window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench starts an X server for these");
        return;
    }
    CloseBenchWindow();  // the display and the processors to the child alone
    Start start;
    double waited = 0, sinceProc = 0;
    for (auto _ : state) {
        std::string error;
        if (!StartOnce(surface, coldCache, start, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(start.seconds);
        waited += start.waited;
        sinceProc += start.sinceProc;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["target_s"] = target;
    state.counters["first_wait_s"] = waited / n;
    state.counters["from_proc_s"] = sinceProc / n;
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    state.SetLabel(std::string("median of 9; audio driver ") + (audio ? audio : "default") + ", " +
                   Threads());
}

}  // namespace

int StartupChild(const char* surface) {
    // The report goes up the pipe on standard output, alone: whatever the
    // game prints goes to standard error.
    const int reportFd = dup(STDOUT_FILENO);
    if (reportFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 5;
    const bool headless = std::strcmp(surface, "window") != 0;
    SdlBackend sdl(SdlBackend::Options().offscreen(headless));
    StartupBackend backend(sdl, reportFd, headless);
    InstallBackend(backend.interfaces());
    char noCommandLine[] = "";
    WinMain(nullptr, nullptr, noCommandLine, 0);
    return 4;  // the game ended without a frame
}

#define GRAVEMOOR_STARTUP(name, ...)              \
    BENCHMARK_CAPTURE(Startup, name, __VA_ARGS__) \
        ->Name("Startup/" name)                   \
        ->UseManualTime()                         \
        ->Iterations(1)                           \
        ->Repetitions(9)                          \
        ->ReportAggregatesOnly(true)              \
        ->Unit(benchmark::kMillisecond)

GRAVEMOOR_STARTUP("window/warm_cache", Surface::Window, false, 0.3);
GRAVEMOOR_STARTUP("window/cold_cache", Surface::Window, true, 0.5);
GRAVEMOOR_STARTUP("offscreen/warm_cache", Surface::Offscreen, false, 0.3);
