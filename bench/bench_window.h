// The game's window for the benchmarks: the game's own SDL backend, either
// on SDL's offscreen driver (no display needed) or in a real X window (the
// X server in DISPLAY, GLX, the copy to the window in every swap), set up as
// the game sets itself up, and the views the frames are drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

enum class Surface { Offscreen, Window };

// Starts the game and opens the game's own window at that size, runs
// InitScene and leaves its context current. One at a time: a new one releases the last one's
// context, and a change of surface restarts the window system. False, with
// the reason, when it cannot.
bool OpenBenchWindow(Surface surface, int width, int height, std::string& error);
// The floor a frame is measured against: the game's window (its class, its
// pixel format, its context, its swap) at that size, whose frames only clear
// colour and depth and swap. Replaces the game's window as OpenBenchWindow
// replaces it; the frame clock is the game's.
bool OpenEmptyWindow(Surface surface, int width, int height, std::string& error);
// The same on the backend installed, as a program of its own would open it:
// the game started, the window made, the frame clock started. Null when it cannot.
WindowHandle OpenEmptyGameWindow(int width, int height);
// One frame of the empty window: cleared and swapped, as RenderFrame for the game's.
void EmptyFrame();
// Releases the window's context and the window system, so that a child
// process started afterwards has the display to itself.
void CloseBenchWindow();
// Called at each swap of the window, before it: the frame is still in the
// back buffer, for a reader of pixels. Null for none.
void BeforeEachSwap(void (*reader)());
// While on, every sleep of the frame wait adds how late it woke (counter
// ticks past the end it asked for) to the list. Null turns it off.
void RecordWakeUps(std::vector<std::int64_t>* lateness);

// Where a frame looks from; the ball rests, with the club beside it.
struct View {
    float ball[3];
    float eye[3];
    double cameraAngle;
    double clubAngle;
};
// The hole as it opens: the upper green and the house, the lower green
// hidden behind it.
View StartView();
// After a door, aiming at the cup (as in the win-in-two replay): the lower
// green, the cup and its flag in sight.
View LowerGreenView();
// Puts the ball, the club and the camera where the view has them.
void Look(const View& view);

// llvmpipe's thread setting and the CPUs this process may run on.
std::string Threads();
