/*
 * Copies a window property out of Xlib's buffer into a vector, and addresses client messages to
 * the root; the two functions share no state.
 */
#include "platform/x11_property.h"

std::vector<long> WindowProperty32(Display* display, Window window, Atom property, Atom type,
                                   long most) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    std::vector<long> items;
    // The length is asked in 32-bit units, so a longer property is cut at most items.
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actual, &format,
                           &count, &after, &value) == Success &&
        actual == type && format == 32 && value)
        items.assign(reinterpret_cast<long*>(value), reinterpret_cast<long*>(value) + count);
    // Outside the check, since Xlib may allocate a value whose type or format was refused.
    if (value) XFree(value);
    return items;
}

void SendToRoot(Display* display, Window window, const char* messageType, long l0, long l1,
                long l2) {
    // Zeroed, so data.l[3] and data.l[4] go out as 0.
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = window;
    ask.xclient.message_type = XInternAtom(display, messageType, False);
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = l0;
    ask.xclient.data.l[1] = l1;
    ask.xclient.data.l[2] = l2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &ask);
    XFlush(display);
}
