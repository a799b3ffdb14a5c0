#include "platform/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/backend.h"

namespace {

// One catch at a time: the steps of making the GL follow each other.
int caughtError = 0;                      // the first error's code, 0 for none
char caughtText[128];                     // and what X calls it
XErrorHandler previousHandler = nullptr;  // put back when the catch ends

int CatchXError(Display* display, XErrorEvent* error) {
    if (!caughtError) {
        caughtError = error->error_code;
        XGetErrorText(display, error->error_code, caughtText, sizeof caughtText);
    }
    return 0;
}

Display* DisplayOf(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    return X11Of(window, display, x11Window) ? display : nullptr;
}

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
    previousHandler = XSetErrorHandler(CatchXError);
}

std::string XErrorCatch::finish(SDL_Window* window) {
    if (!active) return "";
    if (Display* display = DisplayOf(window)) XSync(display, False);
    XSetErrorHandler(previousHandler);
    active = false;
    return caughtError ? std::string("X error ") + caughtText : "";
}

SizeGuard::~SizeGuard() {
    if (connection) XCloseDisplay(connection);
}

void SizeGuard::take(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    if (connection || !X11Of(window, display, x11Window)) return;
    Display* own = XOpenDisplay(XDisplayString(display));
    if (!own) {
        TellPlayer(
            "cannot hold the window's size (no second connection to the X server): "
            "another program may make it larger than the game can draw");
        return;
    }
    if (WindowManagerRuns(own)) {
        XCloseDisplay(own);
        return;
    }
    XErrorCatch refused;  // BadAccess: another client redirects them already
    XSelectInput(own, x11Window, ResizeRedirectMask);
    XSync(own, False);
    const std::string why = refused.finish(nullptr);
    if (!why.empty()) {
        TellPlayer("cannot hold the window's size (" + why +
                   "): another program may make it larger than the game can draw");
        XCloseDisplay(own);
        return;
    }
    connection = own;
    guarded = x11Window;
}

void SizeGuard::resizeWithin(int maxWidth, int maxHeight) {
    if (!connection) return;
    bool asked = false;
    int width = 0, height = 0;
    while (XPending(connection)) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type != ResizeRequest) continue;
        asked = true;  // the last one asked for is the one that counts
        width = event.xresizerequest.width;
        height = event.xresizerequest.height;
    }
    if (!asked) return;
    XResizeWindow(connection, guarded, static_cast<unsigned>(SDL_min(width, maxWidth)),
                  static_cast<unsigned>(SDL_min(height, maxHeight)));
    XFlush(connection);
}
