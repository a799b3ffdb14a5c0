#include "platform/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/notices.h"
#include "platform/shader_cache.h"
#include "platform/x11_watch.h"

namespace {

// How long the X server has to answer the game's first connection.
constexpr int reachSeconds = 5;

// Why SDL found no display: no DISPLAY, no descriptor left to reach it with,
// or a server that does not answer.
std::string WhyNoDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            return "DISPLAY is not set: the game needs an X server, which a Wayland desktop "
                   "gives through Xwayland (its message boxes and window frame are X11's)";
        return "DISPLAY is not set: the game draws on an X display";
    }
    // Reaching an X server takes a few descriptors (the socket, the libraries'
    // own): too few left is the reason, not the server.
    int probes[8], opened = 0, error = 0;
    for (int& fd : probes) {
        fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            break;
        }
        ++opened;
    }
    for (int i = 0; i < opened; ++i) close(probes[i]);
    if (error == EMFILE) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        return "no file descriptor is free to reach the X server of DISPLAY=" +
               std::string(display) + " (at most " + std::to_string(limit.rlim_cur) +
               " open files)";
    }
    return "the X server of DISPLAY=" + std::string(display) + " cannot be reached";
}

}  // namespace

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}
SdlBackend::SdlBackend(Options options)
    : video(options.headless, options.audio ? &audio : nullptr), gl(video, options.headless) {}

SdlBackend::~SdlBackend() {
    // A window another program destroyed would be destroyed again by SDL's
    // end, once SDL has put Xlib's fatal error handler back: the process is
    // ending, so SDL is left as it is. So it is when a sound server holds
    // SDL's audio thread.
    const bool windowGone = video.watch().windowGone();
    const bool soundEnded = audio.close();
    if (windowGone || !soundEnded) video.leaveSdlAsItIs();
}

Backend SdlBackend::interfaces() {
    return {&video, &video, &gl, &clock, &audio};
}

bool SdlVideo::openDisplay() {
    if (sdl.up) return true;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Wayland itself has no boxes but zenity's and no window frame without a
    // libdecor plugin: where an X server runs beside it (Xwayland), the game
    // takes that, as SDL does by default.
    // With no X server SDL is not let try Wayland at all (on a compositor
    // with no seat its driver crashes in SDL_Init): the game says what it needs.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    if (!headless && asked && std::strcmp(asked, "wayland") == 0 && x && *x)
        TellPlayer(std::string("SDL_VIDEODRIVER=wayland asks for Wayland itself, but the game's "
                               "message boxes and window frame are X11's: it runs on the X "
                               "server of DISPLAY=") +
                   x + " instead");
    if (!headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    // Closing the window is a close request for the game, not a quit of SDL's own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Capture is taken only when the game asks for it (left button), as in Win32.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Signals are the layer's (EndOnSignals), not a quit event of SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A DirectColor visual comes with a colormap of its own, and a window
    // manager that does not composite draws the window's frame black with it.
    SDL_SetHint("SDL_VIDEO_X11_NODIRECTCOLOR", "1");
    KeepShaderCacheSafe();
    // With no session bus, libdbus would start one for SDL (dbus-launch
    // --autolaunch) that outlives the game. With none named there is none
    // to talk to: SDL asks the session bus only to hold off the screen saver
    // (which it also does through X itself), for the IBus and Fcitx input
    // methods (the game takes no text), and whether the desktop portal gives
    // its audio thread realtime priority (rtkit, on the system bus, is asked
    // instead, where it is needed).
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // SDL would wait for ever on an X server that never answers.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string silent;
    if (!headless && x && *x && (!driver || !*driver || std::strcmp(driver, "x11") == 0) &&
        !ReachXServer(reachSeconds, silent)) {
        PlatformFailed(silent);
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // No X server to be had: why, rather than SDL's "x11 not available".
        if (!headless)
            PlatformFailed(WhyNoDisplay());
        else
            PlatformFailed(std::string("the window system did not start: ") + SDL_GetError());
        return false;
    }
    sdl.up = true;
    driver = SDL_GetCurrentVideoDriver();
    if (!headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL falls back to these silently; a game with no visible window is no game.
        PlatformFailed(WhyNoDisplay());
        return false;
    }
    SDL_StopTextInput();  // no character messages, and no text-input events to skip
    x11.open();
    // Off this thread: the window and the welcome box never wait on a sound server.
    if (sound) sound->open();
    return true;
}
