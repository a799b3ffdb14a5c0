// Start-up: from process start to the first frame's swap, without the time
// the welcome box is open.
//
// The benchmark spawns this program again as a child that runs the game's
// start path: WinMain, with the game's SDL backend and a sound device, in a
// real X window (the X server in DISPLAY) or on the offscreen driver. The
// parent reads the monotonic clock just before the spawn; the child reads it
// at its first swap and writes it back, with the time its message boxes were
// open and the time the first frame waited for its slot. The child's start as
// /proc has it (in clock ticks since boot) gives a second, coarser reading of
// the same span.
//
// Mesa keeps the renderer's compiled shaders in a cache on disk: a warm start
// finds them there, a cold one (MESA_SHADER_CACHE_DISABLE=true) compiles
// them all, as on the first start after an install.
#include <benchmark/benchmark.h>
#include <spawn.h>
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
#include "platform/sdl_backend.h"
#include "shell/winmain.h"
#include "startup.h"

extern char** environ;

namespace {

std::int64_t Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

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
    return Now(CLOCK_BOOTTIME) / 1e9 - startTicks / hz;
}

class StartupBackend : public SdlBackend {
  public:
    StartupBackend(int fd, bool headless) : SdlBackend(Options().offscreen(headless)), fd(fd) {}

    // A player would read the box and close it: it closes at once here, and
    // the time spent in the call is taken off all the same.
    bool showMessageBox(const char*, const char*) override {
        const std::int64_t start = Now(CLOCK_MONOTONIC);
        boxNs += Now(CLOCK_MONOTONIC) - start;
        boxClosed = performanceCounter();
        return true;
    }

    bool swapBuffers(WindowRecord& window) override {
        const bool swapped = SdlBackend::swapBuffers(window);
        const std::int64_t now = Now(CLOCK_MONOTONIC);
        const double sinceProc = SinceProcStart();
        // The frame's slot began when its wait ended (lastFrameTime); the wait
        // began when the welcome box closed.
        const double waited = static_cast<double>(lastFrameTime - boxClosed) /
                              static_cast<double>(performanceFrequency());
        char report[160];
        int n = std::snprintf(report, sizeof report, "%d %lld %lld %.9f %.9f\n", swapped ? 1 : 0,
                              static_cast<long long>(now), static_cast<long long>(boxNs), waited,
                              sinceProc);
        if (write(fd, report, static_cast<size_t>(n)) != n) _exit(3);
        _exit(0);  // the first swap is where start-up ends
    }

  private:
    int fd;
    std::int64_t boxNs = 0;
    std::int64_t boxClosed = 0;
};

struct Start {
    double seconds = 0;    // spawn to first swap, box excluded
    double box = 0;        // time the boxes were open
    double waited = 0;     // the first frame's wait for its slot (inside seconds)
    double sinceProc = 0;  // /proc start to first swap, box excluded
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
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "no pipe";
        return false;
    }
    char self[4096];
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        error = "cannot find this program";
        return false;
    }
    self[len] = '\0';
    std::string fdText = std::to_string(pipeFds[1]);
    char* argv[] = {self, const_cast<char*>("--startup-child"), const_cast<char*>(fdText.c_str()),
                    const_cast<char*>(surface == Surface::Window ? "window" : "offscreen"),
                    nullptr};
    std::vector<std::string> environment = ChildEnvironment(coldCache);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    pid_t pid = 0;
    const std::int64_t spawned = Now(CLOCK_MONOTONIC);
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) != 0) {
        error = "cannot start the child";
        return false;
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    int swapped = 0;
    long long swapNs = 0, boxNs = 0;
    if (std::sscanf(text.c_str(), "%d %lld %lld %lf %lf", &swapped, &swapNs, &boxNs, &out.waited,
                    &out.sinceProc) != 5 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the child did not reach its first frame";
        return false;
    }
    if (!swapped) {
        error = "the first frame had no context to swap";
        return false;
    }
    out.box = boxNs / 1e9;
    out.seconds = (swapNs - spawned - boxNs) / 1e9;
    out.sinceProc -= out.box;
    return true;
}

void Startup(benchmark::State& state, Surface surface, bool coldCache, double target) {
    if (surface == Surface::Window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench starts an X server for these");
        return;
    }
    CloseBenchWindow();  // the display and the processors to the child alone
    Start start;
    double waited = 0, sinceProc = 0, box = 0;
    for (auto _ : state) {
        std::string error;
        if (!StartOnce(surface, coldCache, start, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(start.seconds);
        waited += start.waited;
        sinceProc += start.sinceProc;
        box += start.box;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["target_s"] = target;
    state.counters["first_wait_s"] = waited / n;
    state.counters["from_proc_s"] = sinceProc / n;
    state.counters["box_s"] = box / n;
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    state.SetLabel(std::string("median of 9; audio driver ") + (audio ? audio : "default") + ", " +
                   Threads());
}

}  // namespace

int StartupChild(int reportFd, const char* surface) {
    StartupBackend backend(reportFd, std::strcmp(surface, "window") != 0);
    installBackend(&backend);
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
