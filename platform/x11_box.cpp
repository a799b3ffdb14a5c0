#include "platform/x11_box.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/notices.h"
#include "platform/x11_errors.h"
#include "platform/x11_property.h"

namespace {

// Sizes at a scale of 1 (96 dpi), in pixels.
constexpr double textPixels = 13;  // the words, as the 13-pixel fixed font was
constexpr int marginPixels = 10;
constexpr int stripPadPixels = 5;       // above and below the caption in the box's own strip
constexpr int buttonPixels = 80;        // the OK button's least width
constexpr int screenEdgePixels = 24;    // kept free on either side of the widest box
constexpr int titleRoomPixels = 130;    // a title bar's icon, buttons and padding
constexpr double titleFontRatio = 1.2;  // a title bar's bold font, against the box's
constexpr auto reparentGrace = std::chrono::seconds(1);  // unmapped this long: taken away

bool toldNoXft = false;  // said once a process: the boxes drew in the core font

bool Answers(KeySym key) {
    return key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
}

int Scaled(double scale, int pixels) {
    return static_cast<int>(std::lround(pixels * scale));
}

// A line's leading blanks (a tab's expansion), which its wrapped rest keeps.
std::string Indent(const std::string& line) {
    const size_t words = line.find_first_not_of(' ');
    return line.substr(0, words == std::string::npos ? 0 : words);
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

X11Box::~X11Box() {
    close();
}

bool X11Box::close() {
    if (!display) return false;
    bool hadKeyboard = false;
    if (window && !connectionLost && !destroyed) {
        Window now = None;
        int revert = RevertToNone;
        XGetInputFocus(display, &now, &revert);
        hadKeyboard = now == window;
    }
    {
        // A window another program destroyed takes its picture with it.
        XErrorCatch gone;
        if (draw) XftDrawDestroy(draw);
        freeFace(text);
        freeFace(title);
        if (gc) XFreeGC(display, gc);
        if (window && !destroyed) XDestroyWindow(display, window);
        gone.finish(nullptr, display);
    }
    // With no window manager the keyboard goes back to the game at once.
    if (hadKeyboard && !managed) {
        XErrorCatch notViewable;
        XSetInputFocus(display, owner, RevertToParent, CurrentTime);
        notViewable.finish(nullptr, display);
    }
    XCloseDisplay(display);  // a connection already lost does nothing more
    display = nullptr;
    draw = nullptr;
    gc = nullptr;
    return hadKeyboard;
}

void X11Box::ConnectionLost(Display*, void* box) {
    static_cast<X11Box*>(box)->connectionLost = true;
}

bool X11Box::loadFace(Face& f, double pixels, bool bold) {
    const int screen = DefaultScreen(display);
    f.xft = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, "sans", XFT_PIXEL_SIZE,
                        XftTypeDouble, pixels, XFT_WEIGHT, XftTypeInteger,
                        bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, XFT_ANTIALIAS, XftTypeBool, True,
                        nullptr);
    if (f.xft) {
        f.ascent = f.xft->ascent;
        f.descent = f.xft->descent;
        return true;
    }
    // No font through Xft: the server's own, 13 pixels or twice that.
    for (const char* name : {pixels >= 2 * textPixels ? "12x24" : "fixed", "fixed"})
        if (!f.core) f.core = XLoadQueryFont(display, name);
    if (!f.core) return false;
    if (!toldNoXft) {
        toldNoXft = true;
        TellPlayer(
            "no font for the message boxes through Xft and fontconfig: they are drawn in "
            "the X server's \"fixed\" font");
    }
    f.ascent = f.core->ascent;
    f.descent = f.core->descent;
    return true;
}

void X11Box::freeFace(Face& f) {
    if (f.xft) XftFontClose(display, f.xft);
    if (f.core) XFreeFont(display, f.core);
    f = Face{};
}

int X11Box::textWidth(const Face& f, const std::string& s) const {
    if (f.xft) {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(display, f.xft, reinterpret_cast<const FcChar8*>(s.data()),
                           static_cast<int>(s.size()), &extents);
        return extents.xOff;
    }
    return XTextWidth(f.core, s.c_str(), static_cast<int>(s.size()));
}

void X11Box::drawText(const Face& f, const Colour& c, int x, int y, const std::string& s) {
    if (f.xft && draw) {
        XftColor colour{};
        colour.pixel = c.pixel;
        colour.color.red = c.red;
        colour.color.green = c.green;
        colour.color.blue = c.blue;
        colour.color.alpha = 0xffff;
        XftDrawStringUtf8(draw, &colour, f.xft, x, y, reinterpret_cast<const FcChar8*>(s.data()),
                          static_cast<int>(s.size()));
        return;
    }
    XSetFont(display, gc, f.core->fid);
    XSetForeground(display, gc, c.pixel);
    XDrawString(display, window, gc, x, y, s.c_str(), static_cast<int>(s.size()));
}

// A colour the screen can show; on a screen of few colours, black or white
// as asked, so that the text stays readable.
X11Box::Colour X11Box::colour(int r, int g, int b, bool dark) const {
    XColor c{};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    const int screen = DefaultScreen(display);
    Colour out;
    if (XAllocColor(display, DefaultColormap(display, screen), &c)) {
        out.pixel = c.pixel;
        out.red = c.red;
        out.green = c.green;
        out.blue = c.blue;
    } else {
        out.pixel = dark ? BlackPixel(display, screen) : WhitePixel(display, screen);
        out.red = out.green = out.blue = dark ? 0 : 0xffff;
    }
    return out;
}

bool X11Box::open(const char* boxCaption, const char* boxText) {
    display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    XSetIOErrorExitHandler(display, ConnectionLost, this);
    // Fonts freed as they are closed, not kept for later: Xft freeing them
    // only as the connection closes brings XRender's record of it back, and
    // the next connection made at the same address would find it stale.
    if (FcPattern* defaults = FcPatternCreate()) {
        FcPatternAddInteger(defaults, XFT_MAX_UNREF_FONTS, 0);
        XftDefaultSet(display, defaults);
    }
    if (!loadFace(text, textPixels * scale, false) || !loadFace(title, textPixels * scale, true))
        return false;
    caption = boxCaption;
    layOut(boxText);

    const int screen = DefaultScreen(display);
    panel = colour(56, 54, 53, true);
    ink = colour(209, 207, 205, false);
    face = colour(105, 102, 99, true);
    edge = colour(140, 135, 129, false);
    bar = colour(36, 58, 92, true);
    barInk = colour(240, 240, 240, false);

    int x = 0, y = 0;
    place(x, y);
    // Listening from the moment it exists: a key sent as soon as its name shows is heard.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = panel.pixel;
    attributes.border_pixel = edge.pixel;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | StructureNotifyMask;
    window = XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    XErrorCatch ownerGone;  // the game's window may go at any time
    setProperties(x, y);
    // A key typed to the game's window while the box comes up is the box's,
    // as it would be a Win32 box's that has the keyboard from its first moment.
    XSelectInput(display, owner, KeyPressMask | KeyReleaseMask);
    ownerGone.finish(nullptr, display);
    gc = XCreateGC(display, window, 0, nullptr);
    if (text.xft)
        draw = XftDrawCreate(display, window, DefaultVisual(display, screen),
                             DefaultColormap(display, screen));
    XMapRaised(display, window);
    // With no window manager the map is done at once: the keyboard is taken
    // in the same breath, before a key can go past the box.
    if (!managed) {
        XErrorCatch notViewable;
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        notViewable.finish(nullptr, display);
    }
    XFlush(display);
    return !connectionLost;
}

// The words wrapped to what the monitor can hold, and the box's size: the
// widest line, the OK button, and what a title bar needs for the caption.
void X11Box::layOut(const char* boxText) {
    margin = Scaled(scale, marginPixels);
    const int screenWidth = monitor.width > 0 ? monitor.width : DisplayWidth(display, 0);
    const int widest =
        std::max(Scaled(scale, 200), screenWidth - 2 * Scaled(scale, screenEdgePixels));
    const int textRoom = widest - 2 * margin;

    lines.clear();
    std::string all = boxText;
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        const std::string line =
            TrimEnd(all.substr(start, end == std::string::npos ? end : end - start));
        const std::string indent = Indent(line);
        std::string now = indent;
        bool wordOnLine = false;
        for (size_t at = indent.size(); at < line.size();) {
            size_t next = line.find(' ', at);
            if (next == std::string::npos) next = line.size();
            std::string word = line.substr(at, next - at);
            at = next + 1;
            const std::string tried = wordOnLine ? now + " " + word : now + word;
            if (textWidth(text, tried) <= textRoom || !wordOnLine) {
                now = tried;
                wordOnLine = true;
            } else {
                lines.push_back(now);
                now = indent + word;
            }
            // A word wider than the room on its own is cut where it must be.
            while (textWidth(text, now) > textRoom && now.size() > indent.size() + 1) {
                size_t cut = now.size() - 1;
                while (cut > indent.size() + 1 && textWidth(text, now.substr(0, cut)) > textRoom)
                    --cut;
                lines.push_back(now.substr(0, cut));
                now = indent + now.substr(cut);
            }
        }
        lines.push_back(now);
        if (end == std::string::npos) break;
        start = end + 1;
    }

    int textWide = 0;
    for (const std::string& line : lines) textWide = std::max(textWide, textWidth(text, line));
    button.width = static_cast<unsigned short>(
        std::max(Scaled(scale, buttonPixels), textWidth(text, "OK") + Scaled(scale, 20)));
    button.height = static_cast<unsigned short>(text.height() + Scaled(scale, 10));
    // A window manager draws the caption in a bold font of its own, a little
    // larger than the box's, beside its icon and buttons.
    const int titleNeeds =
        static_cast<int>(std::lround(textWidth(title, caption) * titleFontRatio)) +
        Scaled(scale, titleRoomPixels);
    width = std::max({textWide + 2 * margin, button.width + 2 * margin, titleNeeds});
    width = std::min(width, widest);
    strip = managed ? 0 : title.height() + 2 * Scaled(scale, stripPadPixels);
    height = strip + margin + static_cast<int>(lines.size()) * text.height() + 2 * margin +
             button.height + margin;
    button.x = static_cast<short>((width - button.width) / 2);
    button.y = static_cast<short>(height - margin - button.height);
}

// At the centre of the monitor that holds the game window, as a box with no
// owner stands, and on it.
void X11Box::place(int& x, int& y) const {
    Area on = monitor;
    if (on.width <= 0 || on.height <= 0)
        on = {0, 0, DisplayWidth(display, DefaultScreen(display)),
              DisplayHeight(display, DefaultScreen(display))};
    x = on.x + std::max(0, (on.width - width) / 2);
    y = on.y + std::max(0, (on.height - height) / 2);
}

void X11Box::setProperties(int x, int y) {
    XStoreName(display, window, caption.c_str());
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(caption.c_str()),
                    static_cast<int>(caption.size()));
    // The game's own: its class and process, and it belongs to the game's window.
    XSetTransientForHint(display, window, owner);
    XClassHint ownerClass{};
    const bool hasClass = XGetClassHint(display, owner, &ownerClass) != 0;
    char gameName[] = "gravemoor", gameClass[] = "Gravemoor";
    XClassHint boxClass{hasClass ? ownerClass.res_name : gameName,
                        hasClass ? ownerClass.res_class : gameClass};
    XSetClassHint(display, window, &boxClass);
    if (hasClass) {
        XFree(ownerClass.res_name);
        XFree(ownerClass.res_class);
    }
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        XTextProperty machine{};
        char* hostList[] = {host};
        if (XStringListToTextProperty(hostList, 1, &machine)) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    // A dialog, modal for its window; it takes the keyboard.
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&modal), 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    // Where it stands is the program's word, its centre there whatever the
    // frame; fixed in size.
    XSizeHints size{};
    size.flags = PPosition | USPosition | PMinSize | PMaxSize | PWinGravity;
    size.x = x;
    size.y = y;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
    size.win_gravity = CenterGravity;
    XSetWMNormalHints(display, window, &size);
    // Moved and closed, nothing else: no minimise, maximise or resize offered.
    const long motifFunctions = 1L << 0, motifMove = 1L << 2, motifClose = 1L << 5;
    const long motif[5] = {motifFunctions, motifMove | motifClose, 0, 0, 0};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    // Closed by the window manager's close button as by OK; pings answered.
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    ping = XInternAtom(display, "_NET_WM_PING", False);
    wmState = XInternAtom(display, "WM_STATE", False);
    Atom offered[] = {deleteWindow, ping};
    XSetWMProtocols(display, window, offered, 2);
}

void X11Box::paint() {
    XSetForeground(display, gc, panel.pixel);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    if (strip > 0) {
        // No window manager draws the caption: the box does, in a strip of its own.
        XSetForeground(display, gc, bar.pixel);
        XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width),
                       static_cast<unsigned>(strip));
        drawText(title, barInk, margin, (strip - title.height()) / 2 + title.ascent, caption);
    }
    const int top = strip + margin;
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(text, ink, margin, top + static_cast<int>(i) * text.height() + text.ascent,
                 lines[i]);
    XSetForeground(display, gc, face.pixel);
    XFillRectangle(display, window, gc, button.x, button.y, button.width, button.height);
    XSetForeground(display, gc, edge.pixel);
    XDrawRectangle(display, window, gc, button.x, button.y, button.width - 1u, button.height - 1u);
    drawText(text, ink, button.x + (button.width - textWidth(text, "OK")) / 2,
             button.y + (button.height - text.height()) / 2 + text.ascent, "OK");
    XFlush(display);
}

// The keyboard is the box's, so that Return and Escape answer it at once: a
// window manager is asked for it, and it is taken as well.
void X11Box::takeFocus() {
    // From an application (1), the window active until now named.
    SendToRoot(display, window, "_NET_ACTIVE_WINDOW", 1, CurrentTime, static_cast<long>(owner));
    XErrorCatch notViewable;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    notViewable.finish(nullptr, display);
}

// The right and bottom edges are outside: a button at x 10, 80 wide, takes 10 to 89.
bool X11Box::onButton(int x, int y) const {
    return x >= button.x && y >= button.y && x < button.x + button.width &&
           y < button.y + button.height;
}

// On the release, so that the key's release does not go to a window gone; a
// key counts whose press came after the box showed, to it or to the game.
void X11Box::key(KeySym key, bool down) {
    if (!Answers(key)) return;
    const auto seen = std::find(keysDown.begin(), keysDown.end(), key);
    if (down && seen == keysDown.end()) keysDown.push_back(key);
    if (!down && seen != keysDown.end()) closed = true;
}

bool X11Box::iconic() const {
    const std::vector<long> state = WindowProperty32(display, window, wmState, wmState, 2);
    return !state.empty() && state[0] == IconicState;
}

bool X11Box::isLost() {
    if (connectionLost || destroyed) return true;
    if (unmappedAt == std::chrono::steady_clock::time_point{}) return false;
    // A window manager that takes the box (or is replaced) unmaps and maps it
    // again at once; one that minimises it says so.
    return std::chrono::steady_clock::now() - unmappedAt > reparentGrace && !iconic();
}

void X11Box::take() {
    while (display && !connectionLost && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (!connectionLost) handle(event);
    }
}

void X11Box::handle(XEvent& event) {
    if (event.xany.window == owner) {
        if (event.type == KeyPress || event.type == KeyRelease)
            key(XLookupKeysym(&event.xkey, 0), event.type == KeyPress);
        return;
    }
    if (event.xany.window != window) return;
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) paint();
            break;
        case MapNotify:
            unmappedAt = {};
            takeFocus();
            break;
        case UnmapNotify:
            unmappedAt = std::chrono::steady_clock::now();
            break;
        case DestroyNotify:
            destroyed = true;
            break;
        case KeyPress:
        case KeyRelease:
            key(XLookupKeysym(&event.xkey, 0), event.type == KeyPress);
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1) armed = onButton(event.xbutton.x, event.xbutton.y);
            break;
        case ButtonRelease:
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
