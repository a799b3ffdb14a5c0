/*
 * Lays out, shows and answers a one-button message box drawn with plain Xlib calls. open() needs
 * the display, owner and scale set beforehand; it measures the text, creates the window, sets its
 * properties and maps it. After that the box lives on the events given to handle(), which paints
 * it, takes the keyboard once it is mapped, and sets `closed` when it is answered. The destructor
 * hands the keyboard back and frees the X resources.
 */
#include "platform/x11_box.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>

#include "platform/x11.h"

// The focus goes back before the window is destroyed: afterwards the server would already have
// moved it, and the test for the box still holding it would fail. Each resource is checked, so a
// box whose open() failed can be destroyed too.
X11Box::~X11Box() {
    if (focusBefore != None) {
        // Still the box's: back where it was (the game, as SDL put it there).
        Window now = None;
        int revert = RevertToNone;
        XGetInputFocus(display, &now, &revert);
        // The window that had the focus may have been closed or hidden since, which makes the
        // request an X error.
        XErrorCatch gone;
        if (now == window) XSetInputFocus(display, focusBefore, revertBefore, CurrentTime);
        gone.finish(nullptr, display);
    }
    if (gc) XFreeGC(display, gc);
    if (font) XFreeFont(display, font);
    if (window) XDestroyWindow(display, window);
    // Without the flush the destroy request could wait in Xlib's buffer and the box stay on the
    // screen.
    XFlush(display);
}

// A colour the screen can show; on a screen of few colours, the black or
// white given, so that the text stays readable.
unsigned long X11Box::colour(int r, int g, int b, unsigned long otherwise) const {
    // X colours have 16 bits a channel; 257 stretches 8 bits over the full range, 255 becoming
    // 65535.
    XColor c{};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    const Colormap map = DefaultColormap(display, DefaultScreen(display));
    return XAllocColor(display, map, &c) ? c.pixel : otherwise;
}

// Everything is measured before the window is made, as its size and place depend on the font and
// the text. False, with no window created, if no font loads.
bool X11Box::open(const char* caption, const char* text) {
    // The 13-pixel fixed font, or twice its size on a desktop scaled twice.
    for (const char* name : {scale >= 2 ? "12x24" : "fixed", "fixed"})
        if (!font) font = XLoadQueryFont(display, name);
    if (!font) return false;

    std::string all = text;
    // Empty lines are kept: "a\n\nb" gives "a", "" and "b". An empty text still gives one line, so
    // the box has room for at least one.
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    margin = 10 * scale;
    lineHeight = font->ascent + font->descent;
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth =
            std::max(textWidth, XTextWidth(font, line.c_str(), static_cast<int>(line.size())));
    // At scale 1 a label 12 pixels wide needs 32 with its padding, so the minimum of 80 wins.
    button.width =
        static_cast<unsigned short>(std::max(80 * scale, XTextWidth(font, "OK", 2) + 20 * scale));
    button.height = static_cast<unsigned short>(lineHeight + 10 * scale);
    width = std::max(textWidth, static_cast<int>(button.width)) + 2 * margin;
    // One margin above the text, two between text and button, one below. At scale 1, two lines of
    // 13 pixels and a button of 23 make 10 + 26 + 20 + 23 + 10 = 89.
    height =
        margin + static_cast<int>(lines.size()) * lineHeight + 2 * margin + button.height + margin;
    button.x = static_cast<short>((width - button.width) / 2);
    button.y = static_cast<short>(height - margin - button.height);

    const int screen = DefaultScreen(display);
    const unsigned long black = BlackPixel(display, screen), white = WhitePixel(display, screen);
    // If no colour can be had, panel and face both turn black, and the white edge still shows
    // where the button is.
    panel = colour(56, 54, 53, black);
    ink = colour(209, 207, 205, white);
    face = colour(105, 102, 99, black);
    edge = colour(140, 135, 129, white);

    int x = 0, y = 0;
    place(x, y);
    // Listening from the moment it exists: a key sent as soon as its name shows is heard.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = panel;
    attributes.border_pixel = edge;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | StructureNotifyMask;
    window = XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    // Set before the window is mapped, since a window manager reads them when it takes the window
    // on.
    setProperties(caption, x, y);
    gc = XCreateGC(display, window, 0, nullptr);
    XSetFont(display, gc, font->fid);
    // Nothing is drawn here: the first Expose brings the drawing, and MapNotify the focus.
    XMapRaised(display, window);
    XFlush(display);
    return true;
}

// Centred over the game's window where it is on screen, and on the screen.
void X11Box::place(int& x, int& y) const {
    const int screen = DefaultScreen(display);
    const int screenWidth = DisplayWidth(display, screen),
              screenHeight = DisplayHeight(display, screen);
    int cx = screenWidth / 2, cy = screenHeight / 2;
    XWindowAttributes a;
    Window child = 0;
    int ox = 0, oy = 0;
    // The corner is translated to the root because a window manager may have put the game's window
    // inside a frame, and its own x and y would then be relative to that frame.
    if (XGetWindowAttributes(display, owner, &a) && a.map_state == IsViewable &&
        XTranslateCoordinates(display, owner, RootWindow(display, screen), 0, 0, &ox, &oy,
                              &child)) {
        cx = ox + a.width / 2;
        cy = oy + a.height / 2;
    }
    // Kept whole on the screen: on one 1920 wide, a box of 300 centred at 1900 moves from 1750 to
    // 1620. The inner max keeps the upper bound from going below 0, which std::clamp does not
    // allow; a box larger than the screen starts at 0.
    x = std::clamp(cx - width / 2, 0, std::max(0, screenWidth - width));
    y = std::clamp(cy - height / 2, 0, std::max(0, screenHeight - height));
}

void X11Box::setProperties(const char* caption, int x, int y) {
    // The title is given twice: the older property for any manager, and the UTF-8 one for those
    // that know it.
    XStoreName(display, window, caption);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(caption),
                    static_cast<int>(std::string(caption).size()));
    // The game's own: its class and process, and it belongs to the game's window.
    XSetTransientForHint(display, window, owner);
    XClassHint ownerClass{};
    const bool hasClass = XGetClassHint(display, owner, &ownerClass) != 0;
    // Writable arrays, because XClassHint holds plain char pointers. They serve only when the
    // game's window has no class of its own.
    char gameName[] = "gravemoor", gameClass[] = "Gravemoor";
    XClassHint boxClass{hasClass ? ownerClass.res_name : gameName,
                        hasClass ? ownerClass.res_class : gameClass};
    XSetClassHint(display, window, &boxClass);
    if (hasClass) {
        XFree(ownerClass.res_name);
        XFree(ownerClass.res_class);
    }
    // A long, because Xlib reads format 32 data as longs; a 4-byte pid would be read past its end
    // where a long has 8.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    // A process number means something only together with its machine. The last byte is kept back
    // so that a name cut short still ends in a zero.
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        XTextProperty machine{};
        char* hostList[] = {host};
        if (XStringListToTextProperty(hostList, 1, &machine)) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    // A dialog, modal for its window; it takes the keyboard; fixed in size.
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    // Written directly, which is right only before mapping; on a mapped window the manager has to
    // be asked by a message.
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&modal), 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    // Equal minimum and maximum sizes forbid resizing, as the layout is computed only once, in
    // open().
    XSizeHints size{};
    size.flags = PPosition | USPosition | PMinSize | PMaxSize;
    size.x = x;
    size.y = y;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    XSetWMNormalHints(display, window, &size);
    // Closed by the window manager's close button as by OK; pings answered.
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    ping = XInternAtom(display, "_NET_WM_PING", False);
    // Without WM_DELETE_WINDOW on offer, a manager's close button may cut the whole connection
    // instead of sending a message.
    Atom offered[] = {deleteWindow, ping};
    XSetWMProtocols(display, window, offered, 2);
}

// Repaints the whole box from back to front. One GC serves for all of it, so the colour is set
// again before each part.
void X11Box::draw() const {
    XSetForeground(display, gc, panel);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    XSetForeground(display, gc, ink);
    // XDrawString wants the baseline, not the top: with a margin of 10, an ascent of 11 and lines
    // of 13, the baselines are at 21 and 34.
    for (size_t i = 0; i < lines.size(); ++i)
        XDrawString(display, window, gc, margin,
                    margin + static_cast<int>(i) * lineHeight + font->ascent, lines[i].c_str(),
                    static_cast<int>(lines[i].size()));
    XSetForeground(display, gc, face);
    XFillRectangle(display, window, gc, button.x, button.y, button.width, button.height);
    XSetForeground(display, gc, edge);
    // XDrawRectangle covers one pixel more than the size it is given, hence the 1 taken off each
    // side.
    XDrawRectangle(display, window, gc, button.x, button.y, button.width - 1u, button.height - 1u);
    XSetForeground(display, gc, ink);
    XDrawString(display, window, gc, button.x + (button.width - XTextWidth(font, "OK", 2)) / 2,
                button.y + (button.height - lineHeight) / 2 + font->ascent, "OK", 2);
    XFlush(display);
}

// The keyboard is the box's, so that Return and Escape answer it at once: a
// window manager is asked for it, and it is taken as well. A manager gives it
// back when the box goes; without one the box does, to where it was (SDL puts
// it on the game's window, so it does not follow the pointer).
void X11Box::takeFocus() {
    // Remembered once, so a second mapping does not overwrite it. None also tells the destructor
    // that there is nothing to give back, as when a manager runs.
    if (!managed && focusBefore == None) {
        XGetInputFocus(display, &focusBefore, &revertBefore);
        if (focusBefore == window) focusBefore = None;
    }
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = window;
    ask.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = 1;  // from an application
    ask.xclient.data.l[1] = CurrentTime;
    ask.xclient.data.l[2] = static_cast<long>(owner);  // the window active until now
    const Window root = DefaultRootWindow(display);
    // Sent to the root with these masks so that a window manager receives it; on a bare server it
    // has no effect.
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &ask);
    // The window may have been hidden again by now, and focusing a window that is not viewable is
    // an X error.
    XErrorCatch notViewable;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    notViewable.finish(nullptr, display);
}

// The right and bottom edges are outside: a button at x 10, 80 wide, takes 10 to 89.
bool X11Box::onButton(int x, int y) const {
    return x >= button.x && y >= button.y && x < button.x + button.width &&
           y < button.y + button.height;
}

void X11Box::handle(XEvent& event) {
    if (event.xany.window != window) return;
    switch (event.type) {
        case Expose:
            // The count tells how many exposes are still to come; one drawing at the last is
            // enough, as draw() repaints everything.
            if (event.xexpose.count == 0) draw();
            break;
        case MapNotify:
            // Not earlier, as an unmapped window cannot take the focus.
            takeFocus();
            break;
        // On the release, so that the key's release does not go to a window gone.
        case KeyPress: {
            // Index 0 is the key without modifiers, so Shift or Caps Lock makes no difference.
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            const bool answers =
                key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
            // Any other key clears it: Return down, A down, Return up does not close the box. Nor
            // does the release of a key that was pressed before the box had the keyboard.
            keyDown = answers ? key : 0;
            break;
        }
        case KeyRelease:
            if (keyDown && XLookupKeysym(&event.xkey, 0) == keyDown) closed = true;
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1) armed = onButton(event.xbutton.x, event.xbutton.y);
            break;
        case ButtonRelease:
            // Press and release must both be on the button, so dragging off it before letting go
            // cancels the click.
            if (event.xbutton.button == Button1 && armed &&
                onButton(event.xbutton.x, event.xbutton.y))
                closed = true;
            armed = false;
            break;
        case ClientMessage:
            if (event.xclient.message_type != protocols) break;
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) closed = true;
            if (static_cast<Atom>(event.xclient.data.l[0]) == ping) {
                const Window root = DefaultRootWindow(display);
                // A ping is answered by sending the same event back to the root with only its
                // window changed, since the manager matches the reply by the data inside. It is
                // flushed at once, or the manager could take the game for hung.
                event.xclient.window = root;
                XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                           &event);
                XFlush(display);
            }
            break;
        default:
            break;
    }
}
