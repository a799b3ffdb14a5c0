// A message box as a window of the game's own on an X connection: owned by
// the game window as a Win32 box is by its owner, so that a window manager
// keeps it above the game, centres it there and gives it the keyboard; a
// dialog with the game's class and process, answering the window manager's
// pings. It shows the text in a monospaced font, as a Win32 box lines up its
// tabs, with an OK button; Return, Escape, space, OK and the window manager's
// close button answer it.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

class X11Box {
    Display* display;
    Window owner;                 // the game's window
    int scale;                    // the desktop's
    bool managed;                 // a window manager runs
    Window window = 0;            // the box
    GC gc = nullptr;              // its drawing state
    XFontStruct* font = nullptr;  // monospaced, as a Win32 box lines up tabs
    std::vector<std::string> lines;
    int width = 0, height = 0;  // the box's
    int margin = 0, lineHeight = 0;
    XRectangle button{};  // OK
    unsigned long panel = 0, ink = 0, face = 0, edge = 0;
    Atom protocols = 0, deleteWindow = 0, ping = 0;
    bool armed = false;  // the button pressed and not yet let go
    KeySym keyDown = 0;  // Return, Escape or space pressed and not yet let go
    bool closed = false;
    Window focusBefore = None;  // with no window manager, given back when the box goes
    int revertBefore = RevertToNone;

  public:
    X11Box(Display* display, Window owner, int scale, bool managed)
        : display(display), owner(owner), scale(scale), managed(managed) {}
    ~X11Box();
    X11Box(const X11Box&) = delete;
    X11Box& operator=(const X11Box&) = delete;

    // Makes and shows the box; false when it cannot (no font on the server).
    bool open(const char* caption, const char* text);
    void handle(XEvent& event);
    bool isClosed() const { return closed; }

  private:
    unsigned long colour(int r, int g, int b, unsigned long otherwise) const;
    void place(int& x, int& y) const;
    void setProperties(const char* caption, int x, int y);
    void draw() const;
    bool onButton(int x, int y) const;
    void takeFocus();
};
