#include "platform/x11_watch.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>  // XESetWireToEvent, Xlib's own hook into the events it reads
// Xlibint.h's own min and max macros would stand in for std::min and std::max.
#undef min
#undef max
#include <X11/Xresource.h>
#include <pthread.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/notices.h"
#include "platform/process.h"
#include "platform/x11_errors.h"
#include "platform/x11_property.h"

namespace {

// How Xlib makes an event of what came on the wire (XESetWireToEvent).
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Window sizedWindow = 0;              // the game's X window, once watched
int trueWidth = 0, trueHeight = 0;   // its size as the server last said
WireToEvent sdlConfigure = nullptr;  // how SDL's connection makes a ConfigureNotify, behind ours

// The connection ReachXServer made, until the watch takes it. Made once and
// kept: a thread waited on in vain outlives the wait.
struct Reaching {
    std::mutex lock;
    std::condition_variable done;
    bool answered = false;    // XOpenDisplay returned
    Display* made = nullptr;  // what it returned
};
Reaching* reaching = nullptr;

// A ConfigureNotify of the game window that another client sent is no word on
// its size: a window manager sends one to say where it moved the window, with
// the size unchanged, but any client may send any size, and SDL would take
// it (a 20000 x 20000 made the window as large as the cap, a 1 x 1 drew the
// picture into a corner). The size in it becomes the one the server last
// gave, before SDL reads it; the position is kept.
Bool KeepTrueSize(Display* display, XEvent* made, xEvent* wire) {
    if (!sdlConfigure(display, made, wire)) return False;
    XConfigureEvent& configure = made->xconfigure;
    if (configure.window != sizedWindow || !sizedWindow) return True;
    if (configure.send_event) {
        configure.width = trueWidth;
        configure.height = trueHeight;
    } else {
        trueWidth = configure.width;
        trueHeight = configure.height;
    }
    return True;
}

// The window a running window manager names on the root (and on itself, as
// the convention has it); 0 when none runs. A window manager that exits
// leaves the property behind, so the window itself is checked.
Window WindowManagerWindow(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto read = [&](Window on, Window& found) {
        const std::vector<long> named = WindowProperty32(display, on, check, XA_WINDOW, 1);
        if (named.size() == 1) found = static_cast<Window>(named[0]);
        return named.size() == 1;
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

// How long one look at the watch's events may take.
constexpr auto lookBudget = std::chrono::milliseconds(4);
// The root's property changes one look takes, at most; more are a storm,
// which the watch sits out for a while.
constexpr int rootLookEvents = 4096;
constexpr auto rootStormPause = std::chrono::seconds(1);

// ReachXServer's thread.
void* OpenDisplay(void*) {
    Display* made = XOpenDisplay(nullptr);
    std::lock_guard<std::mutex> hold(reaching->lock);
    reaching->made = made;
    reaching->answered = true;
    reaching->done.notify_all();
    return nullptr;
}

// The connection ReachXServer made, taken once.
Display* TakeReached() {
    if (!reaching) return nullptr;
    std::lock_guard<std::mutex> hold(reaching->lock);
    Display* made = reaching->made;
    reaching->made = nullptr;
    return made;
}

}  // namespace

bool ReachXServer(int seconds, std::string& why) {
    if (!reaching) reaching = new Reaching;
    pthread_t opener;
    if (pthread_create(&opener, nullptr, OpenDisplay, nullptr) != 0) {
        OpenDisplay(nullptr);  // no thread to be had: unbounded, as SDL's would be
        return true;
    }
    pthread_detach(opener);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::unique_lock<std::mutex> hold(reaching->lock);
    // In slices, so that a signal is seen soon; one that came before is no
    // reason to give up on a server that answers at once.
    const auto answered = [] { return reaching->answered; };
    while (!reaching->done.wait_for(hold, std::chrono::milliseconds(50), answered))
        if (EndingSignal() || std::chrono::steady_clock::now() >= until) break;
    if (reaching->answered) return true;
    const char* display = std::getenv("DISPLAY");
    const std::string server = "the X server of DISPLAY=" + std::string(display ? display : "");
    why = EndingSignal() ? "asked to end while waiting for " + server
                         : server + " accepts the connection but does not answer (given up after " +
                               std::to_string(seconds) + " s)";
    return false;
}

X11Watch::~X11Watch() {
    if (rootEvents) xcb_disconnect(rootEvents);
    if (eraser) XFreeGC(connection, eraser);
    if (connection) XCloseDisplay(connection);
}

void X11Watch::listenToRoot() {
    rootEvents = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(rootEvents)) {
        xcb_disconnect(rootEvents);
        rootEvents = nullptr;
        return;
    }
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(rootEvents,
                                 static_cast<xcb_window_t>(DefaultRootWindow(connection)),
                                 XCB_CW_EVENT_MASK, &mask);
    xcb_flush(rootEvents);
}

bool X11Watch::rootChanged() {
    const auto now = std::chrono::steady_clock::now();
    if (!rootEvents) {
        // Listened to again after a storm: what changed meanwhile is looked at then.
        if (now < rootQuietAt || rootQuietAt == std::chrono::steady_clock::time_point{})
            return false;
        listenToRoot();
        return true;
    }
    const xcb_atom_t check =
        static_cast<xcb_atom_t>(XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False));
    bool changed = false;
    for (int n = 0; n < rootLookEvents; ++n) {
        xcb_generic_event_t* event = xcb_poll_for_event(rootEvents);
        if (!event) return changed;
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == check)
            changed = true;
        std::free(event);
    }
    // A storm of them (a root whose properties change by the million): the
    // connection goes with all the server holds for it, and a new one listens
    // after a pause, when whatever changed is looked at once.
    xcb_disconnect(rootEvents);
    rootEvents = nullptr;
    rootQuietAt = now + rootStormPause;
    return true;
}

bool X11Watch::open() {
    if (connection) return true;
    Display* reached = TakeReached();
    if (!OnX11()) {
        if (reached) XCloseDisplay(reached);
        return false;
    }
    connection = reached ? reached : XOpenDisplay(nullptr);
    if (!connection) {
        TellPlayer(
            "cannot open a second connection to the X server: the window's size is not "
            "held on a bare server, and the message boxes are SDL's own");
        return false;
    }
    HandleXErrors(connection);
    listenToRoot();
    return true;
}

void X11Watch::watch(SDL_Window* sdlWindow) {
    Display* sdlDisplay = nullptr;
    Window x11Window = 0;
    if (!connection || window || !X11Of(sdlWindow, sdlDisplay, x11Window)) return;
    window = sizedWindow = x11Window;
    HandleGameWindowErrors(sdlDisplay, x11Window);
    XSelectInput(connection, window, watched);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(connection, window, &root, &x, &y, &width, &height, &border, &depth)) {
        trueWidth = static_cast<int>(width);
        trueHeight = static_cast<int>(height);
    }
    const WireToEvent before = XESetWireToEvent(sdlDisplay, ConfigureNotify, KeepTrueSize);
    if (before != KeepTrueSize) sdlConfigure = before;
    // SDL listens to every property change on the root, and asks the server
    // the name of each (looking for a colour profile, which the game never
    // asks of it): a storm of them on the root would hold its pump, pings and
    // all, for as long as it blows. The watch hears the one that matters.
    XWindowAttributes sdlRoot{};
    if (XGetWindowAttributes(sdlDisplay, DefaultRootWindow(sdlDisplay), &sdlRoot) &&
        (sdlRoot.your_event_mask & PropertyChangeMask))
        XSelectInput(sdlDisplay, DefaultRootWindow(sdlDisplay),
                     sdlRoot.your_event_mask & ~PropertyChangeMask);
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

std::vector<Event> X11Watch::take(int maxWidth, int maxHeight) {
    std::vector<Event> heard;
    if (!connection) return heard;
    bool managerChanged = rootChanged(), resizeAsked = false, nowCovered = covered;
    int width = 0, height = 0;
    // A few milliseconds at most, whatever floods the connection: the frame
    // is not held for as long as it lasts. What is left waits for the next look.
    const auto until = std::chrono::steady_clock::now() + lookBudget;
    for (int n = 1; XPending(connection); ++n) {
        if (n % 64 == 0 && std::chrono::steady_clock::now() > until) break;
        XEvent event;
        XNextEvent(connection, &event);
        if (event.xany.window != window || !window) {
            if (event.type == DestroyNotify && event.xdestroywindow.window == managerWindow)
                managerChanged = true;
            if (listener) listener(event);
        } else if (event.xany.send_event) {
            // Another client's word on the window (a size, covered, destroyed):
            // only the server's counts.
        } else if (event.type == ResizeRequest) {
            resizeAsked = true;  // the last one asked for is the one that counts
            width = event.xresizerequest.width;
            height = event.xresizerequest.height;
        } else if (event.type == VisibilityNotify) {
            nowCovered = event.xvisibility.state == VisibilityFullyObscured;
        } else if (event.type == DestroyNotify) {
            if (gone) continue;
            gone = true;
            GameWindowDestroyed();
            heard.push_back({EventKind::close});  // the game ends and says its strokes
        } else {
            if (event.type == Expose) Exposed(exposedAreas, event);
            if (listener) listener(event);  // its exposes, for a box's loop
        }
    }
    // Only where it ends up: covered and uncovered a hundred times since the
    // last look is no change at all (the uncovering's expose repaints it).
    if (nowCovered != covered && !gone) {
        covered = nowCovered;
        heard.push_back({covered ? EventKind::covered : EventKind::uncovered});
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
