// The SDL backend's watch on X11: a connection of its own to the X server
// that hears what SDL does not report and holds the window's size where
// nothing else does. (Its X errors are x11_errors.h's.)
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/win32.h"

struct SDL_Window;
struct _XDisplay;  // Xlib's Display
union _XEvent;     // Xlib's XEvent
struct _XGC;       // Xlib's GC
struct xcb_connection_t;

// Connects to the X server of DISPLAY before SDL does, giving up after
// `seconds` or when a signal asks the game to end: XOpenDisplay has no bound
// of its own, and a server that accepts the connection and never answers (a
// stalled ssh -X tunnel) would hold the game for ever. False, with why, only
// then; a server that refuses is left for SDL to find. The connection made is
// the watch's (X11Watch::open).
bool ReachXServer(int seconds, std::string& why);

// Our own connection to the X server. Through it:
// - without a window manager nothing holds a window to its maximum size: any
//   client may make it larger than the renderer can draw into, and the next
//   frame fails inside Mesa before the new size could even be seen. So other
//   clients' resizes of the window are redirected here and carried out
//   within the cap. A window manager keeps to the maximum size by itself, so
//   while one runs (it may start, stop or be replaced at any time) its
//   resizes are left alone;
// - the window covered whole by others, uncovered, or destroyed by another
//   program, which SDL does not report;
// - what of the window was exposed, erased black ahead of a repaint, and
//   told to a box's loop (box.cpp; the box has a connection of its own);
// - the desktop's scale (Xft.dpi), before any window is made, and the icon.
class X11Watch {
    _XDisplay* connection = nullptr;         // ours; SDL has its own
    unsigned long window = 0;                // the game's X window, once watched
    bool guarding = false;                   // its resizes come here (no window manager)
    unsigned long managerWindow = 0;         // the running window manager's, watched for its end
    bool covered = false;                    // covered whole, as the server last said
    bool gone = false;                       // destroyed by another program
    _XGC* eraser = nullptr;                  // black, for erasing it
    std::function<void(_XEvent&)> listener;  // hears what take leaves

  public:
    struct Area {
        int x, y, width, height;
    };

  private:
    std::vector<Area> exposedAreas;                        // exposed since the last erase
    std::chrono::steady_clock::time_point reconsiderAt{};  // the manager went: look again then
    // The root's property changes come on a connection of their own, read a
    // bounded number at a look: Xlib reads all a connection has before it
    // hands over one event, which a storm of them makes a wait without end.
    xcb_connection_t* rootEvents = nullptr;
    std::chrono::steady_clock::time_point rootQuietAt{};  // after a storm: listen again then

  public:
    X11Watch() = default;
    ~X11Watch();
    X11Watch(const X11Watch&) = delete;
    X11Watch& operator=(const X11Watch&) = delete;

    // Connects, on X11 only; says on standard error why it cannot.
    bool open();
    // Starts watching the game's window.
    void watch(SDL_Window* window);
    // Takes all that arrived: carries out redirected resizes within the cap,
    // follows the window manager, and returns what the game must hear (the
    // window covered or uncovered, a close when it was destroyed). The
    // listener hears the rest: other windows' events, the window's exposes.
    std::vector<Event> take(int maxWidth, int maxHeight);
    // The one listener (a box's loop, while it is up); none with an empty one.
    void listen(std::function<void(_XEvent&)> listener) { this->listener = std::move(listener); }

    // Fills what of the watched window was exposed since the last erase with
    // black, its class's background.
    void erase();
    // Gives the watched window its icon, every size of it (_NET_WM_ICON).
    void setIcon(const IconImage* images, int count);
    // The desktop's scale, as a program that does not know of scales is
    // scaled: Xft.dpi in quarter steps of 96, bounded so that a window
    // reaching width x height from the screen's corner fits on it; 1 when unset.
    double desktopScale(int width, int height) const;

    _XDisplay* display() const { return connection; }
    unsigned long gameWindow() const { return window; }
    bool windowGone() const { return gone; }
    bool windowManaged() const { return window && !guarding; }  // a window manager runs

  private:
    void guard(bool on);  // starts or stops taking the window's resizes
    void listenToRoot();  // connects rootEvents, for the root's property changes
    bool rootChanged();   // whether the window manager's word on the root may have changed
};
