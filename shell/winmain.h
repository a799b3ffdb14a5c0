// The program's entry, its paced main loop and the end of the game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// The frame clock. FrameClock{} is the start: both 0, as before InitScene
// starts the clock.
struct FrameClock {
    std::int64_t perfFrequency = 0;  // counter ticks per second; set by InitScene
    std::int64_t lastFrameTime = 0;  // counter value at which the last frame was let go
};
extern FrameClock frameClock;

// The fields by the names the game uses.
extern std::int64_t& perfFrequency;
extern std::int64_t& lastFrameTime;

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

// Waits until 1/fps s has passed since lastFrameTime, then moves lastFrameTime
// to the first counter reading that shows it. The thread sleeps until
// frameWakeMarginMicroseconds before that moment and reads the counter for
// the rest; after a frame that drew nothing it sleeps until the moment and
// reads the counter then. A late frame is not made up.
void WaitForFrame(int fps);
// The frame clock starts in the scene set-up; the first frame goes as soon as
// the player has been greeted, not a slot after the set-up whatever the
// greeting took: what came before it is not a frame to keep pace with.
void FirstFrameDue();
// Where the wait stops sleeping, ahead of the slot. Sleeps here wake about
// 0.15 ms late as a rule and seldom 1 ms late on a quiet machine; each
// millisecond more is 3 % of a core spent reading the counter.
constexpr std::int64_t frameWakeMarginMicroseconds = 1000;
// The longest sleep of the wait: it looks at an ending signal between them.
constexpr std::int64_t sleepSliceMilliseconds = 100;

// Why InitScene failed, in words for the player: the GL context that could
// not be made (and why), the missing counter or the missing display list.
std::string SetupFailure();

// The end box's caption: "You Win!: " after the cup, "You Quit: " otherwise.
const char* EndCaption();
// The end box's caption and words as standard error has them without a box.
std::string EndWords();

// "Number of strokes: " and the whole count.
std::string EndText(int strokes);

extern const char* const windowCaption;
extern const char* const welcomeCaption;
extern const char* const welcomeText;
