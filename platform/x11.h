// What the SDL backend does only on X11: it catches the X errors of making the
// GL, and holds the game window's size where nothing else does.
#pragma once

#include <string>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

// Whether SDL draws through X11: the one answer every X11-only step asks.
bool OnX11();

// The X connection and X window behind an SDL window; false off X11.
bool X11Of(SDL_Window* window, _XDisplay*& display, unsigned long& x11Window);

// Xlib's own handler for an X error prints it and ends the process. While one
// step of making the GL runs (a window, a context, making it current), errors
// are caught instead, so that an indirect GLX the server refuses, or a driver
// that will not load, is a failure the game knows. Does nothing off X11.
class XErrorCatch {
    bool active = false;  // catching, until finish

  public:
    XErrorCatch();
    ~XErrorCatch() { finish(nullptr); }
    XErrorCatch(const XErrorCatch&) = delete;
    XErrorCatch& operator=(const XErrorCatch&) = delete;

    // Waits until the server has answered all that was sent on the window's
    // connection, then gives errors back to the handler before. The first
    // error in words, or empty.
    std::string finish(SDL_Window* window);
};

// Without a window manager nothing holds a window to its maximum size: any
// client may make it larger than the renderer can draw into, and the next
// frame fails inside Mesa before the new size could even be seen. So other
// clients' resizes of the window are redirected to a connection of our own
// and carried out from there, within the cap. A window manager keeps to the
// maximum size by itself, and its resizes are left alone.
class SizeGuard {
    _XDisplay* connection = nullptr;  // ours, that the window's resizes are redirected to
    unsigned long guarded = 0;        // the X window whose resizes it takes

  public:
    SizeGuard() = default;
    ~SizeGuard();
    SizeGuard(const SizeGuard&) = delete;
    SizeGuard& operator=(const SizeGuard&) = delete;

    // Starts taking the window's resizes when no window manager runs. Says on
    // standard error why, when it cannot.
    void take(SDL_Window* window);
    // Carries out the last resize asked for since the last call, within the cap.
    void resizeWithin(int maxWidth, int maxHeight);
};
