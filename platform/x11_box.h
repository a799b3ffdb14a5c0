// A message box as a window of the game's own, on an X connection of its own
// (another program may cut it, as xkill does, and only the box goes): owned
// by the game window as a Win32 box is by its owner, so that a window manager
// keeps it above the game and gives it the keyboard; placed where a box with
// no owner stands, at the centre of the game window's monitor; a fixed-size
// dialog with the game's class and process, answering the window manager's
// pings. Its text is drawn with Xft in the desktop's "sans" at the desktop's
// scale (the server's core "fixed" font where Xft has no font), long lines
// wrapped to the monitor, with an OK button; it is at least as wide as a
// window manager's title bar needs for its caption, and where no window
// manager draws the caption it draws a title strip of its own. Return,
// Escape, space, OK and the window manager's close button answer it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

struct _XftFont;
struct _XftDraw;

class X11Box {
  public:
    // Where a box stands: the monitor's rectangle on the root window.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    X11Box(const char* displayName, Window owner, double scale, bool managed, Area monitor)
        : displayName(displayName),
          owner(owner),
          scale(scale),
          managed(managed),
          monitor(monitor) {}
    ~X11Box();
    X11Box(const X11Box&) = delete;
    X11Box& operator=(const X11Box&) = delete;

    // Connects, makes and shows the box; false when it cannot (no connection,
    // no font of any kind).
    bool open(const char* caption, const char* text);
    // The connection's descriptor, to wait on.
    int descriptor() const { return display ? ConnectionNumber(display) : -1; }
    // Handles everything that has arrived.
    void take();
    // Answered by the player.
    bool isClosed() const { return closed; }
    // Taken away from outside: its connection cut, its window destroyed, or
    // unmapped (not minimised) for longer than a window manager's reparenting.
    bool isLost();
    // Takes the box down; true when it had the keyboard as it went, which
    // then goes back to the game window (at once with no window manager).
    bool close();

  private:
    // One font of the box: Xft's, or the server's core font where Xft has none.
    struct Face {
        _XftFont* xft = nullptr;
        XFontStruct* core = nullptr;
        int ascent = 0, descent = 0;
        int height() const { return ascent + descent; }
    };
    // A colour as the screen shows it: its pixel, and what it stands for.
    struct Colour {
        unsigned long pixel = 0;
        unsigned short red = 0, green = 0, blue = 0;
    };

    const std::string displayName;
    const Window owner;  // the game's window
    const double scale;  // the desktop's
    const bool managed;  // a window manager runs
    const Area monitor;
    Display* display = nullptr;  // the box's own connection
    Window window = 0;
    GC gc = nullptr;
    _XftDraw* draw = nullptr;
    Face text, title;  // the box's words; the caption in its own strip (no window manager)
    std::string caption;
    std::vector<std::string> lines;  // wrapped
    int width = 0, height = 0;
    int margin = 0, strip = 0;  // the title strip's height, 0 under a window manager
    XRectangle button{};        // OK
    Colour panel, ink, face, edge, bar, barInk;
    Atom protocols = 0, deleteWindow = 0, ping = 0, wmState = 0;
    bool armed = false;            // the button pressed and not yet let go
    std::vector<KeySym> keysDown;  // answering keys pressed since the box showed
    bool closed = false;
    bool connectionLost = false, destroyed = false;
    std::chrono::steady_clock::time_point unmappedAt{};  // unmapped by another, since then

    static void ConnectionLost(Display* display, void* box);

    bool loadFace(Face& face, double pixels, bool bold);
    void freeFace(Face& face);
    int textWidth(const Face& face, const std::string& s) const;
    void drawText(const Face& face, const Colour& colour, int x, int y, const std::string& s);
    Colour colour(int r, int g, int b, bool dark) const;
    bool iconic() const;
    void layOut(const char* text);
    void place(int& x, int& y) const;
    void setProperties(int x, int y);
    void paint();
    bool onButton(int x, int y) const;
    void takeFocus();
    void handle(XEvent& event);
    void key(KeySym key, bool down);
};
