#include "platform/video.h"

#include <SDL.h>

void SizeCap::hold(SDL_Window* window) const {
    SDL_SetWindowMaximumSize(window, maxWidth, maxHeight);  // a window manager holds it there
}

void SizeCap::lowerTo(int width, int height, SDL_Window* window) {
    if (width <= 0 || height <= 0) return;
    maxWidth = SDL_min(width, windowSideCap);
    maxHeight = SDL_min(height, windowSideCap);
    hold(window);
    keep(window);
}

// A window made larger than the cap all the same (by a window manager that
// ignores the maximum) is put back as soon as the pump has seen its new size.
void SizeCap::keep(SDL_Window* window) const {
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > maxWidth || h > maxHeight) SDL_SetWindowSize(window, width(w), height(h));
}

namespace {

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

}  // namespace

SDL_Window* SdlVideo::sdlWindow(const WindowRecord& window) {
    return window.native;
}

void SdlVideo::start() {
    if (x11.open()) scale = x11.desktopScale();
}

bool SdlVideo::realise(WindowRecord& window) {
    if (window.native) return true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (window.style & WS_OVERLAPPEDWINDOW) flags |= SDL_WINDOW_RESIZABLE;
    // As the desktop scales a program that does not know of scales: all of it
    // larger, the viewport at the real pixels.
    const int x = window.x * scale, y = window.y * scale;
    const int width = cap.width(window.width * scale), height = cap.height(window.height * scale);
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
    window.native = w;
    return true;
}

bool SdlVideo::show(WindowRecord& window) {
    if (!realise(window)) return false;
    SDL_Window* w = sdlWindow(window);
    if (window.style & WS_VISIBLE) SDL_ShowWindow(w);
    // The requested size is the outer size; where the window system reports a
    // frame, the client area gives way to it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 &&
        (top || left || bottom || right)) {
        int width = window.width * scale - left - right;
        int height = window.height * scale - top - bottom;
        if (width > 0 && height > 0) SDL_SetWindowSize(w, width, height);
    }
    return true;
}

void SdlVideo::clientSize(const WindowRecord& window, int& width, int& height) const {
    width = window.width;
    height = window.height;
    if (SDL_Window* w = sdlWindow(window)) SDL_GetWindowSize(w, &width, &height);
}

std::vector<Message> SdlVideo::pumpEvents(const std::function<void(_XEvent&)>& other) {
    std::vector<Message> heard = x11.take(cap.widest(), cap.tallest(), other);
    SDL_PumpEvents();
    cap.keep(sdlGameWindow());
    return heard;
}
