#include "platform/video.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/notices.h"
#include "platform/x11_errors.h"
#include "platform/x11_property.h"

namespace {

// The longest the keyboard is held for the game window after a box: past
// weston's second and its close animation, short of a window manager's
// key bindings being kept from the player for long.
constexpr Uint32 keyboardHoldMs = 3000;

Window FocusOf(Display* display) {
    Window focus = None;
    int revert = RevertToNone;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Whether a window is a program's own as a window manager manages it
// (WM_STATE), not the manager's frame, which holds the focus for a moment as
// the box in it goes.
bool ManagedClient(Display* display, Window window) {
    const Atom state = XInternAtom(display, "WM_STATE", False);
    XErrorCatch gone;  // it may go at any time
    const bool managed = !WindowProperty32(display, window, state, state, 1).empty();
    return gone.finish(nullptr, display).empty() && managed;
}

// Off X11, SDL's own call, which takes one size.
void SetLargestIcon(SDL_Window* window, const IconImage* images, int count) {
    const IconImage* largest = &images[0];
    for (int i = 1; i < count; ++i)
        if (images[i].size > largest->size) largest = &images[i];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(largest->argb), largest->size, largest->size, 32,
        largest->size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// How long the frame's size is waited for: before the window maps, from a
// window manager that says it does tell then, and after.
constexpr Uint32 frameAskedMs = 500;
constexpr Uint32 frameMappedMs = 1000;

bool Supports(Display* display, const char* what) {
    const long wanted = static_cast<long>(XInternAtom(display, what, False));
    const std::vector<long> supported =
        WindowProperty32(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

// The frame a window manager puts round the window, as _NET_FRAME_EXTENTS
// says it (left, right, top, bottom), waited for up to `ms`.
bool FrameExtents(Display* display, Window window, Uint32 ms, long extents[4]) {
    const Atom atom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        const std::vector<long> got = WindowProperty32(display, window, atom, XA_CARDINAL, 4);
        if (got.size() == 4) {
            std::copy(got.begin(), got.end(), extents);
            return true;
        }
        if (SDL_GetTicks() - start >= ms) return false;
        SDL_Delay(5);
    }
}

}  // namespace

SdlVideo::Session::~Session() {
    if (up) SDL_Quit();
}

SdlVideo::SdlVideo(bool headless, SdlAudio* sound) : headless(headless), sound(sound) {}

SDL_Window* SdlVideo::sdlWindow(const WindowRecord& window) {
    return window.native ? window.native->sdl : nullptr;
}

int SdlVideo::scaled(int size) const {
    return static_cast<int>(std::lround(size * scale));
}

bool SdlVideo::realise(WindowRecord& window) {
    if (window.native) return true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (window.style & WS_OVERLAPPEDWINDOW) flags |= SDL_WINDOW_RESIZABLE;
    // As the desktop scales a program that does not know of scales: all of it
    // larger, the viewport at the real pixels; where it opens, whole on the screen.
    if (x11.display()) scale = x11.desktopScale(window.x + window.width, window.y + window.height);
    const int x = scaled(window.x), y = scaled(window.y);
    const int width = cap.width(scaled(window.width)), height = cap.height(scaled(window.height));
    // SDL loads and tries the GL as it makes a GL window.
    XErrorCatch catchGl;
    SDL_Window* w = SDL_CreateWindow(window.caption.c_str(), x, y, width, height, flags);
    glFailure = catchGl.finish(w);
    if (!w) {
        // A GL that cannot be had must not cost the window: the game says so in a box.
        if (glFailure.empty()) glFailure = SDL_GetError();
        w = SDL_CreateWindow(window.caption.c_str(), x, y, width, height,
                             flags & ~SDL_WINDOW_OPENGL);
    }
    if (!w) {
        PlatformFailed(std::string("cannot create the window: ") + SDL_GetError());
        return false;
    }
    cap.hold(w);
    x11.watch(w);
    if (window.iconCount > 0) {
        if (x11.gameWindow())
            x11.setIcon(window.icons, window.iconCount);
        else
            SetLargestIcon(w, window.icons, window.iconCount);
    }
    natives.push_back(std::make_unique<NativeWindow>(NativeWindow{w}));
    window.native = natives.back().get();
    return true;
}

bool SdlVideo::showWindow(WindowRecord& window) {
    if (!realise(window)) return false;
    SDL_Window* w = sdlWindow(window);
    // The requested size is the outer size: where a window manager frames the
    // window, the client area gives way to the frame. Asked for before the
    // window maps where the manager can say it then, so that the window shows
    // at its size; else read once it is framed.
    const int outerWidth = cap.width(scaled(window.width)),
              outerHeight = cap.height(scaled(window.height));
    Display* display = x11.display();
    const Window x11Window = x11.gameWindow();
    long frame[4] = {0, 0, 0, 0};
    bool framed = false;
    const auto fit = [&] {
        const int width = outerWidth - static_cast<int>(frame[0] + frame[1]);
        const int height = outerHeight - static_cast<int>(frame[2] + frame[3]);
        if (width > 0 && height > 0) SDL_SetWindowSize(w, width, height);
    };
    if (display && x11Window && x11.windowManaged() &&
        Supports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        SendToRoot(display, x11Window, "_NET_REQUEST_FRAME_EXTENTS");
        framed = FrameExtents(display, x11Window, frameAskedMs, frame);
        if (framed) fit();
    }
    if (window.style & WS_VISIBLE) SDL_ShowWindow(w);
    if (display && x11Window) {
        if (!framed && x11.windowManaged() &&
            FrameExtents(display, x11Window, frameMappedMs, frame))
            fit();
        return true;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 &&
        (top || left || bottom || right)) {
        frame[0] = left;
        frame[1] = right;
        frame[2] = top;
        frame[3] = bottom;
        fit();
    }
    return true;
}

void SdlVideo::monitor(int& x, int& y, int& width, int& height) const {
    SDL_Rect bounds{};
    SDL_Window* w = sdlGameWindow();
    const int index = w ? SDL_GetWindowDisplayIndex(w) : -1;
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) bounds = SDL_Rect{};
    x = bounds.x;
    y = bounds.y;
    width = bounds.w;
    height = bounds.h;
}

void SdlVideo::clientSize(const WindowRecord& window, int& width, int& height) {
    width = window.width;
    height = window.height;
    if (SDL_Window* w = sdlWindow(window)) SDL_GetWindowSize(w, &width, &height);
}

void SdlVideo::giveKeyboardBack() {
    Display* display = x11.display();
    const Window x11Window = x11.gameWindow();
    if (!display || !x11Window) return;
    // As a pager asks (2): taken without focus-stealing rules.
    SendToRoot(display, x11Window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
    // On SDL's own connection, which alone hears the keys while it holds them.
    Display* sdlDisplay = nullptr;
    unsigned long sdlWindow = 0;
    if (keyboardHeld || !X11Of(sdlGameWindow(), sdlDisplay, sdlWindow)) return;
    keyboardHeld = XGrabKeyboard(sdlDisplay, sdlWindow, False, GrabModeAsync, GrabModeAsync,
                                 CurrentTime) == GrabSuccess;
    keyboardHeldUntil = SDL_GetTicks() + keyboardHoldMs;
}

void SdlVideo::releaseKeyboard() {
    if (!keyboardHeld) return;
    keyboardHeld = false;
    Display* sdlDisplay = nullptr;
    unsigned long sdlWindow = 0;
    if (!X11Of(sdlGameWindow(), sdlDisplay, sdlWindow)) return;
    XUngrabKeyboard(sdlDisplay, CurrentTime);
    XFlush(sdlDisplay);
    // Unless the game window has the keyboard now, SDL hears no more of the
    // keys it has down: they are let go, as SDL lets them go when its window
    // loses the keyboard (an F1 that brought help would stay down, and help
    // never come again).
    if (FocusOf(sdlDisplay) != sdlWindow) SDL_ResetKeyboard();
}

// The keyboard held for the game window is let go once a window has the
// focus: the game's, or another program's the player went to meanwhile.
void SdlVideo::letKeyboardGoOnceFocused() {
    Display* sdlDisplay = nullptr;
    unsigned long sdlWindow = 0;
    if (!keyboardHeld || !X11Of(sdlGameWindow(), sdlDisplay, sdlWindow)) return;
    const Window focus = FocusOf(sdlDisplay);
    const bool someone = focus == sdlWindow || (focus != None && focus != PointerRoot &&
                                                focus != DefaultRootWindow(sdlDisplay) &&
                                                ManagedClient(sdlDisplay, focus));
    if (someone || SDL_TICKS_PASSED(SDL_GetTicks(), keyboardHeldUntil)) releaseKeyboard();
}
