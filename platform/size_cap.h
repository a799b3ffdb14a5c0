// The one size cap of the SDL backend's window.
#pragma once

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
