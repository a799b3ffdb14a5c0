// X11 only: the desktop's conventions spoken through the root window: a
// window's property of 32-bit items read in one call, a client message sent.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// Up to `most` items of the property, if it is there with that type and 32-bit
// items (Xlib hands them over as longs); none otherwise.
std::vector<long> WindowProperty32(Display* display, Window window, Atom property, Atom type,
                                   long most);

// Sends the window manager (every client listening on the root) a 32-bit
// client message about the window, as the desktop's conventions ask, and
// flushes it.
void SendToRoot(Display* display, Window window, const char* messageType, long l0 = 0, long l1 = 0,
                long l2 = 0);
