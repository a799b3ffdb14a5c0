// One frame of the game: the step, the keys, the drawing, the shot.
#pragma once

#include <cstdint>

#include "shell/drawing.h"

// What the frames keep from one to the next. FrameState{} is the start: fog
// off, help not shown, no frames at rest, the ambient generator unseeded.
struct FrameState {
    bool fogOn = false;             // F switched fog on (G switches it off)
    int fogModeIndex = 0;           // into fogModes; never changed, so the fog is exponential
    int helpShown = 0;              // 1 once the help box has shown for this press of F1
    int ambientCounter = 0;         // frames at rest since the last ambient sound
    std::uint32_t randomState = 1;  // AmbientRandom's
};
extern FrameState frameState;

// The fields by the names the game uses.
extern bool& fogOn;
extern int& fogModeIndex;
extern int& helpShown;
extern int& ambientCounter;

extern const unsigned fogModes[3];

// One frame of the game in its order, drawn by `drawing`.
void RunFrame(FrameDrawing& drawing);

// The ambient sounds' generator: the classic linear congruential one, never
// seeded, so every run hears the same sequence. Values 0 .. 32767.
int AmbientRandom();
