#include "platform/x11_property.h"

std::vector<long> WindowProperty32(Display* display, Window window, Atom property, Atom type,
                                   long most) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &actual, &format,
                           &count, &after, &value) == Success &&
        actual == type && format == 32 && value)
        items.assign(reinterpret_cast<long*>(value), reinterpret_cast<long*>(value) + count);
    if (value) XFree(value);
    return items;
}
