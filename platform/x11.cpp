#include "platform/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/process.h"

namespace {

// One catch at a time: the steps of making the GL follow each other.
int caughtError = 0;                    // the first error's code, 0 for none
char caughtText[128];                   // and what X calls it
XErrorHandler catchPrevious = nullptr;  // put back when the catch ends
XErrorHandler xlibHandler = nullptr;    // the one in place before ours (SDL's), behind it
bool windowDestroyed = false;           // another program destroyed the game's window

int CatchXError(Display* display, XErrorEvent* error) {
    if (!caughtError) {
        caughtError = error->error_code;
        XGetErrorText(display, error->error_code, caughtText, sizeof caughtText);
    }
    return 0;
}

// Once the game's window is gone, what the game still sends to it (the last
// frame's swap, SDL's own clean-up) fails: expected, and no reason to end the
// game before it has said its number of strokes.
int OnXError(Display* display, XErrorEvent* error) {
    if (windowDestroyed) return 0;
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

// The window a running window manager names on the root (and on itself, as
// the convention has it); 0 when none runs. A window manager that exits
// leaves the property behind, so the window itself is checked.
Window WindowManagerWindow(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto read = [&](Window on, Window& found) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        const bool ok = XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type,
                                           &format, &count, &after, &value) == Success &&
                        type == XA_WINDOW && format == 32 && count == 1;
        if (ok) found = *reinterpret_cast<Window*>(value);
        if (value) XFree(value);
        return ok;
    };
    Window named = 0, self = 0;
    if (!read(DefaultRootWindow(display), named) || !named) return 0;
    XErrorCatch gone;  // BadWindow: it exited
    const bool confirmed = read(named, self) && self == named;
    if (!gone.finish(nullptr, display).empty() || !confirmed) return 0;
    return named;
}

// Whether any client redirects the root's children, as every window manager
// does (an old one that names no check window too): read, not tried for.
bool RootRedirected(Display* display) {
    XWindowAttributes root{};
    return XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
           (root.all_event_masks & SubstructureRedirectMask);
}

bool ManagerRuns(Display* display) {
    return WindowManagerWindow(display) || RootRedirected(display);
}

// The highest Xft.dpi taken for a desktop's: ten times 96, past any screen made.
constexpr double maxDpi = 960;

void Exposed(std::vector<X11Watch::Area>& areas, const XEvent& event) {
    areas.push_back({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
}

constexpr long watched = StructureNotifyMask | VisibilityChangeMask | ExposureMask;

// A window manager replaced by another (`--replace`, a restart) leaves the
// screen unmanaged for a moment: the guard waits this long before it takes
// the window's resizes, or it would take the newcomer's maximise.
constexpr auto managerGrace = std::chrono::milliseconds(500);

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

// The flag outlives the watch: SDL destroys the window it knows after it, at
// its own end.
X11Watch::~X11Watch() {
    if (eraser) XFreeGC(connection, eraser);
    if (connection) XCloseDisplay(connection);
}

bool X11Watch::open() {
    if (connection) return true;
    if (!OnX11()) return false;
    connection = XOpenDisplay(nullptr);
    if (!connection) {
        TellPlayer(
            "cannot open a second connection to the X server: the window's size is not "
            "held on a bare server, and the message boxes are SDL's own");
        return false;
    }
    XSetIOErrorHandler(QuietIOError);
    XSetIOErrorExitHandler(connection, GameConnectionLost, nullptr);
    // Ours in front of whatever is in place, for every connection, as SDL puts
    // its saved one back when it quits.
    const XErrorHandler before = XSetErrorHandler(OnXError);
    if (before != OnXError) xlibHandler = before;
    XSelectInput(connection, DefaultRootWindow(connection), PropertyChangeMask);
    return true;
}

void X11Watch::watch(SDL_Window* sdlWindow) {
    Display* sdlDisplay = nullptr;
    Window x11Window = 0;
    if (!connection || window || !X11Of(sdlWindow, sdlDisplay, x11Window)) return;
    window = x11Window;
    windowDestroyed = false;
    XSetIOErrorExitHandler(sdlDisplay, GameConnectionLost, nullptr);
    XSelectInput(connection, window, watched);
    guard(!ManagerRuns(connection));
}

void X11Watch::guard(bool on) {
    // The window manager's own window is watched, so that its exit is seen.
    managerWindow = WindowManagerWindow(connection);
    if (managerWindow) {
        XErrorCatch gone;
        XSelectInput(connection, managerWindow, StructureNotifyMask);
        gone.finish(nullptr, connection);
    }
    if (on == guarding || !window) return;
    XErrorCatch refused;  // BadAccess: another client redirects them already
    XSelectInput(connection, window, watched | (on ? ResizeRedirectMask : 0));
    const std::string why = refused.finish(nullptr, connection);
    if (on && !why.empty()) {
        TellPlayer("cannot hold the window's size (" + why +
                   "): another program may make it larger than the game can draw");
        XSelectInput(connection, window, watched);
        return;
    }
    guarding = on;
}

std::vector<Message> X11Watch::take(int maxWidth, int maxHeight,
                                    const std::function<void(XEvent&)>& other) {
    std::vector<Message> heard;
    if (!connection) return heard;
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    bool managerChanged = false, resizeAsked = false;
    int width = 0, height = 0;
    while (XPending(connection)) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == check) {
            managerChanged = true;
        } else if (event.xany.window != window || !window) {
            if (event.type == DestroyNotify && event.xdestroywindow.window == managerWindow)
                managerChanged = true;
            if (other) other(event);
        } else if (event.type == ResizeRequest) {
            resizeAsked = true;  // the last one asked for is the one that counts
            width = event.xresizerequest.width;
            height = event.xresizerequest.height;
        } else if (event.type == VisibilityNotify) {
            const bool now = event.xvisibility.state == VisibilityFullyObscured;
            if (now == covered) continue;
            covered = now;
            Message m;
            m.message = WM_SHOWWINDOW;
            m.wParam = now ? 0 : 1;
            m.lParam = now ? SW_OTHERZOOM : SW_OTHERUNZOOM;
            heard.push_back(m);
        } else if (event.type == DestroyNotify) {
            if (gone) continue;
            gone = windowDestroyed = true;
            Message m;
            m.message = WM_CLOSE;  // as a close: the game ends and says its strokes
            heard.push_back(m);
        } else {
            if (event.type == Expose) Exposed(exposedAreas, event);
            if (other) other(event);  // its exposes, for a box's loop
        }
    }
    if (gone) return heard;
    if (managerChanged) {
        // One that comes is followed at once; one that goes, after a grace.
        if (ManagerRuns(connection)) {
            reconsiderAt = {};
            guard(false);
        } else if (!guarding) {
            reconsiderAt = std::chrono::steady_clock::now() + managerGrace;
        }
    }
    if (reconsiderAt != std::chrono::steady_clock::time_point{} &&
        std::chrono::steady_clock::now() >= reconsiderAt) {
        reconsiderAt = {};
        guard(!ManagerRuns(connection));
    }
    if (resizeAsked) {
        XResizeWindow(connection, window, static_cast<unsigned>(SDL_min(width, maxWidth)),
                      static_cast<unsigned>(SDL_min(height, maxHeight)));
        XFlush(connection);
    }
    return heard;
}

void X11Watch::erase() {
    if (!connection || !window || gone) return;
    // Everything the server has exposed so far, as Win32 erases the update
    // region alone: the rest keeps what it shows (the last frame, once the GL
    // has gone).
    XSync(connection, False);
    XEvent event;
    while (XCheckTypedWindowEvent(connection, window, Expose, &event)) Exposed(exposedAreas, event);
    if (exposedAreas.empty()) return;
    if (!eraser) {
        eraser = XCreateGC(connection, window, 0, nullptr);
        XSetForeground(connection, eraser, BlackPixel(connection, DefaultScreen(connection)));
    }
    std::vector<XRectangle> areas;
    for (const Area& a : exposedAreas)
        areas.push_back({static_cast<short>(a.x), static_cast<short>(a.y),
                         static_cast<unsigned short>(a.width),
                         static_cast<unsigned short>(a.height)});
    exposedAreas.clear();
    XFillRectangles(connection, window, eraser, areas.data(), static_cast<int>(areas.size()));
    // Done before the repaint comes on SDL's connection: the server keeps the
    // order of requests only within one connection.
    XSync(connection, False);
}

void X11Watch::setIcon(const IconImage* images, int count) {
    if (!connection || !window || count <= 0) return;
    // Format 32 property data is an array of longs to Xlib, whatever their size.
    std::vector<long> words;
    for (int i = 0; i < count; ++i) {
        const int size = images[i].size;
        words.push_back(size);
        words.push_back(size);
        for (int p = 0; p < size * size; ++p) words.push_back(static_cast<long>(images[i].argb[p]));
    }
    XChangeProperty(connection, window, XInternAtom(connection, "_NET_WM_ICON", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(words.data()),
                    static_cast<int>(words.size()));
    XFlush(connection);
}

// Xft.dpi over 96 in quarter steps (120 is 1.25, 144 is 1.5), at least 1, and
// no larger than lets a window that reaches width x height from the screen's
// corner fit on it. A value that
// is no dpi (not a number, 0 or less, past any screen's) means 96.
double X11Watch::desktopScale(int width, int height) const {
    const char* resources = connection ? XResourceManagerString(connection) : nullptr;
    if (!resources) return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double dpi = 96;
    if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        const double asked = std::strtod(value.addr, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        if (end != value.addr && end && *end == '\0' && std::isfinite(asked) && asked > 0 &&
            asked <= maxDpi)
            dpi = asked;
    }
    if (database) XrmDestroyDatabase(database);
    double scale = std::max(1.0, std::round(dpi / 96 * 4) / 4);
    const int screen = DefaultScreen(connection);
    const int screenWidth = DisplayWidth(connection, screen),
              screenHeight = DisplayHeight(connection, screen);
    if (width > 0 && height > 0) {
        const double fits = std::floor(std::min(static_cast<double>(screenWidth) / width,
                                                static_cast<double>(screenHeight) / height) *
                                       4) /
                            4;
        scale = std::max(1.0, std::min(scale, fits));
    }
    return scale;
}
