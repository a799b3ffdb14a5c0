#include "platform/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/notices.h"
#include "platform/process.h"

namespace {

// One catch at a time: the steps of making the GL follow each other.
int caughtError = 0;                    // the first error's code, 0 for none
char caughtText[128];                   // and what X calls it
XErrorHandler catchPrevious = nullptr;  // put back when the catch ends
XErrorHandler xlibHandler = nullptr;    // the one in place before ours (SDL's), behind it
Window gameWindowId = 0;                // the game's X window, once watched
int glxErrorBase = -1;                  // where the server numbers GLX's errors; -1 without GLX
// Another program destroyed the game's window. It outlives the watch: SDL
// destroys the window it knows after it, at its own end.
bool windowDestroyed = false;

int CatchXError(Display* display, XErrorEvent* error) {
    if (!caughtError) {
        caughtError = error->error_code;
        XGetErrorText(display, error->error_code, caughtText, sizeof caughtText);
    }
    return 0;
}

// GLX's errors for a drawable that is not (or no longer) there.
bool GlxDrawableGone(int code) {
    constexpr int badDrawable = 2, badCurrentWindow = 5, badCurrentDrawable = 11, badWindow = 12;
    const int glx = code - glxErrorBase;
    return glxErrorBase >= 0 && (glx == badDrawable || glx == badCurrentWindow ||
                                 glx == badCurrentDrawable || glx == badWindow);
}

// A window that has gone is no reason to end the game before it has said its
// number of strokes. The game's own, destroyed by another program, is heard of
// here first when a frame was drawing on it (on SDL's connection, before the
// watch hears of its end); what the game still sends it after (the last
// swap, SDL's clean-up) fails as well. Another client's (the source of a drag
// that died over the game, a window manager that went) is no fault of the
// game's at all.
int OnXError(Display* display, XErrorEvent* error) {
    if (windowDestroyed) return 0;
    const bool ours = gameWindowId && error->resourceid == gameWindowId;
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        (ours && GlxDrawableGone(error->error_code))) {
        if (ours) windowDestroyed = true;
        return 0;
    }
    return xlibHandler ? xlibHandler(display, error) : 0;
}

// The X server gone, or the game's own connection to it cut: the game can
// go no further, and the player still gets its end words.
void GameConnectionLost(Display*, void*) {
    TellPlayer("the connection to the X server is lost: the game ends");
    EndWithWords(1);
}

// Xlib says a broken connection on standard error itself, for any connection;
// each connection of ours says its own end instead (a box's is the box's alone).
int QuietIOError(Display*) {
    return 0;
}

Display* DisplayOf(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    return X11Of(window, display, x11Window) ? display : nullptr;
}

}  // namespace

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

bool X11Of(SDL_Window* window, Display*& display, unsigned long& x11Window) {
    if (!window || !OnX11()) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return true;
}

XErrorCatch::XErrorCatch() {
    if (!OnX11()) return;
    active = true;
    caughtError = 0;
    catchPrevious = XSetErrorHandler(CatchXError);
}

std::string XErrorCatch::finish(SDL_Window* window, Display* display) {
    if (!active) return "";
    if (!display) display = DisplayOf(window);
    if (display) XSync(display, False);
    XSetErrorHandler(catchPrevious);
    active = false;
    return caughtError ? std::string("X error ") + caughtText : "";
}

void HandleXErrors(Display* watch) {
    XSetIOErrorHandler(QuietIOError);
    XSetIOErrorExitHandler(watch, GameConnectionLost, nullptr);
    // Ours in front of whatever is in place, for every connection, as SDL puts
    // its saved one back when it quits.
    const XErrorHandler before = XSetErrorHandler(OnXError);
    if (before != OnXError) xlibHandler = before;
    int opcode = 0, event = 0;
    if (!XQueryExtension(watch, "GLX", &opcode, &event, &glxErrorBase)) glxErrorBase = -1;
}

void HandleGameWindowErrors(Display* sdlDisplay, unsigned long window) {
    gameWindowId = window;
    windowDestroyed = false;
    XSetIOErrorExitHandler(sdlDisplay, GameConnectionLost, nullptr);
}

void GameWindowDestroyed() {
    windowDestroyed = true;
}

// Mesa's software renderer asks for the size of the window it draws into
// with XGetGeometry and uses the answer even when the call fails: for a
// window another program destroyed, whatever was on the stack (a size in
// the millions, and a crash in the renderer). The game's own definition
// stands in front of Xlib's: it starts from a window of nothing, so a gone
// window is one of 0 x 0, and nothing is drawn into it.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned* width, unsigned* height, unsigned* border,
                               unsigned* depth) {
    using Real = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                            unsigned*, unsigned*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetGeometry"));
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}
