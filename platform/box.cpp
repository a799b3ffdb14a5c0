// The SDL backend's message boxes. On X11 the box is a window of ours on the
// watch's connection (x11_box.h); while it is up the game still answers the
// window manager (SDL's pump answers its pings) and repaints its window with
// the last frame. Elsewhere it is SDL's own box.
#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "platform/x11_box.h"

namespace {

constexpr int waitSliceMs = 100;  // how long the box's loop sleeps between looks

// Sleeps until either connection has something, a signal comes, or the slice ends.
void WaitForEither(Display* ours, Display* sdls) {
    XFlush(ours);
    if (sdls) XFlush(sdls);
    pollfd fds[2] = {{ConnectionNumber(ours), POLLIN, 0},
                     {sdls ? ConnectionNumber(sdls) : -1, POLLIN, 0}};
    poll(fds, sdls ? 2 : 1, waitSliceMs);
}

}  // namespace

bool SdlBackend::showMessageBox(const char* caption, const char* text) {
    if (!sdl.up || options.headless) return false;
    X11Watch& x11 = video.watch();
    WindowRecord* game = video.window();
    if (!x11.display() || !x11.gameWindow() || !game)
        return SDL_ShowSimpleMessageBox(0, caption, text, nullptr) == 0;
    if (x11.windowGone()) return false;  // no window left to show it over
    X11Box box(x11.display(), x11.gameWindow(), video.desktopScale(), x11.windowManaged());
    if (!box.open(caption, text)) return SDL_ShowSimpleMessageBox(0, caption, text, nullptr) == 0;
    Display* sdlDisplay = nullptr;
    unsigned long sdlWindow = 0;
    X11Of(video.sdlGameWindow(), sdlDisplay, sdlWindow);
    while (!box.isClosed()) {
        // Taken down by a signal that asks the game to end: its words go to standard error.
        if (EndingSignal()) return false;
        bool exposed = false;
        const auto other = [&](XEvent& event) {
            if (event.xany.window == x11.gameWindow())
                exposed = exposed || event.type == Expose;
            else
                box.handle(event);
        };
        // No frame runs; the game's window still answers and shows its last frame.
        for (const Message& heard : video.pumpEvents(other)) input.post(heard);
        if (x11.windowGone()) break;
        if (exposed) {
            int w = 0, h = 0;
            video.clientSize(*game, w, h);
            game->windowClass.procedure(
                game, WM_SIZE, SIZE_RESTORED,
                makeLParam(static_cast<unsigned>(w), static_cast<unsigned>(h)));
            game->windowClass.procedure(game, WM_PAINT, 0, 0);
        }
        if (!box.isClosed()) WaitForEither(x11.display(), sdlDisplay);
    }
    return true;
}
