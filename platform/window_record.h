// The layer's records behind a window handle and its drawing surface, as the
// layer keeps them and the backend reads them.
#pragma once

#include <string>

#include "platform/win32.h"

// The backend's own window, of a type only the backend defines.
struct NativeWindow;

// One per createWindowEx; lives until the process ends, as a Win32 window
// the game never destroys would.
struct DeviceContextRecord {
    WindowRecord* window = nullptr;
};

struct WindowRecord {
    WindowClass windowClass;  // copied at creation; its procedure is what dispatch calls
    std::string className;
    std::string caption;
    unsigned style = 0;
    int x = 0, y = 0, width = 0, height = 0;  // as requested: outer position and size
    DeviceContextRecord dc;
    NativeWindow* native = nullptr;    // the backend's window; null until it is made
    const IconImage* icons = nullptr;  // the program's icon, when the class shows it
    int iconCount = 0;
};
