// The SDL backend's window system, its events: the pump, SDL's in the
// backend's own words (event.h) and the watch's, the pointer followed in and out of the
// window, motion coalesced and one repaint for many exposes, as Win32 has them.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/keymap.h"
#include "platform/video.h"

namespace {

// A second click stays a plain button-down: the class asks for no double-clicks.
MouseButton ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::middle;
        default:
            return MouseButton::none;
    }
}

}  // namespace

// Past the cap the window is put back (SizeCap::keep): the size it has.
Event SdlVideo::sized(EventKind kind, int width, int height) const {
    return Event{kind, cap.width(width), cap.height(height)};
}

void SdlVideo::setCapture(bool on) {
    input.captured = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

// Without capture a Win32 window hears nothing from outside its client area.
// SDL moves a position outside to the window's edge (and a button released
// outside comes at the last such position), so where the pointer is is taken
// from its leaving and entering.
bool SdlVideo::heard(int x, int y) const {
    if (input.captured) return true;
    if (!input.pointerInside) return false;
    SDL_Window* window = sdlGameWindow();
    if (!window) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return x >= 0 && y >= 0 && x < width && y < height;
}

void SdlVideo::translate(const SDL_Event& e) {
    Event event;
    switch (e.type) {
        case SDL_QUIT:  // SDL's own quit request (none with our hints): a close, as the window's
            event.kind = EventKind::close;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_ENTER:
                case SDL_WINDOWEVENT_LEAVE:
                    input.pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    event.kind = EventKind::close;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    event = sized(EventKind::resized, e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:  // as Win32 has it: no client area
                    event.kind = EventKind::minimised;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: {
                    int width = 0, height = 0;
                    if (SDL_Window* w = sdlGameWindow()) SDL_GetWindowSize(w, &width, &height);
                    event = sized(e.window.event == SDL_WINDOWEVENT_RESTORED ? EventKind::restored
                                                                             : EventKind::maximised,
                                  width, height);
                    break;
                }
                case SDL_WINDOWEVENT_SHOWN:
                    event.kind = EventKind::shown;
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    event.kind = EventKind::hidden;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // As in Win32: one repaint, once nothing else waits.
                    input.paintWanted = true;
                    return;
                default:
                    return;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (sound) sound->warm();  // a stroke or a key may bring a cue
            const SDL_Keysym& k = e.key.keysym;
            const unsigned vk = VirtualKeyFromSdl(k.sym, k.scancode, k.mod);
            if (!vk) return;
            event.kind = EventKind::key;
            event.key = vk;
            event.down = e.type == SDL_KEYDOWN;
            event.alt = (k.mod & KMOD_ALT) != 0;
            break;
        }
        case SDL_MOUSEMOTION:
            if (!heard(e.motion.x, e.motion.y)) return;
            event = {EventKind::motion, e.motion.x, e.motion.y};
            event.leftHeld = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            event.rightHeld = (e.motion.state & SDL_BUTTON_RMASK) != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!heard(e.button.x, e.button.y)) return;
            if (sound) sound->warm();
            event = {EventKind::button, e.button.x, e.button.y};
            event.button = ButtonOf(e.button.button);
            event.down = e.type == SDL_MOUSEBUTTONDOWN;
            if (event.button == MouseButton::none) return;
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (e.adevice.iscapture) return;
            event.kind = EventKind::soundDeviceRemoved;
            break;
        default:  // text input, expose ...: nothing the game hears
            return;
    }
    // The sound's, not the window's: it goes to the sound at once.
    if (event.kind == EventKind::soundDeviceRemoved) {
        if (sound) sound->deviceRemoved();
        return;
    }
    // A newer position replaces a pending one, as Win32 does, even across
    // events that make no message (the pointer leaving and entering again as
    // another window covers the game's and goes): a fast drag or a flickering
    // cover never queues up behind the one-message-per-frame loop.
    std::deque<Event>& pending = input.pending;
    if (event.kind == EventKind::motion && !pending.empty() &&
        pending.back().kind == EventKind::motion)
        pending.back() = event;
    else
        pending.push_back(event);
}

void SdlVideo::pumpEvents() {
    letKeyboardGoOnceFocused();
    for (const Event& heard : x11.take(cap.widest(), cap.tallest())) input.pending.push_back(heard);
    SDL_PumpEvents();
    cap.keep(sdlGameWindow());
}

bool SdlVideo::takePaint() {
    const bool wanted = input.paintWanted;
    input.paintWanted = false;
    return wanted;
}

bool SdlVideo::nextEvent(Event& event, bool pump) {
    if (!sdl.up) return false;
    if (pump) {
        pumpEvents();
        if (sound) sound->poll();
    }
    std::deque<Event>& pending = input.pending;
    // A move waits for what follows it, in case a newer one replaces it.
    while (pending.empty() || (pending.size() == 1 && pending.front().kind == EventKind::motion)) {
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            if (!pending.empty()) break;
            if (!input.paintWanted) return false;
            input.paintWanted = false;
            event = Event{EventKind::exposed};
            return true;
        }
        translate(e);
    }
    event = pending.front();
    pending.pop_front();
    return true;
}
