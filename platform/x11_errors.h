// The SDL backend's X errors: Xlib's own handler for an X error prints it
// and ends the process, and its handler for a connection lost does too.
// Here a step that may fail inside Xlib (making the GL, asking of a window
// that may go) catches its errors (XErrorCatch); the process-wide handler
// lets errors about windows that have gone pass, and a connection lost ends
// the game with its words.
#pragma once

#include <string>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

// Whether SDL draws through X11: the one answer every X11-only step asks.
bool OnX11();

// The X connection and X window behind an SDL window; false off X11.
bool X11Of(SDL_Window* window, _XDisplay*& display, unsigned long& x11Window);

// While one step of making the GL runs (a window, a context, making it
// current), errors are caught instead of ending the process, so that an
// indirect GLX the server refuses, or a driver that will not load, is a
// failure the game knows. Does nothing off X11.
class XErrorCatch {
    bool active = false;  // catching, until finish

  public:
    XErrorCatch();
    ~XErrorCatch() { finish(nullptr); }
    XErrorCatch(const XErrorCatch&) = delete;
    XErrorCatch& operator=(const XErrorCatch&) = delete;

    // Waits until the server has answered all that was sent on the window's
    // connection (or on `display`), then gives errors back to the handler
    // before. The first error in words, or empty.
    std::string finish(SDL_Window* window, _XDisplay* display = nullptr);
};

// From the watch's connection on, for every connection of the process: the
// handler in front of SDL's (an error about a window that is not there ends
// nothing), Xlib's own words on a broken connection kept quiet, and the
// watch's connection lost ends the game.
void HandleXErrors(_XDisplay* watch);
// The game's window, on SDL's connection: once it is destroyed nothing sent
// it is an error, and that connection lost ends the game too.
void HandleGameWindowErrors(_XDisplay* sdlDisplay, unsigned long window);
// Another program destroyed the game's window.
void GameWindowDestroyed();
