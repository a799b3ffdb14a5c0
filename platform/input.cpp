#include "platform/input.h"

#include <SDL.h>

#include "platform/audio.h"
#include "platform/keymap.h"
#include "platform/size_cap.h"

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
Event SdlInput::sized(EventKind kind, int width, int height) const {
    return Event{kind, cap.width(width), cap.height(height)};
}

void SdlInput::setCapture(bool on) {
    captured = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

// Without capture a Win32 window hears nothing from outside its client area.
// SDL moves a position outside to the window's edge (and a button released
// outside comes at the last such position), so where the pointer is is taken
// from its leaving and entering.
bool SdlInput::heard(int x, int y, SDL_Window* window) const {
    if (captured) return true;
    if (!pointerInside) return false;
    if (!window) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return x >= 0 && y >= 0 && x < width && y < height;
}

void SdlInput::translate(const SDL_Event& e, SDL_Window* window) {
    Event event;
    switch (e.type) {
        case SDL_QUIT:  // SDL's own quit request (none with our hints): a close, as the window's
            event.kind = EventKind::close;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_ENTER:
                case SDL_WINDOWEVENT_LEAVE:
                    pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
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
                    if (window) SDL_GetWindowSize(window, &width, &height);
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
                    paintWanted = true;
                    return;
                default:
                    return;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (audio) audio->warm();  // a stroke or a key may bring a cue
            const SDL_Keysym& k = e.key.keysym;
            const unsigned vk = VirtualKeyFromSdl(k.sym, k.scancode, k.mod);
            if (!vk) return;
            event = KeyEvent(vk, e.type == SDL_KEYDOWN, (k.mod & KMOD_ALT) != 0);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!heard(e.motion.x, e.motion.y, window)) return;
            event = MotionEvent(e.motion.x, e.motion.y, (e.motion.state & SDL_BUTTON_LMASK) != 0,
                                (e.motion.state & SDL_BUTTON_RMASK) != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!heard(e.button.x, e.button.y, window)) return;
            if (audio) audio->warm();
            event = ButtonEvent(ButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                e.button.x, e.button.y);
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
        if (audio) audio->deviceRemoved();
        return;
    }
    // A newer position replaces a pending one, as Win32 does, even across
    // events that make no message (the pointer leaving and entering again as
    // another window covers the game's and goes): a fast drag or a flickering
    // cover never queues up behind the one-message-per-frame loop.
    if (event.kind == EventKind::motion && !pending.empty() &&
        pending.back().kind == EventKind::motion)
        pending.back() = event;
    else
        pending.push_back(event);
}

void SdlInput::post(const Event& event) {
    pending.push_back(event);
}

bool SdlInput::takePaint() {
    const bool wanted = paintWanted;
    paintWanted = false;
    return wanted;
}

bool SdlInput::next(Event& event, SDL_Window* window) {
    // A move waits for what follows it, in case a newer one replaces it.
    while (pending.empty() || (pending.size() == 1 && pending.front().kind == EventKind::motion)) {
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            if (!pending.empty()) break;
            if (!paintWanted) return false;
            paintWanted = false;
            event = Event{EventKind::exposed};
            return true;
        }
        translate(e, window);
    }
    event = pending.front();
    pending.pop_front();
    return true;
}
