// The SDL backend's message boxes.
#include <SDL.h>

#include "platform/sdl_backend.h"

bool SdlBackend::showMessageBox(const char* caption, const char* text) {
    if (!sdl.up || options.headless) return false;
    return SDL_ShowSimpleMessageBox(0, caption, text, nullptr) == 0;
}
