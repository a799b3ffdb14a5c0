#include "platform/gl.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

#include "platform/notices.h"
#include "platform/video.h"
#include "platform/x11_errors.h"

namespace {

// The fence calls (GL 3.2), looked up once; null where the GL has none.
struct FenceCalls {
    PFNGLFENCESYNCPROC make = nullptr;
    PFNGLCLIENTWAITSYNCPROC wait = nullptr;
    PFNGLDELETESYNCPROC remove = nullptr;
};

const FenceCalls& Fences() {
    static const FenceCalls calls = [] {
        FenceCalls c;
        if (SDL_GL_ExtensionSupported("GL_ARB_sync")) {
            c.make = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
            c.wait = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(
                SDL_GL_GetProcAddress("glClientWaitSync"));
            c.remove = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
        }
        if (!c.make || !c.wait || !c.remove) c = FenceCalls();
        return c;
    }();
    return calls;
}

// SDL takes the first GLX configuration that meets the request, which may be
// DirectColor: a colormap of its own, with which a window manager that does
// not composite draws the window's frame black. The first TrueColor one that
// meets it is asked for instead; none found, SDL chooses as it would.
void AskForTrueColor(Display* display, int channel, const PixelFormatDescriptor& format) {
    using Choose = GLXFBConfig* (*)(Display*, int, const int*, int*);
    using Attribute = int (*)(Display*, GLXFBConfig, int, int*);
    if (!display) return;
    const auto choose = reinterpret_cast<Choose>(SDL_GL_GetProcAddress("glXChooseFBConfig"));
    const auto attribute =
        reinterpret_cast<Attribute>(SDL_GL_GetProcAddress("glXGetFBConfigAttrib"));
    if (!choose || !attribute) return;
    const int wanted[] = {GLX_X_VISUAL_TYPE,
                          GLX_TRUE_COLOR,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_X_RENDERABLE,
                          True,
                          GLX_RED_SIZE,
                          channel,
                          GLX_GREEN_SIZE,
                          channel,
                          GLX_BLUE_SIZE,
                          channel,
                          GLX_ALPHA_SIZE,
                          format.alphaBits,
                          GLX_DEPTH_SIZE,
                          format.depthBits,
                          GLX_STENCIL_SIZE,
                          format.stencilBits,
                          GLX_DOUBLEBUFFER,
                          (format.flags & PFD_DOUBLEBUFFER) ? True : False,
                          None};
    XErrorCatch refused;  // an indirect GLX the server will not have, say
    int count = 0, visual = 0;
    GLXFBConfig* configs = choose(display, DefaultScreen(display), wanted, &count);
    if (configs && count > 0) attribute(display, configs[0], GLX_VISUAL_ID, &visual);
    if (configs) XFree(configs);
    if (!refused.finish(nullptr, display).empty() || visual == 0) return;
    const std::string id = std::to_string(visual);
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id.c_str());
}

}  // namespace

int SdlGl::choosePixelFormat(const PixelFormatDescriptor& format) {
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    return (format.flags & needed) == needed && format.pixelType == PFD_TYPE_RGBA ? 1 : 0;
}

bool SdlGl::setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) {
    if (window.native) return false;  // as in Win32, a window's format is set once
    int channel = format.colorBits >= 24 ? 8 : format.colorBits >= 15 ? 5 : 0;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (format.flags & PFD_DOUBLEBUFFER) ? 1 : 0);
    // Fixed-function GL needs a compatibility context; a core profile draws nothing.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // The GL library is loaded for the look at its configurations; the window
    // takes it over.
    // Loading it tries the GL, which may fail inside Xlib as a window's GL does.
    XErrorCatch catchGl;
    bool loaded = OnX11() && SDL_GL_LoadLibrary(nullptr) == 0;
    if (!catchGl.finish(nullptr, video.watch().display()).empty() && loaded) {
        SDL_GL_UnloadLibrary();
        loaded = false;
    }
    if (loaded) AskForTrueColor(video.watch().display(), channel, format);
    const bool realised = video.realise(window);
    if (loaded) SDL_GL_UnloadLibrary();
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
    return realised;
}

GlContext SdlGl::createContext(WindowRecord& window) {
    if (!video.realise(window)) return nullptr;
    if (!video.whyNoGl().empty()) {
        PlatformFailed("cannot create the GL context: " + video.whyNoGl());
        return nullptr;
    }
    SDL_Window* w = SdlVideo::sdlWindow(window);
    XErrorCatch catchGl;
    SDL_GLContext context = SDL_GL_CreateContext(w);
    const std::string xError = catchGl.finish(w);
    if (context && !xError.empty()) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (!context)
        PlatformFailed("cannot create the GL context: " +
                       (xError.empty() ? SDL_GetError() : xError));
    return static_cast<GlContext>(context);
}

bool SdlGl::makeCurrent(WindowRecord* window, GlContext context) {
    if (!video.started()) return false;
    SDL_Window* w = window ? SdlVideo::sdlWindow(*window) : nullptr;
    XErrorCatch catchGl;
    const bool made = context ? w && SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(context)) == 0
                              : SDL_GL_MakeCurrent(w, nullptr) == 0;
    const std::string xError = catchGl.finish(w);
    if (!xError.empty()) {
        PlatformFailed("cannot make the GL context current: " + xError);
        if (context) SDL_GL_MakeCurrent(w, nullptr);
        return false;
    }
    if (made && context) {
        // What this renderer can draw into, within the cap we hold every renderer to.
        GLint most[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
        video.sizeCap().lowerTo(most[0], most[1], w);
    }
    return made;
}

bool SdlGl::deleteContext(GlContext context) {
    // The fence is one of the context's objects and goes with it.
    if (frameInFlight && SDL_GL_GetCurrentContext() == context) Fences().remove(frameInFlight);
    frameInFlight = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    return true;
}

bool SdlGl::swapBuffers(WindowRecord& window) {
    SDL_Window* w = SdlVideo::sdlWindow(window);
    if (!w || !SDL_GL_GetCurrentContext()) return false;
    SDL_GL_SwapWindow(w);
    if (headless) keepOneFrameInFlight();
    return true;
}

// An offscreen swap shows nothing and so never waits for a frame: when the
// renderer's threads fall behind, Mesa queues more frames, and it keeps the
// memory of every frame it ever queued. A window's swap waits for its frame;
// here the wait is for the frame before, so that drawing the next frame still
// overlaps the rendering of this one.
void SdlGl::keepOneFrameInFlight() {
    const FenceCalls& fence = Fences();
    if (!fence.make) {
        glFinish();
        return;
    }
    __GLsync* previous = frameInFlight;
    frameInFlight = fence.make(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!previous) return;
    const GLuint64 oneSecond = 1000000000;
    while (fence.wait(previous, GL_SYNC_FLUSH_COMMANDS_BIT, oneSecond) == GL_TIMEOUT_EXPIRED) {
    }
    fence.remove(previous);
}
