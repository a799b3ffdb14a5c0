// The SDL backend's GL: the window's framebuffer, its contexts, and the swap.
#pragma once

#include "platform/backend.h"

struct __GLsync;  // GL's fence object

class SdlVideo;

class SdlGl : public GlDevice {
    SdlVideo& video;
    const bool headless;
    __GLsync* frameInFlight = nullptr;  // headless: the fence set at the last swap

  public:
    SdlGl(SdlVideo& video, bool headless) : video(video), headless(headless) {}

    // Fixed-function GL that draws into a window, RGBA.
    int choosePixelFormat(const PixelFormatDescriptor& format) override;
    // Asks SDL for the framebuffer, then realises the window with it.
    bool setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) override;
    GlContext createContext(WindowRecord& window) override;
    // A context made current lowers the size cap to what its renderer can draw into.
    bool makeCurrent(WindowRecord* window, GlContext context) override;
    bool deleteContext(GlContext context) override;
    bool swapBuffers(WindowRecord& window) override;

  private:
    void keepOneFrameInFlight();
};
