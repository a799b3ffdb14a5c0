#include "platform/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <time.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keymap.h"
#include "platform/wav.h"

namespace {

// Win32 key-message long parameter: repeat count 1, bit 29 with Alt held,
// bit 30 when the key was already down, bit 31 on release.
LPARAM keyLParam(bool alt, bool wasDown, bool up) {
    std::uint32_t l = 1;
    if (alt) l |= 1u << 29;
    if (wasDown) l |= 1u << 30;
    if (up) l |= 1u << 31;
    return static_cast<LPARAM>(static_cast<std::int32_t>(l));
}

WPARAM buttonFlags(Uint32 buttons) {
    WPARAM flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mod & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

// Client coordinates travel as signed 16-bit values, as in Win32.
LPARAM pointLParam(int x, int y) {
    return makeLParam(static_cast<std::uint16_t>(static_cast<std::int16_t>(x)),
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(y)));
}

bool isMotion(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION;
}

// Making the GL can fail inside the X library (an indirect GLX the server
// refuses, a driver that will not load), and Xlib's own handler for an X
// error prints it and ends the process. While the GL is being made, errors
// are caught here instead and make it a failure the game knows.
int caughtXError = 0;        // the first error's code, 0 for none
char caughtXErrorText[128];  // and what X calls it

int CatchXError(Display* display, XErrorEvent* error) {
    if (!caughtXError) {
        caughtXError = error->error_code;
        XGetErrorText(display, error->error_code, caughtXErrorText, sizeof caughtXErrorText);
    }
    return 0;
}

// The X connection and X window behind an SDL window; false off X11.
bool X11Of(SDL_Window* window, Display*& display, Window& x11Window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return true;
}

Display* XDisplayOf(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    return X11Of(window, display, x11Window) ? display : nullptr;
}

// Catches the X errors of one step of making the GL, on X11 only.
class XErrorCatch {
  public:
    XErrorCatch() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0) return;
        active = true;
        caughtXError = 0;
        previous = XSetErrorHandler(CatchXError);
    }
    ~XErrorCatch() { finish(nullptr); }
    // Waits until the server has answered everything sent so far on the
    // connection, then gives errors back to the handler before. The reason in
    // words, or empty.
    std::string finish(Display* display) {
        if (!active) return "";
        if (display) XSync(display, False);
        XSetErrorHandler(previous);
        active = false;
        return caughtXError ? std::string("X error ") + caughtXErrorText : "";
    }
    XErrorCatch(const XErrorCatch&) = delete;
    XErrorCatch& operator=(const XErrorCatch&) = delete;

  private:
    bool active = false;
    XErrorHandler previous = nullptr;
};

}  // namespace

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}
SdlBackend::SdlBackend(Options o) : options(o) {}

SdlBackend::~SdlBackend() {
    if (sizeGuard) XCloseDisplay(static_cast<Display*>(sizeGuard));
    for (auto& entry : chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    if (defaultToneChunk) Mix_FreeChunk(defaultToneChunk);
    if (audioUp) Mix_CloseAudio();
    if (videoUp) SDL_Quit();
}

SDL_Window* SdlBackend::sdlWindow(const WindowRecord& window) {
    return static_cast<SDL_Window*>(window.native);
}

bool SdlBackend::openDisplay() {
    if (videoUp) return true;
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Closing the window is a close request for the game, not a quit of SDL's own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Capture is taken only when the game asks for it (left button), as in Win32.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Signals are the layer's (endOnSignals), not a quit event of SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platformFailed(std::string("the window system did not start: ") + SDL_GetError());
        return false;
    }
    videoUp = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL falls back to these silently; a game with no visible window is no game.
        platformFailed("DISPLAY is not set or its X server cannot be reached");
        return false;
    }
    SDL_StopTextInput();  // no character messages, and no text-input events to skip
    if (options.audio) openAudio();
    return true;
}

void SdlBackend::openAudio() {
    // Its own subsystem: a bad audio driver must not take the video down with it.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);  // one cue at a time
    audioUp = true;
}

bool SdlBackend::createWindow(WindowRecord& window) {
    // Realised when its pixel format is set (or when shown, if it never is):
    // the framebuffer of an X window is fixed when the window is made.
    gameWindow = &window;
    return true;
}

bool SdlBackend::realise(WindowRecord& window) {
    if (window.native) return true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (window.style & WS_OVERLAPPEDWINDOW) flags |= SDL_WINDOW_RESIZABLE;
    // SDL loads and tries the GL as it makes a GL window.
    const int width = SDL_min(window.width, maxWidth), height = SDL_min(window.height, maxHeight);
    XErrorCatch catchGl;
    SDL_Window* w =
        SDL_CreateWindow(window.caption.c_str(), window.x, window.y, width, height, flags);
    glFailure = catchGl.finish(XDisplayOf(w));
    if (!w) {
        // A GL that cannot be had must not cost the window: the game says so in a box.
        if (glFailure.empty()) glFailure = SDL_GetError();
        w = SDL_CreateWindow(window.caption.c_str(), window.x, window.y, width, height,
                             flags & ~SDL_WINDOW_OPENGL);
    }
    if (!w) {
        platformFailed(std::string("cannot create the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMaximumSize(w, maxWidth, maxHeight);  // a window manager holds it there
    guardSize(w);
    window.native = w;
    return true;
}

namespace {

// Whether a window manager says it is running (as a window manager of today does).
bool WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                           &type, &format, &count, &after, &value) == Success &&
        type != None && count > 0;
    if (value) XFree(value);
    return found;
}

}  // namespace

// Without a window manager nothing holds the window to its maximum size: any
// client may make it larger than the renderer can draw into, and the next
// frame fails inside Mesa, before the new size could even be seen here. So
// other clients' resizes of the window are redirected to a connection of the
// backend's own and carried out from there, within the cap. A window manager
// keeps to the maximum size by itself, and its resizes are left alone.
void SdlBackend::guardSize(SDL_Window* w) {
    Display* display = nullptr;
    Window x11Window = 0;
    if (sizeGuard || !X11Of(w, display, x11Window)) return;
    Display* own = XOpenDisplay(XDisplayString(display));
    if (!own) return;
    if (WindowManagerRuns(own)) {
        XCloseDisplay(own);
        return;
    }
    XErrorCatch refused;  // BadAccess: another client redirects them already
    XSelectInput(own, x11Window, ResizeRedirectMask);
    if (!refused.finish(own).empty()) {
        XCloseDisplay(own);
        return;
    }
    sizeGuard = own;
    guardedWindow = x11Window;
}

void SdlBackend::resizeWithinCap() {
    Display* own = static_cast<Display*>(sizeGuard);
    if (!own) return;
    bool asked = false;
    int width = 0, height = 0;
    while (XPending(own)) {
        XEvent event;
        XNextEvent(own, &event);
        if (event.type != ResizeRequest) continue;
        asked = true;  // the last one asked for is the one that counts
        width = event.xresizerequest.width;
        height = event.xresizerequest.height;
    }
    if (!asked) return;
    XResizeWindow(own, guardedWindow, static_cast<unsigned>(SDL_min(width, maxWidth)),
                  static_cast<unsigned>(SDL_min(height, maxHeight)));
    XFlush(own);
}

bool SdlBackend::showWindow(WindowRecord& window) {
    if (!realise(window)) return false;
    SDL_Window* w = sdlWindow(window);
    if (window.style & WS_VISIBLE) SDL_ShowWindow(w);
    // The requested size is the outer size; where the window system reports a
    // frame, the client area gives way to it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 &&
        (top || left || bottom || right)) {
        int width = window.width - left - right, height = window.height - top - bottom;
        if (width > 0 && height > 0) SDL_SetWindowSize(w, width, height);
    }
    return true;
}

void SdlBackend::clientSize(const WindowRecord& window, int& width, int& height) {
    width = window.width;
    height = window.height;
    if (SDL_Window* w = sdlWindow(window)) SDL_GetWindowSize(w, &width, &height);
}

bool SdlBackend::insideClient(int x, int y) const {
    if (!gameWindow || !gameWindow->native) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow(*gameWindow), &width, &height);
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Without capture a Win32 window hears nothing from outside its client area.
// SDL moves a position outside to the window's edge (and a button released
// outside comes at the last such position), so where the pointer is is taken
// from its leaving and entering.
bool SdlBackend::heard(int x, int y) const {
    return captured || (pointerInside && insideClient(x, y));
}

void SdlBackend::translate(const SDL_Event& e, std::deque<Message>& out) {
    Message m;
    m.window = gameWindow;
    m.time = e.common.timestamp;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    m.pointX = mx;
    m.pointY = my;
    switch (e.type) {
        case SDL_QUIT:  // SDL's own quit request (none with our hints): a close, as the window's
            m.message = WM_CLOSE;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_ENTER ||
                e.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
                return;
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                m.message = WM_CLOSE;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Past the cap the window was put back (keepWithinCap): the size it has.
                m.message = WM_SIZE;
                m.lParam = makeLParam(static_cast<unsigned>(SDL_min(e.window.data1, maxWidth)),
                                      static_cast<unsigned>(SDL_min(e.window.data2, maxHeight)));
            } else {
                return;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = e.key.keysym;
            unsigned vk = VirtualKeyFromSdl(k.sym, k.scancode, k.mod);
            if (!vk) return;
            bool up = e.type == SDL_KEYUP;
            bool alt = (k.mod & KMOD_ALT) != 0;
            // Win32 sends F10, Alt itself and anything pressed with Alt as system keys.
            bool system = vk == VK_F10 || vk == VK_MENU || alt;
            m.message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
            m.wParam = vk;
            m.lParam = keyLParam(alt, up || e.key.repeat, up);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!heard(e.motion.x, e.motion.y)) return;
            m.message = WM_MOUSEMOVE;
            m.wParam = buttonFlags(e.motion.state);
            m.lParam = pointLParam(e.motion.x, e.motion.y);
            m.pointX = e.motion.x;
            m.pointY = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (!heard(e.button.x, e.button.y)) return;
            switch (e.button.button) {
                // A second click stays a plain button-down: the class asks for no double-clicks.
                case SDL_BUTTON_LEFT:
                    m.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                    break;
                case SDL_BUTTON_RIGHT:
                    m.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                    break;
                case SDL_BUTTON_MIDDLE:
                    m.message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
                    break;
                default:
                    return;
            }
            m.wParam = buttonFlags(SDL_GetMouseState(nullptr, nullptr));
            m.lParam = pointLParam(e.button.x, e.button.y);
            m.pointX = e.button.x;
            m.pointY = e.button.y;
            break;
        }
        default:  // text input, expose ...: no message
            return;
    }
    out.push_back(m);
}

// A window made larger than the cap all the same (by a window manager that
// ignores the maximum) is put back as soon as the pump has seen its new size.
void SdlBackend::keepWithinCap() {
    if (!gameWindow || !gameWindow->native) return;
    SDL_Window* w = sdlWindow(*gameWindow);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    if (width > maxWidth || height > maxHeight)
        SDL_SetWindowSize(w, SDL_min(width, maxWidth), SDL_min(height, maxHeight));
}

bool SdlBackend::nextMessage(Message& message, bool pump) {
    if (!videoUp) return false;
    if (pump) {
        resizeWithinCap();
        SDL_PumpEvents();
        keepWithinCap();
    }
    while (pending.empty()) {
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return false;
        // A newer position replaces a pending one, as Win32 does: a fast drag
        // never queues up behind the one-message-per-frame loop.
        if (isMotion(e)) {
            SDL_Event next;
            while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
                   isMotion(next)) {
                SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
                e = next;
            }
        }
        translate(e, pending);
    }
    message = pending.front();
    pending.pop_front();
    return true;
}

bool SdlBackend::showMessageBox(const char* caption, const char* text) {
    if (!videoUp || options.headless) return false;
    return SDL_ShowSimpleMessageBox(0, caption, text, nullptr) == 0;
}

void SdlBackend::setCapture(bool on) {
    captured = on;
    if (videoUp) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

int SdlBackend::choosePixelFormat(const PixelFormatDescriptor& format) {
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    return (format.flags & needed) == needed && format.pixelType == PFD_TYPE_RGBA ? 1 : 0;
}

bool SdlBackend::setPixelFormat(WindowRecord& window, const PixelFormatDescriptor& format) {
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
    return realise(window);
}

GlContext SdlBackend::createGlContext(WindowRecord& window) {
    if (!realise(window)) return nullptr;
    if (!glFailure.empty()) {
        platformFailed("cannot create the GL context: " + glFailure);
        return nullptr;
    }
    SDL_Window* w = sdlWindow(window);
    XErrorCatch catchGl;
    SDL_GLContext context = SDL_GL_CreateContext(w);
    const std::string xError = catchGl.finish(XDisplayOf(w));
    if (context && !xError.empty()) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (!context)
        platformFailed("cannot create the GL context: " +
                       (xError.empty() ? SDL_GetError() : xError));
    return static_cast<GlContext>(context);
}

bool SdlBackend::makeGlCurrent(WindowRecord* window, GlContext context) {
    if (!videoUp) return false;
    SDL_Window* w = window ? sdlWindow(*window) : nullptr;
    XErrorCatch catchGl;
    const bool made = context ? w && SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(context)) == 0
                              : SDL_GL_MakeCurrent(w, nullptr) == 0;
    const std::string xError = catchGl.finish(XDisplayOf(w));
    if (!xError.empty()) {
        platformFailed("cannot make the GL context current: " + xError);
        if (context) SDL_GL_MakeCurrent(w, nullptr);
        return false;
    }
    if (made && context) {
        // What this renderer can draw into, within the cap we hold every renderer to.
        GLint most[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
        if (most[0] > 0 && most[1] > 0) {
            maxWidth = SDL_min(most[0], windowSideCap);
            maxHeight = SDL_min(most[1], windowSideCap);
            SDL_SetWindowMaximumSize(w, maxWidth, maxHeight);
            keepWithinCap();
        }
    }
    return made;
}

namespace {

// The fence calls (GL 3.2), looked up once; null where the GL has none.
struct FenceCalls {
    PFNGLFENCESYNCPROC make = nullptr;
    PFNGLCLIENTWAITSYNCPROC wait = nullptr;
    PFNGLDELETESYNCPROC remove = nullptr;
};

const FenceCalls& fenceCalls() {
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

}  // namespace

bool SdlBackend::deleteGlContext(GlContext context) {
    // The fence is one of the context's objects and goes with it.
    if (frameInFlight && SDL_GL_GetCurrentContext() == context)
        fenceCalls().remove(static_cast<GLsync>(frameInFlight));
    frameInFlight = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    return true;
}

bool SdlBackend::swapBuffers(WindowRecord& window) {
    SDL_Window* w = sdlWindow(window);
    if (!w || !SDL_GL_GetCurrentContext()) return false;
    SDL_GL_SwapWindow(w);
    if (options.headless) keepOneFrameInFlight();
    return true;
}

// An offscreen swap shows nothing and so never waits for a frame: when the
// renderer's threads fall behind, Mesa queues more frames, and it keeps the
// memory of every frame it ever queued. A window's swap waits for its frame;
// here the wait is for the frame before, so that drawing the next frame still
// overlaps the rendering of this one.
void SdlBackend::keepOneFrameInFlight() {
    const FenceCalls& fence = fenceCalls();
    if (!fence.make) {
        glFinish();
        return;
    }
    GLsync previous = static_cast<GLsync>(frameInFlight);
    frameInFlight = fence.make(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!previous) return;
    const GLuint64 oneSecond = 1000000000;
    while (fence.wait(previous, GL_SYNC_FLUSH_COMMANDS_BIT, oneSecond) == GL_TIMEOUT_EXPIRED) {
    }
    fence.remove(previous);
}

std::int64_t SdlBackend::performanceCounter() {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

std::int64_t SdlBackend::performanceFrequency() {
    return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

// nanosleep, not SDL_Delay: the frame wait needs finer steps than whole
// milliseconds. A signal cuts the sleep short; the caller reads the counter
// and sleeps again if it must.
void SdlBackend::sleepTicks(std::int64_t ticks) {
    const std::int64_t frequency = performanceFrequency();
    if (ticks <= 0 || frequency <= 0) return;
    timespec span{};
    span.tv_sec = static_cast<time_t>(ticks / frequency);
    span.tv_nsec = static_cast<long>((ticks % frequency) * 1000000000 / frequency);
    nanosleep(&span, nullptr);
}

namespace {

// Cues are short: a few seconds of CD-quality sound fit with room to spare.
constexpr std::size_t cueFileCap = 4 * 1024 * 1024;

// The window system's default sound for a cue it cannot play: a short soft
// chime, a fifth struck together and dying away over a quarter of a second.
std::vector<unsigned char> DefaultToneFile() {
    constexpr std::uint32_t rate = 22050;
    constexpr int count = rate / 4;
    constexpr double twoPi = 6.283185307179586;
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = i < 64 ? i / 64.0 : 1.0;  // no click at the start
        const double envelope =
            attack * std::exp(-t * 14.0) * (1.0 - static_cast<double>(i) / count);
        const double tone = 0.6 * std::sin(twoPi * 880.0 * t) + 0.4 * std::sin(twoPi * 1320.0 * t);
        samples[i] = static_cast<std::int16_t>(9000.0 * envelope * tone);
    }
    return EncodeMonoWav(samples, rate);
}

Mix_Chunk* DecodeWav(const std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

}  // namespace

Mix_Chunk* SdlBackend::cue(const char* fileName) {
    auto found = chunks.find(fileName);
    if (found != chunks.end()) return found->second;
    // Read and decoded once and kept; an unusable file is reported once and
    // not read again at every bounce.
    std::vector<unsigned char> bytes;
    std::string why;
    Mix_Chunk* chunk = nullptr;
    if (readDataFile(fileName, cueFileCap, bytes, why)) {
        chunk = DecodeWav(bytes);
        if (!chunk) why = std::string("not a sound the mixer can play: ") + Mix_GetError();
    }
    if (!chunk) reportUnusableFile(fileName, why, "a short default tone plays in its place");
    return chunks.emplace(fileName, chunk).first->second;
}

Mix_Chunk* SdlBackend::defaultTone() {
    if (!defaultToneChunk) defaultToneChunk = DecodeWav(DefaultToneFile());
    return defaultToneChunk;
}

void SdlBackend::loadSound(const char* fileName) {
    if (audioUp) cue(fileName);
}

void SdlBackend::playSound(const char* fileName) {
    if (!audioUp) return;
    Mix_Chunk* chunk = cue(fileName);
    if (!chunk) chunk = defaultTone();
    if (chunk) Mix_PlayChannel(0, chunk, 0);  // replaces the cue playing
}
