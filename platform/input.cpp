#include "platform/input.h"

#include <SDL.h>

#include "platform/audio.h"
#include "platform/keymap.h"
#include "platform/video.h"

namespace {

// Win32 key-message long parameter: repeat count 1, bit 29 with Alt held,
// bit 30 when the key was already down, bit 31 on release.
LPARAM KeyLParam(bool alt, bool wasDown, bool up) {
    std::uint32_t l = 1;
    if (alt) l |= 1u << 29;
    if (wasDown) l |= 1u << 30;
    if (up) l |= 1u << 31;
    return static_cast<LPARAM>(static_cast<std::int32_t>(l));
}

WPARAM ButtonFlags(Uint32 buttons) {
    WPARAM flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mod & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

// Client coordinates travel as signed 16-bit values, as in Win32.
LPARAM PointLParam(int x, int y) {
    return makeLParam(static_cast<std::uint16_t>(static_cast<std::int16_t>(x)),
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(y)));
}

// Keys a Win32 window receives as system keys: F10, Alt itself and anything pressed with Alt.
unsigned KeyMessage(unsigned vk, bool alt, bool up) {
    const bool system = vk == VK_F10 || vk == VK_MENU || alt;
    return system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
}

// A second click stays a plain button-down: the class asks for no double-clicks.
unsigned ButtonMessage(Uint8 button, bool down) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case SDL_BUTTON_RIGHT:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case SDL_BUTTON_MIDDLE:
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default:
            return 0;
    }
}

}  // namespace

// Past the cap the window is put back (SizeCap::keep): the size it has.
LPARAM SdlInput::sizeLParam(int width, int height) const {
    const SizeCap& cap = video.sizeCap();
    return makeLParam(static_cast<unsigned>(cap.width(width)),
                      static_cast<unsigned>(cap.height(height)));
}

void SdlInput::setCapture(bool on) {
    captured = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

bool SdlInput::insideClient(int x, int y) const {
    SDL_Window* w = video.sdlGameWindow();
    if (!w) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Without capture a Win32 window hears nothing from outside its client area.
// SDL moves a position outside to the window's edge (and a button released
// outside comes at the last such position), so where the pointer is is taken
// from its leaving and entering.
bool SdlInput::heard(int x, int y) const {
    return captured || (pointerInside && insideClient(x, y));
}

void SdlInput::translate(const SDL_Event& e) {
    Message m;
    m.window = video.window();
    m.time = e.common.timestamp;
    SDL_GetMouseState(&m.pointX, &m.pointY);
    switch (e.type) {
        case SDL_QUIT:  // SDL's own quit request (none with our hints): a close, as the window's
            m.message = WM_CLOSE;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_ENTER:
                case SDL_WINDOWEVENT_LEAVE:
                    pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    m.message = WM_CLOSE;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m.message = WM_SIZE;
                    m.lParam = sizeLParam(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:  // as Win32 has it: no client area
                    m.message = WM_SIZE;
                    m.wParam = SIZE_MINIMIZED;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: {
                    int width = 0, height = 0;
                    if (SDL_Window* w = video.sdlGameWindow())
                        SDL_GetWindowSize(w, &width, &height);
                    m.message = WM_SIZE;
                    m.wParam =
                        e.window.event == SDL_WINDOWEVENT_RESTORED ? SIZE_RESTORED : SIZE_MAXIMIZED;
                    m.lParam = sizeLParam(width, height);
                    break;
                }
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_HIDDEN:
                    m.message = WM_SHOWWINDOW;
                    m.wParam = e.window.event == SDL_WINDOWEVENT_SHOWN ? 1 : 0;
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
            const bool up = e.type == SDL_KEYUP;
            const bool alt = (k.mod & KMOD_ALT) != 0;
            m.message = KeyMessage(vk, alt, up);
            m.wParam = vk;
            m.lParam = KeyLParam(alt, up || e.key.repeat, up);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!heard(e.motion.x, e.motion.y)) return;
            m.message = WM_MOUSEMOVE;
            m.wParam = ButtonFlags(e.motion.state);
            m.lParam = PointLParam(e.motion.x, e.motion.y);
            m.pointX = e.motion.x;
            m.pointY = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!heard(e.button.x, e.button.y)) return;
            if (audio) audio->warm();
            m.message = ButtonMessage(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
            if (!m.message) return;
            m.wParam = ButtonFlags(SDL_GetMouseState(nullptr, nullptr));
            m.lParam = PointLParam(e.button.x, e.button.y);
            m.pointX = e.button.x;
            m.pointY = e.button.y;
            break;
        case SDL_AUDIODEVICEREMOVED:  // the sound's, not the window's
            if (!e.adevice.iscapture && audio) audio->deviceRemoved();
            return;
        default:  // text input, expose ...: no message
            return;
    }
    // A newer position replaces a pending one, as Win32 does, even across
    // events that make no message (the pointer leaving and entering again as
    // another window covers the game's and goes): a fast drag or a flickering
    // cover never queues up behind the one-message-per-frame loop.
    if (m.message == WM_MOUSEMOVE && !pending.empty() && pending.back().message == WM_MOUSEMOVE)
        pending.back() = m;
    else
        pending.push_back(m);
}

void SdlInput::post(const Message& message) {
    pending.push_back(message);
    if (!pending.back().window) pending.back().window = video.window();
}

bool SdlInput::takePaint() {
    const bool wanted = paintWanted;
    paintWanted = false;
    return wanted;
}

bool SdlInput::next(Message& message) {
    // A move waits for what follows it, in case a newer one replaces it.
    while (pending.empty() || (pending.size() == 1 && pending.front().message == WM_MOUSEMOVE)) {
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            if (!pending.empty()) break;
            if (!paintWanted) return false;
            paintWanted = false;
            message = Message{};
            message.window = video.window();
            message.message = WM_PAINT;
            return true;
        }
        translate(e);
    }
    message = pending.front();
    pending.pop_front();
    return true;
}
