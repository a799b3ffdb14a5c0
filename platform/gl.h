// The SDL backend's GL: the window's framebuffer, its contexts, and the swap.
#pragma once

#include "platform/backend.h"

struct __GLsync;  // GL's fence object

class SdlVideo;

class SdlGl {
    SdlVideo& video;
    const bool headless;
    __GLsync* frameInFlight = nullptr;  // headless: the fence set at the last swap

  public:
    SdlGl(SdlVideo& video, bool headless) : video(video), headless(headless) {}

    // 1 when the format can be had (the index of the one format offered), else 0.
    int choosePixelFormat(const PixelFormatDescriptor& format) const;
    // Asks SDL for the framebuffer, then realises the window with it.
    bool setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format);
    GlContext createContext(WindowRecord& window);
    // A null window or context releases the current context. A context made
    // current lowers the size cap to what its renderer can draw into.
    bool makeCurrent(WindowRecord* window, GlContext context);
    bool deleteContext(GlContext context);
    bool swap(WindowRecord& window);

  private:
    void keepOneFrameInFlight();
};
