// The backend's own words for what the window system reports: one neutral
// record, filled by the SDL and X11 code whatever the event. The Win32
// message records the game's window procedure gets are made from it in one
// place, at the layer's edge (MessageOf, platform.cpp).
#pragma once

#include "platform/win32.h"

enum class EventKind {
    none,
    key,                 // a key pressed (auto-repeat too) or let go
    button,              // a mouse button pressed or let go
    motion,              // the pointer moved
    resized,             // the client area has a new size
    minimised,           // no client area
    restored,            // back from minimised or maximised, at its size
    maximised,           // at its size
    shown,               // mapped
    hidden,              // unmapped
    covered,             // covered whole by other windows
    uncovered,           // covered whole no longer
    exposed,             // to be repainted: once, when nothing else waits
    close,               // asked to close, or destroyed by another program
    soundDeviceRemoved,  // a playback device went (for the sound, not the window)
};

enum class MouseButton { none, left, right, middle };

struct Event {
    EventKind kind = EventKind::none;
    // motion, button: the pointer in client pixels (beyond the window while
    // the mouse is captured); resized, restored, maximised: the client size.
    int x = 0, y = 0;
    unsigned key = 0;                          // key: its virtual-key code
    bool down = false;                         // key, button: pressed, not let go
    bool alt = false;                          // key: pressed with Alt held
    MouseButton button = MouseButton::none;    // button: which
    bool leftHeld = false, rightHeld = false;  // motion: the buttons held
};

inline bool operator==(const Event& a, const Event& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.key == b.key && a.down == b.down &&
           a.alt == b.alt && a.button == b.button && a.leftHeld == b.leftHeld &&
           a.rightHeld == b.rightHeld;
}
inline bool operator!=(const Event& a, const Event& b) {
    return !(a == b);
}

// The Win32 record the window procedure gets for an event, made there alone
// (the layer's edge, platform.cpp); false for an event that has none. The
// window is the layer's to fill in.
bool MessageOf(const Event& event, Message& message);
