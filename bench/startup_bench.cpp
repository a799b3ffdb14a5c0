// Start-up: from the spawn of a process that starts the game to the swap of
// its first frame, and where that time goes.
//
// The benchmark spawns this program again as a child that runs the game's
// start path: WinMain, with the game's SDL backend and the sound device the
// figure asks for, in a real X window (the X server in DISPLAY) or on the
// offscreen driver, on one processor. The figure holds all the game does
// before its first frame is shown: the exec and the loading of its libraries,
// SDL, the sound device, the GL library with Mesa's renderer, the window and
// its GL context, InitScene's lists and textures, the sounds' files, the
// first frame's wait for its slot, its draws (where the renderer compiles
// the shaders each new kind of drawing needs) and its swap. The benchmark's
// backend shows no message box: the welcome box returns at once, as if closed
// the moment it opened, so no reading time is in the figure or taken out of
// it.
//
// The child marks the moments its backend is called at (the display opened,
// the pixel format set, the context made, the window shown, the sounds read,
// the box, the swap), the time its own thread spends in SDL's audio calls,
// the first frame's display lists, and the shaders the renderer compiles (it
// counts the modules llvmpipe makes with LLVM, by their kind: vertex,
// fragment, triangle set-up). The phases are the spans between the marks,
// so they add up to the whole.
//
// Mesa keeps the renderer's compiled shaders in a cache on disk: a warm start
// finds them there, a cold one (MESA_SHADER_CACHE_DISABLE=true) compiles
// them all, as on the first start after an install. Each figure is the median
// of nine starts, and so is each phase.
#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_window.h"
#include "child.h"
#include "geometry/sphere.h"
#include "objects/ball.h"
#include "objects/club.h"
#include "platform/sdl_backend.h"
#include "shell/frame_clock.h"
#include "shell/scene.h"
#include "shell/winmain.h"
#include "startup.h"
#include "summary.h"

extern char** environ;

namespace {

// The shaders llvmpipe has compiled so far, by kind.
struct Compiles {
    int vertex = 0, fragment = 0, setup = 0, other = 0;
};
Compiles compiles;

// Where the child is on its start path: its marks, in CLOCK_MONOTONIC seconds.
struct Timeline {
    pthread_t mainThread{};
    double audio = 0;   // the start path's time in SDL's audio calls so far
    double window = 0;  // and in making the SDL window
    struct Mark {
        std::string name;
        double at, audio, window;
        Compiles compiles;
    };
    std::vector<Mark> marks;
    bool inFirstFrame = false;
    struct List {
        unsigned list;
        double seconds;
        Compiles before, after;
    };
    std::vector<List> lists;  // the first frame's glCallList, in order
} timeline;

void Mark(const char* name) {
    timeline.marks.push_back(
        {name, Seconds(CLOCK_MONOTONIC), timeline.audio, timeline.window, compiles});
}

// Times a call into the total, when the start path makes it.
template <typename Call>
auto Timed(double& total, Call call) {
    if (!pthread_equal(pthread_self(), timeline.mainThread)) return call();
    const double start = Seconds(CLOCK_MONOTONIC);
    auto result = call();
    total += Seconds(CLOCK_MONOTONIC) - start;
    return result;
}

}  // namespace

// The game's calls of these, linked with --wrap (bench/CMakeLists.txt), come
// here first.
extern "C" {
int __real_SDL_InitSubSystem(Uint32 flags);
void __real_SDL_QuitSubSystem(Uint32 flags);
int __real_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunk);
SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
void __real_glCallList(GLuint list);

int __wrap_SDL_InitSubSystem(Uint32 flags) {
    if (!(flags & SDL_INIT_AUDIO)) return __real_SDL_InitSubSystem(flags);
    return Timed(timeline.audio, [&] { return __real_SDL_InitSubSystem(flags); });
}
void __wrap_SDL_QuitSubSystem(Uint32 flags) {
    if (!(flags & SDL_INIT_AUDIO)) return __real_SDL_QuitSubSystem(flags);
    Timed(timeline.audio, [&] {
        __real_SDL_QuitSubSystem(flags);
        return 0;
    });
}
int __wrap_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunk) {
    return Timed(timeline.audio,
                 [&] { return __real_Mix_OpenAudio(frequency, format, channels, chunk); });
}
SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Timed(timeline.window,
                 [&] { return __real_SDL_CreateWindow(title, x, y, w, h, flags); });
}
void __wrap_glCallList(GLuint list) {
    if (!timeline.inFirstFrame) return __real_glCallList(list);
    const Compiles before = compiles;
    const double start = Seconds(CLOCK_MONOTONIC);
    __real_glCallList(list);
    timeline.lists.push_back({list, Seconds(CLOCK_MONOTONIC) - start, before, compiles});
}

// llvmpipe names each module it compiles for its kind; exported from this
// program (bench/CMakeLists.txt), so the renderer's call comes here first.
void* LLVMModuleCreateWithNameInContext(const char* name, void* context) {
    using Create = void* (*)(const char*, void*);
    static Create real = [] {
        auto found =
            reinterpret_cast<Create>(dlsym(RTLD_NEXT, "LLVMModuleCreateWithNameInContext"));
        if (!found)
            if (void* llvm = dlopen("libLLVM-15.so.1", RTLD_LAZY | RTLD_NOLOAD))
                found = reinterpret_cast<Create>(dlsym(llvm, "LLVMModuleCreateWithNameInContext"));
        return found;
    }();
    if (std::strncmp(name, "draw_llvm_vs", 12) == 0)
        ++compiles.vertex;
    else if (std::strncmp(name, "fs", 2) == 0)
        ++compiles.fragment;
    else if (std::strncmp(name, "setup", 5) == 0)
        ++compiles.setup;
    else
        ++compiles.other;
    return real ? real(name, context) : nullptr;
}
}

namespace {

// The child's backend: the game's, with marks at its calls, no boxes, and an
// end at the first swap, where it writes its timeline up the pipe. Each of the
// layer's interfaces is passed on to the SDL backend's own.
class StartupBackend : public WindowSystem,
                       public MessageBoxes,
                       public GlDevice,
                       public SoundDevice {
  public:
    StartupBackend(int fd, bool headless, bool silent)
        : sdl(SdlBackend::Options().offscreen(headless).silent(silent)),
          real(sdl.interfaces()),
          fd(fd) {}

    Backend interfaces() { return {this, this, this, real.clock, this}; }

    bool openDisplay() override {
        Mark("sdl");
        const bool opened = real.windows->openDisplay();
        Mark("display opened");
        return opened;
    }
    bool setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) override {
        Mark("pixel format");
        const bool set = real.gl->setPixelFormat(window, format);
        Mark("pixel format set");
        return set;
    }
    bool showWindow(WindowRecord& window) override {
        const bool shown = real.windows->showWindow(window);
        Mark("window shown");
        return shown;
    }
    void load(const char* fileName) override {
        if (!soundsStarted) Mark("sounds");
        soundsStarted = true;
        real.sound->load(fileName);
    }
    // Not shown: it returns at once. The first frame waits from here.
    bool showMessageBox(const char*, const char*) override {
        if (!boxSeen) Mark("box returned");
        boxSeen = true;
        timeline.inFirstFrame = true;
        return true;
    }

    bool swapBuffers(WindowRecord& window) override {
        // The frame was let go at lastFrameTime, a reading of the counter.
        const double frequency = static_cast<double>(real.clock->performanceFrequency());
        const double released =
            Seconds(CLOCK_MONOTONIC) -
            static_cast<double>(real.clock->performanceCounter() - lastFrameTime) / frequency;
        timeline.marks.push_back(
            {"released", released, timeline.audio, timeline.window, compilesAtRelease()});
        timeline.inFirstFrame = false;
        Mark("swap");
        const bool swapped = real.gl->swapBuffers(window);
        Mark("swapped");
        Report(swapped);
        _exit(0);  // the first swap is where start-up ends
    }

    // The rest passed on as it is.
    bool createWindow(WindowRecord& w) override { return real.windows->createWindow(w); }
    void clientSize(const WindowRecord& w, int& width, int& height) override {
        real.windows->clientSize(w, width, height);
    }
    bool nextEvent(Event& event, bool pump) override {
        return real.windows->nextEvent(event, pump);
    }
    void eraseBackground(WindowRecord& w) override { real.windows->eraseBackground(w); }
    void setCapture(bool captured) override { real.windows->setCapture(captured); }
    bool keyHeld(unsigned key) override { return real.windows->keyHeld(key); }
    int choosePixelFormat(const PixelFormatDescriptor& f) override {
        return real.gl->choosePixelFormat(f);
    }
    GlContext createContext(WindowRecord& w) override { return real.gl->createContext(w); }
    bool makeCurrent(WindowRecord* w, GlContext c) override { return real.gl->makeCurrent(w, c); }
    bool deleteContext(GlContext c) override { return real.gl->deleteContext(c); }
    void play(const char* fileName) override { real.sound->play(fileName); }

  private:
    // What had compiled when the frame was let go: all the frame's lists
    // compiled after it, and nothing else does before its draws.
    Compiles compilesAtRelease() const {
        return timeline.lists.empty() ? compiles : timeline.lists.front().before;
    }

    void Report(bool swapped) {
        std::ostringstream out;
        out << "swapped " << (swapped ? 1 : 0) << "\n";
        out.precision(9);
        for (const auto& m : timeline.marks)
            out << "mark " << m.at << " " << m.audio << " " << m.window << " " << m.compiles.vertex
                << " " << m.compiles.fragment << " " << m.compiles.setup << " " << m.name << "\n";
        for (const auto& l : timeline.lists)
            out << "list " << l.seconds << " " << l.after.vertex - l.before.vertex << " "
                << l.after.fragment - l.before.fragment << " " << l.after.setup - l.before.setup
                << " " << ListName(l.list) << "\n";
        const std::string text = out.str();
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    }

    static const char* ListName(unsigned list) {
        if (list == sceneSphere->displayList) return "moon";
        if (list == ball.displayList) return "ball";
        if (list == club.displayList) return "club";
        return "scenery";
    }

    SdlBackend sdl;
    const Backend real;  // the SDL backend's own
    int fd;
    bool soundsStarted = false;
    bool boxSeen = false;
};

// One start's phases, in seconds, with the shaders each compiled.
struct Phase {
    std::string name;
    double seconds = 0;
    Compiles compiles;
};

struct Start {
    double seconds = 0;  // spawn to first swap
    std::vector<Phase> phases;
};

// The phases between the marks, the audio calls taken out of each into the
// sound device's, and the first frame's draws split by its lists.
bool Phases(const std::string& report, double spawned, Start& out, std::string& error) {
    std::istringstream in(report);
    std::string kind;
    int swapped = 0;
    struct Read {
        double at, audio, window;
        Compiles c;
        std::string name;
    };
    std::vector<Read> marks;
    std::vector<Phase> lists;
    while (in >> kind) {
        if (kind == "swapped") {
            in >> swapped;
        } else if (kind == "mark") {
            Read r{};
            in >> r.at >> r.audio >> r.window >> r.c.vertex >> r.c.fragment >> r.c.setup;
            std::getline(in, r.name);
            r.name.erase(0, 1);
            marks.push_back(r);
        } else if (kind == "list") {
            Phase p;
            in >> p.seconds >> p.compiles.vertex >> p.compiles.fragment >> p.compiles.setup;
            std::getline(in, p.name);
            p.name.erase(0, 1);
            lists.push_back(p);
        } else {
            std::getline(in, kind);
        }
    }
    if (!swapped || marks.size() < 2 || marks.back().name != "swapped") {
        error =
            swapped ? "the child's timeline is short" : "the first frame had no context to swap";
        return false;
    }
    // Each span is named for what happens in it.
    const std::map<std::string, std::string> spanOf = {
        {"start", "game start"},
        {"sdl", "SDL"},
        {"display opened", "GL library and renderer"},
        {"pixel format", "GL library and renderer"},
        {"pixel format set", "window and GL context"},
        {"window shown", "lists and textures"},
        {"sounds", "sounds' files"},
        {"box returned", "first frame's wait"},
        {"released", "first frame's draws"},
        {"swap", "swap"},
    };
    // In the order they come in; the first frame's lists inside its draws.
    out.phases.clear();
    for (const char* name :
         {"to main", "game start", "SDL", "sound device", "GL library and renderer",
          "window and GL context", "lists and textures", "sounds' files", "first frame's wait",
          "first frame's draws", "swap"})
        out.phases.push_back({name, 0, Compiles()});
    const auto add = [&out](const std::string& name, double seconds, const Compiles& c) {
        for (Phase& p : out.phases)
            if (p.name == name) {
                p.seconds += seconds;
                p.compiles.vertex += c.vertex;
                p.compiles.fragment += c.fragment;
                p.compiles.setup += c.setup;
                return;
            }
        out.phases.push_back({name, seconds, c});
    };
    add("to main", marks.front().at - spawned, Compiles());
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        const Read &a = marks[i], &b = marks[i + 1];
        const auto span = spanOf.find(a.name);
        const std::string name = span == spanOf.end() ? a.name : span->second;
        const Compiles c{b.c.vertex - a.c.vertex, b.c.fragment - a.c.fragment,
                         b.c.setup - a.c.setup, 0};
        const double audio = b.audio - a.audio, window = b.window - a.window;
        add(name, b.at - a.at - audio - window, c);
        add("sound device", audio, Compiles());
        add("window and GL context", window, Compiles());
    }
    // The draws by list, and what is left of them: the meter, the state, the clear.
    Phase rest = out.phases[9];
    for (const Phase& l : lists) {
        add("  " + l.name, l.seconds, l.compiles);
        rest.seconds -= l.seconds;
        rest.compiles.vertex -= l.compiles.vertex;
        rest.compiles.fragment -= l.compiles.fragment;
        rest.compiles.setup -= l.compiles.setup;
    }
    if (!lists.empty()) add("  the meter and the rest", rest.seconds, rest.compiles);
    out.seconds = marks.back().at - spawned;
    return true;
}

// The child's environment: this one's, with the video driver left to the
// child's backend, the shader cache and the sound device as asked.
enum class Sound { dummy, noCard, pulse };

std::vector<std::string> ChildEnvironment(bool coldCache, Sound sound) {
    std::vector<std::string> out;
    const char* pulse = std::getenv("GRAVEMOOR_BENCH_PULSE_SERVER");
    const auto chosen = [](const std::string& entry) {
        for (const char* name : {"SDL_VIDEODRIVER=", "MESA_SHADER_CACHE_DISABLE=",
                                 "SDL_AUDIODRIVER=", "PULSE_SERVER="})
            if (entry.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!chosen(*e)) out.push_back(*e);
    if (coldCache) out.push_back("MESA_SHADER_CACHE_DISABLE=true");
    if (sound == Sound::dummy) out.push_back("SDL_AUDIODRIVER=dummy");
    if (sound == Sound::pulse && pulse) out.push_back(std::string("PULSE_SERVER=") + pulse);
    // No card and no server: SDL's default, which ends in ALSA finding nothing.
    if (sound == Sound::noCard) out.push_back("PULSE_SERVER=unix:/nonexistent");
    return out;
}

// The first processor this process may run on, for the child alone.
bool OneProcessor(cpu_set_t& one, cpu_set_t& all) {
    if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            return true;
        }
    return false;
}

bool StartOnce(const char* what, bool coldCache, Sound sound, Start& out, std::string& error) {
    char self[4096];
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        error = "cannot find this program";
        return false;
    }
    self[len] = '\0';
    const std::vector<std::string> environment = ChildEnvironment(coldCache, sound);
    cpu_set_t one, all;
    // The child inherits the processor it is given; this one waits meanwhile.
    const bool pinned = OneProcessor(one, all) && sched_setaffinity(0, sizeof one, &one) == 0;
    ChildRun run;
    const bool ran = RunChild({self, "--startup-child", what}, &environment, run, error);
    if (pinned) sched_setaffinity(0, sizeof all, &all);
    if (!ran) return false;
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        error = "the child did not reach its first frame";
        return false;
    }
    return Phases(run.output, run.started, out, error);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : Percentile(v, 50);
}

// "name 12.3 ms (2 vertex, 1 fragment, 1 set-up shaders)", the medians of
// the starts, and the longest too where some starts took much longer.
std::string Medians(const std::vector<Start>& starts, const std::string& name) {
    std::vector<double> seconds, vertex, fragment, setup;
    for (const Start& s : starts)
        for (const Phase& p : s.phases)
            if (p.name == name) {
                seconds.push_back(p.seconds);
                vertex.push_back(p.compiles.vertex);
                fragment.push_back(p.compiles.fragment);
                setup.push_back(p.compiles.setup);
            }
    const double median = Median(seconds);
    const double longest = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    char text[160];
    int n = std::snprintf(text, sizeof text, "%s %.1f ms",
                          name.c_str() + name.find_first_not_of(' '), median * 1e3);
    if (longest > median + 0.02)
        n += std::snprintf(text + n, sizeof text - n, " (up to %.1f ms)", longest * 1e3);
    const int v = static_cast<int>(Median(vertex)), f = static_cast<int>(Median(fragment)),
              t = static_cast<int>(Median(setup));
    if (v + f + t > 0)
        std::snprintf(text + n, sizeof text - n, " [%d vertex, %d fragment, %d set-up shaders]", v,
                      f, t);
    return text;
}

// The phases in order, the first frame's lists after its draws.
std::string Breakdown(const std::vector<Start>& starts) {
    std::vector<std::string> names, lists;
    for (const Start& s : starts)
        for (const Phase& p : s.phases) {
            std::vector<std::string>& to = p.name[0] == ' ' ? lists : names;
            if (std::find(to.begin(), to.end(), p.name) == to.end()) to.push_back(p.name);
        }
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += Medians(starts, name);
        if (name != "first frame's draws" || lists.empty()) continue;
        text += " (";
        for (std::size_t i = 0; i < lists.size(); ++i)
            text += (i ? "; " : "") + Medians(starts, lists[i]);
        text += ")";
    }
    return text;
}

void Startup(benchmark::State& state, const char* what, bool coldCache, Sound sound,
             double target) {
    if (std::strcmp(what, "offscreen") != 0 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: scripts/bench starts an X server for these");
        return;
    }
    if (sound == Sound::pulse && !std::getenv("GRAVEMOOR_BENCH_PULSE_SERVER")) {
        state.SkipWithError(
            "no sound server: scripts/bench starts one of its own (GRAVEMOOR_BENCH_PULSE_SERVER)");
        return;
    }
    CloseBenchWindow();  // the display and the processors to the child alone
    std::vector<Start> starts;
    std::vector<double> totals;
    for (auto _ : state) {
        Start start;
        std::string error;
        if (!StartOnce(what, coldCache, sound, start, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(start.seconds);
        starts.push_back(start);
        totals.push_back(start.seconds);
    }
    state.counters["measured_s"] = Median(totals);
    if (target > 0) state.counters["target_s"] = target;
    const char* sounds[] = {"SDL's dummy audio", "no sound card", "a PulseAudio server"};
    state.SetLabel(std::string("median of ") + std::to_string(starts.size()) + ", one processor, " +
                   sounds[static_cast<int>(sound)] + ", " + Threads() + ": " + Breakdown(starts));
}

}  // namespace

int StartupChild(const char* what) {
    const double atMain = Seconds(CLOCK_MONOTONIC);
    timeline.mainThread = pthread_self();
    timeline.marks.push_back({"start", atMain, 0, 0, compiles});
    // The report goes up the pipe on standard output, alone: whatever the
    // game prints goes to standard error.
    const int reportFd = dup(STDOUT_FILENO);
    if (reportFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 5;
    const bool empty = std::strcmp(what, "empty") == 0;
    StartupBackend backend(reportFd, std::strcmp(what, "offscreen") == 0, empty);
    InstallBackend(backend.interfaces());
    if (empty) {
        // The floor's own start: its window, then its frames as the game's go.
        if (!OpenEmptyGameWindow(400, 400)) return 4;
        Mark("box returned");
        timeline.inFirstFrame = true;
        FirstFrameDue();
        for (;;) {
            WaitForFrame(30);
            EmptyFrame();
        }
    }
    char noCommandLine[] = "";
    WinMain(nullptr, nullptr, noCommandLine, 0);
    return 4;  // the game ended without a frame
}

// Nine starts each.
#define GRAVEMOOR_STARTUP(name, ...)              \
    BENCHMARK_CAPTURE(Startup, name, __VA_ARGS__) \
        ->Name("Startup/" name)                   \
        ->UseManualTime()                         \
        ->Iterations(9)                           \
        ->Unit(benchmark::kMillisecond)

GRAVEMOOR_STARTUP("window/cold_cache/no_sound_card", "window", true, Sound::noCard, 0.25);
GRAVEMOOR_STARTUP("window/cold_cache/pulseaudio", "window", true, Sound::pulse, 0.25);
GRAVEMOOR_STARTUP("window/warm_cache/no_sound_card", "window", false, Sound::noCard, 0.15);
GRAVEMOOR_STARTUP("window/warm_cache/pulseaudio", "window", false, Sound::pulse, 0.15);
GRAVEMOOR_STARTUP("window/cold_cache/dummy_audio", "window", true, Sound::dummy, 0);
GRAVEMOOR_STARTUP("offscreen/warm_cache/dummy_audio", "offscreen", false, Sound::dummy, 0.3);
// The floor: the empty window's own cold start (its window and first frame; no sound).
GRAVEMOOR_STARTUP("empty_window/cold_cache", "empty", true, Sound::dummy, 0);
