// The SDL backend's game window: made when its framebuffer is known, scaled
// as the desktop scales, shown at its outer size, measured, and held within
// the one size cap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/x11.h"

struct SDL_Window;

// The largest window side any renderer is trusted with.
constexpr int windowSideCap = 16384;

// The window's largest size: the cap, or what the GL's viewport can be if that
// is smaller. A window manager is told it as the maximum size; on a bare X
// server the watch holds other clients to it; a window grown past it all the
// same is put back; and a size message never says more.
class SizeCap {
    int maxWidth = windowSideCap;
    int maxHeight = windowSideCap;

  public:
    // Tells the window system of the cap.
    void hold(SDL_Window* window) const;
    // Lowers the cap to what the renderer can draw into.
    void lowerTo(int width, int height, SDL_Window* window);
    // Puts back a window grown past the cap.
    void keep(SDL_Window* window) const;
    // A size, as the window may have it.
    int width(int asked) const { return asked < maxWidth ? asked : maxWidth; }
    int height(int asked) const { return asked < maxHeight ? asked : maxHeight; }
    int widest() const { return maxWidth; }
    int tallest() const { return maxHeight; }
};

class SdlVideo {
    WindowRecord* gameWindow = nullptr;  // the one window the game makes
    SizeCap cap;
    X11Watch x11;                    // on X11 only
    double scale = 1;                // the desktop's, applied to the window's size
    bool keyboardHeld = false;       // grabbed for the game window as a box went
    unsigned keyboardHeldUntil = 0;  // SDL ticks
    std::string glFailure;           // why this window can have no GL context; empty if it can

  public:
    // The SDL window behind a record (null until it is realised).
    static SDL_Window* sdlWindow(const WindowRecord& window);

    // Looks at the desktop once SDL has started: its scale, and on X11 our
    // own connection.
    void start();
    // Takes the window to make. Realised when its pixel format is set (or when
    // shown, if it never is): the framebuffer of an X window is fixed when the
    // window is made.
    void adopt(WindowRecord& window) { gameWindow = &window; }
    // Makes the SDL window if it is not made yet, at the desktop's scale; a GL
    // that cannot be had leaves a window without GL and the reason in glFailure.
    bool realise(WindowRecord& window);
    bool show(WindowRecord& window);
    void clientSize(const WindowRecord& window, int& width, int& height) const;
    // The keyboard back to the game window as a box that had it goes, under a
    // window manager: the manager is asked to make the game window active, and
    // the keyboard is held for it (an X grab) until a window has the focus
    // again, or for a few seconds. weston's Xwayland keeps a box's surface, and
    // so the keyboard, for a second after its window goes, while weston's
    // window manager gives the X focus to no window: the keys typed then reach
    // the game only through the grab.
    void giveKeyboardBack();
    // Lets go of a keyboard held for the game window (a box that comes takes
    // it); SDL lets go of its keys unless the game window has the focus.
    void releaseKeyboard();
    // The monitor that holds the game window, on the screen (all 0 when unknown).
    void monitor(int& x, int& y, int& width, int& height) const;
    // Fetches the window system's events, with the cap held on either side,
    // and returns what the watch heard that SDL does not report. Events of
    // other windows on the watch's connection go to `other`.
    std::vector<Event> pumpEvents(const std::function<void(_XEvent&)>& other = {});

    WindowRecord* window() const { return gameWindow; }
    SDL_Window* sdlGameWindow() const { return gameWindow ? sdlWindow(*gameWindow) : nullptr; }
    const std::string& whyNoGl() const { return glFailure; }
    SizeCap& sizeCap() { return cap; }
    const SizeCap& sizeCap() const { return cap; }
    X11Watch& watch() { return x11; }
    double desktopScale() const { return scale; }

  private:
    int scaled(int size) const;  // a size at the desktop's scale
};
