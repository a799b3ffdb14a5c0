// The SDL backend's message boxes. On X11 the box is a window of ours on a
// connection of its own (x11_box.h); while it is up the game still answers
// the window manager (SDL's pump answers its pings) and repaints its window
// with the last frame. Elsewhere it is SDL's own box.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include "platform/notices.h"
#include "platform/process.h"
#include "platform/video.h"
#include "platform/win32.h"
#include "platform/x11_box.h"
#include "platform/x11_errors.h"

namespace {

constexpr int waitSliceMs = 100;  // how long the box's loop sleeps between looks

// Sleeps until a connection has something, a signal comes, or the slice ends.
void WaitForAny(X11Box& box, Display* watch, Display* sdls) {
    XFlush(watch);
    if (sdls) XFlush(sdls);
    pollfd fds[3] = {{box.descriptor(), POLLIN, 0},
                     {ConnectionNumber(watch), POLLIN, 0},
                     {sdls ? ConnectionNumber(sdls) : -1, POLLIN, 0}};
    poll(fds, sdls ? 3 : 2, waitSliceMs);
}

// The X key of a virtual-key code, for the keys the game reads.
KeySym KeysymOf(unsigned vk) {
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return XK_F1 + (vk - VK_F1);
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    switch (vk) {
        case VK_SPACE:
            return XK_space;
        case VK_RETURN:
            return XK_Return;
        case VK_ESCAPE:
            return XK_Escape;
        case VK_LEFT:
            return XK_Left;
        case VK_RIGHT:
            return XK_Right;
        case VK_UP:
            return XK_Up;
        case VK_DOWN:
            return XK_Down;
        default:
            return NoSymbol;
    }
}

}  // namespace

bool SdlVideo::showMessageBox(const char* caption, const char* text) {
    if (!sdl.up || headless) return false;
    WindowRecord* game = gameWindow;
    if (!x11.display() || !x11.gameWindow() || !game)
        return SDL_ShowSimpleMessageBox(0, caption, text, nullptr) == 0;
    if (x11.windowGone()) return false;  // no window left to show it over
    int mx = 0, my = 0, mw = 0, mh = 0;
    monitor(mx, my, mw, mh);
    X11Box box(DisplayString(x11.display()), x11.gameWindow(), scale, x11.windowManaged(),
               {mx, my, mw, mh});
    // The keys are the box's from its first moment, not the game's.
    releaseKeyboard();
    // No box of ours, none of SDL's either: its box needs the same server.
    if (!box.open(caption, text)) return false;
    // The keyboard back to the game when the box had it: a window manager
    // may give it to no one for a while (weston's does).
    const auto done = [&](bool answered) {
        if (box.close() && x11.windowManaged()) giveKeyboardBack();
        return answered;
    };
    Display* sdlDisplay = nullptr;
    unsigned long sdlWindow = 0;
    X11Of(sdlGameWindow(), sdlDisplay, sdlWindow);
    // A repaint the game had no pass left to take (a box that closed just
    // before the game ended) is done now, under the box.
    bool exposed = takePaint();
    // The watch's listener while the box is up: the game window's exposes.
    x11.listen([&](XEvent& event) {
        if (event.xany.window == x11.gameWindow()) exposed = exposed || event.type == Expose;
    });
    struct Unlisten {
        X11Watch& watch;
        ~Unlisten() { watch.listen(nullptr); }
    } unlisten{x11};
    while (!box.isClosed()) {
        // Taken down by a signal that asks the game to end: its words go to standard error.
        if (EndingSignal()) return done(false);
        box.take();
        // Taken away by another program (xkill, a destroy, an unmap): as if
        // answered, and its words go to standard error, as the player may not
        // have read them.
        if (box.isLost()) {
            TellPlayer(std::string("the message box \"") + caption +
                       "\" was closed from outside (another program, or the X server gone)");
            return done(false);
        }
        // No frame runs; the game's window still answers and shows its last frame.
        pumpEvents();
        if (x11.windowGone()) break;
        if (exposed) {
            exposed = false;
            RepaintWindow(*game);
        }
        if (!box.isClosed()) WaitForAny(box, x11.display(), sdlDisplay);
    }
    return done(true);
}

// The keyboard as it is, not as the game's messages have had it: a box that
// took the keyboard made SDL say its keys were let go.
bool SdlVideo::keyHeld(unsigned vk) {
    Display* display = x11.display();
    const KeySym sym = KeysymOf(vk);
    if (!display || sym == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (!code) return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}
