// One frame of the game: the step, the keys, the drawing, the shot.
#pragma once

#include <cstdint>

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

// What a frame draws, at the places in its order where it draws: each call
// sees the state as the frame has left it so far. This one draws nothing (the
// logic tests' frames); the game's draws with GL.
class FrameDrawing {
  public:
    virtual ~FrameDrawing() = default;
    virtual void view() {}     // the cleared frame, seen from the camera the motion step left
    virtual void fog(bool) {}  // F switched fog on (true), or G held it off
    virtual void scene() {}    // the light, the moon, the course and, until the cup, the ball
    virtual void club() {}     // the club where it was placed, leaning back with the power
    virtual void hud() {}      // the power meter
    virtual void swap() {}     // the frame shown
};

// One frame of the game in its order, drawn by `drawing`.
void RunFrame(FrameDrawing& drawing);

// RunFrame drawn with GL into the window. Runs once per pass of the main
// loop, at most 30 times a second.
void RenderFrame();

// The ambient sounds' generator: the classic linear congruential one, never
// seeded, so every run hears the same sequence. Values 0 .. 32767.
int AmbientRandom();

extern const char* const helpText;
