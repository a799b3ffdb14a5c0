// The program's entry: the game window opened, the paced main loop, the
// greeting and the end box.
#pragma once

#include <string>

#include "platform/platform.h"

// Starts the game, registers the window class, opens the window, sets up the
// scene, greets the player, runs the main loop and shows the strokes. Returns
// the exit status: 0 after a win or a quit, 1 when the window or the scene
// could not be made.
int WinMain(InstanceHandle instance, InstanceHandle previous, char* commandLine, int showCommand);

// Registers the window class and opens the game's window at that size, with
// its GL context current. Null (with the reason on standard error) when either
// fails. The benchmarks open their empty window, the floor a frame is measured
// against, as the same window with a procedure of their own.
WindowHandle OpenGameWindow(InstanceHandle instance, int width = 400, int height = 400,
                            WindowProcedure procedure = nullptr);

// One message at most per pass: unless it is the quit message, wait for the
// frame slot, run a frame, then dispatch the message. Runs while gameOver is
// false; returns the word parameter of the last message taken.
WPARAM RunMainLoop(WindowHandle window, void (*frame)());

// Why InitScene failed, in words for the player: the GL context that could
// not be made (and why), the missing counter or the missing display list.
std::string SetupFailure();
