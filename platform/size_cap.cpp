#include "platform/size_cap.h"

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
