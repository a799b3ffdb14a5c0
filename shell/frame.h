// One frame of the game: the step, the keys, the drawing, the shot.
#pragma once

extern bool fogOn;        // F switched fog on (G switches it off)
extern int fogModeIndex;  // into fogModes; never changed, so the fog is exponential
extern const unsigned fogModes[3];
extern int helpShown;       // 1 once the help box has shown for this press of F1
extern int ambientCounter;  // frames at rest since the last ambient sound

// Runs once per pass of the main loop, at most 30 times a second.
void RenderFrame();

// The ambient sounds' generator: the classic linear congruential one, never
// seeded, so every run hears the same sequence. Values 0 .. 32767.
int AmbientRandom();

// Fog off, help not shown, no frames at rest, the generator unseeded: the
// start (and a game started again in the same process).
void ResetFrame();

extern const char* const helpText;
