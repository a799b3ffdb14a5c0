#include "platform/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/shader_cache.h"
#include "platform/x11.h"

namespace {

// How long the X server has to answer the game's first connection.
constexpr int reachSeconds = 5;

// Why SDL found no display: no DISPLAY, no descriptor left to reach it with,
// or a server that does not answer.
std::string WhyNoDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "DISPLAY is not set: the game draws on an X display";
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

SdlBackend::Session::~Session() {
    if (up) SDL_Quit();
}

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}
SdlBackend::SdlBackend(Options o) : options(o) {}
SdlBackend::~SdlBackend() {
    // A window another program destroyed would be destroyed again by SDL's
    // end, once SDL has put Xlib's fatal error handler back: the process is
    // ending, so SDL is left as it is.
    if (video.watch().windowGone()) sdl.up = false;
}

bool SdlBackend::openDisplay() {
    if (sdl.up) return true;
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Wayland itself has no boxes but zenity's and no window frame without a
    // libdecor plugin: where an X server runs beside it (Xwayland), the game
    // takes that, as SDL does by default.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    if (!options.headless && asked && std::strcmp(asked, "wayland") == 0 && x && *x) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        TellPlayer(std::string("SDL_VIDEODRIVER=wayland asks for Wayland itself, but the game's "
                               "message boxes and window frame are X11's: it runs on the X "
                               "server of DISPLAY=") +
                   x + " instead");
    }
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
    // --autolaunch) that outlives the game. SDL only asks the bus to hold
    // off the screen saver, which it also does through X itself, and for
    // input methods, which the game switches off.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // SDL would wait for ever on an X server that never answers.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string silent;
    if (!options.headless && x && *x && (!driver || !*driver || std::strcmp(driver, "x11") == 0) &&
        !ReachXServer(reachSeconds, silent)) {
        PlatformFailed(silent);
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        PlatformFailed(std::string("the window system did not start: ") + SDL_GetError());
        return false;
    }
    sdl.up = true;
    driver = SDL_GetCurrentVideoDriver();
    if (!options.headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL falls back to these silently; a game with no visible window is no game.
        PlatformFailed(WhyNoDisplay());
        return false;
    }
    if (driver && std::strcmp(driver, "wayland") == 0)
        TellPlayer(
            "no X server (DISPLAY is not set): on Wayland itself the message boxes need "
            "zenity and the window's frame a libdecor plugin; without zenity the boxes' "
            "words come here");
    SDL_StopTextInput();  // no character messages, and no text-input events to skip
    video.start();
    if (options.audio) audio.open();
    return true;
}

bool SdlBackend::createWindow(WindowRecord& window) {
    video.adopt(window);
    return true;
}

bool SdlBackend::showWindow(WindowRecord& window) {
    return video.show(window);
}

void SdlBackend::clientSize(const WindowRecord& window, int& width, int& height) {
    video.clientSize(window, width, height);
}

bool SdlBackend::nextMessage(Message& message, bool pump) {
    if (!sdl.up) return false;
    if (pump)
        for (const Message& heard : video.pumpEvents()) input.post(heard);
    return input.next(message);
}

void SdlBackend::eraseBackground(WindowRecord&) {
    video.watch().erase();
}

void SdlBackend::setCapture(bool on) {
    input.setCapture(on);
}

int SdlBackend::choosePixelFormat(const PixelFormatDescriptor& format) {
    return gl.choosePixelFormat(format);
}

bool SdlBackend::setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) {
    return gl.setPixelFormat(window, format);
}

GlContext SdlBackend::createGlContext(WindowRecord& window) {
    return gl.createContext(window);
}

bool SdlBackend::makeGlCurrent(WindowRecord* window, GlContext context) {
    return sdl.up && gl.makeCurrent(window, context);
}

bool SdlBackend::deleteGlContext(GlContext context) {
    return gl.deleteContext(context);
}

bool SdlBackend::swapBuffers(WindowRecord& window) {
    return gl.swap(window);
}

void SdlBackend::playSound(const char* fileName) {
    audio.play(fileName);
}

void SdlBackend::loadSound(const char* fileName) {
    audio.load(fileName);
}
