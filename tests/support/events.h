// Events as the tests write them, and as a failing check prints them:
// {kind, x, y, ...} with what is set.
#pragma once

#include <ostream>

#include "platform/event.h"

inline Event KeyEvent(unsigned virtualKey, bool down, bool alt = false) {
    Event e{EventKind::key};
    e.key = virtualKey;
    e.down = down;
    e.alt = alt;
    return e;
}

inline Event ButtonEvent(MouseButton button, bool down, int x, int y) {
    Event e{EventKind::button, x, y};
    e.button = button;
    e.down = down;
    return e;
}

// The buttons held during the move go in leftHeld and rightHeld; button and down are for presses
// and releases, so they keep their defaults here.
inline Event MotionEvent(int x, int y, bool leftHeld, bool rightHeld = false) {
    Event e{EventKind::motion, x, y};
    e.leftHeld = leftHeld;
    e.rightHeld = rightHeld;
    return e;
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Event. MotionEvent(3, 4, true) prints as {motion, 3, 4, left held}.
inline void PrintTo(const Event& e, std::ostream* os) {
    // Indexed by the numeric value of EventKind, so the names must keep the enum's order, and a
    // new kind needs its name at the same position.
    static const char* const kinds[] = {
        "none",      "key",       "button",    "motion", "resized",
        "minimised", "restored",  "maximised", "shown",  "hidden",
        "covered",   "uncovered", "exposed",   "close",  "soundDeviceRemoved"};
    *os << "{" << kinds[static_cast<int>(e.kind)] << ", " << e.x << ", " << e.y;
    if (e.kind == EventKind::key) *os << ", key " << e.key;
    if (e.kind == EventKind::key || e.kind == EventKind::button)
        *os << (e.down ? ", down" : ", up");
    if (e.alt) *os << ", alt";
    if (e.button != MouseButton::none) *os << ", button " << static_cast<int>(e.button);
    if (e.leftHeld) *os << ", left held";
    if (e.rightHeld) *os << ", right held";
    *os << "}";
}
