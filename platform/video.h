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
    X11Watch x11;                      // on X11 only
    double scale = 1;                  // the desktop's, applied to the window's size
    std::vector<unsigned> activateAt;  // SDL ticks at which the game window is asked for again
    std::string glFailure;             // why this window can have no GL context; empty if it can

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
    // Asks the window manager to make the game window the active one, now and
    // twice more within half a second (as the pump runs): one that drops the
    // focus as a box goes (weston's) may do so after the first ask.
    void activateGameWindow();
    // The monitor that holds the game window, on the screen (all 0 when unknown).
    void monitor(int& x, int& y, int& width, int& height) const;
    // Fetches the window system's events, with the cap held on either side,
    // and returns what the watch heard that SDL does not report. Events of
    // other windows on the watch's connection go to `other`.
    std::vector<Message> pumpEvents(const std::function<void(_XEvent&)>& other = {});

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
