// X11 only: a window's property of 32-bit items read in one call.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// Up to `most` items of the property, if it is there with that type and 32-bit
// items (Xlib hands them over as longs); none otherwise.
std::vector<long> WindowProperty32(Display* display, Window window, Atom property, Atom type,
                                   long most);
