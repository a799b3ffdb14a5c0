// The game window's procedure: it keeps the GL context and the projection,
// and turns keyboard and mouse messages into the input state of input.h.
// It reacts to nothing itself; the next frame does.
#pragma once

#include "platform/platform.h"

extern DeviceContext windowDC;  // the window's drawing surface, kept for its life
extern GlContext glContext;     // made at creation; null once the close request released it

LRESULT WndProc(WindowHandle window, unsigned message, WPARAM wParam, LPARAM lParam);

// Double-buffered RGBA, 32 colour bits, 16 depth bits; no alpha, stencil or accumulation.
void SetupPixelFormat(DeviceContext dc);
