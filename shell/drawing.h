// The drawing interface a frame draws through (frame.h runs it; picture.h is
// the game's, with GL).
#pragma once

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
