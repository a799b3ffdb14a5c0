// The ball's motion through one frame: drag, wall bounces, doors and cup,
// the camera following, and the stop.
#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

// Motion time granted per frame; a velocity is a displacement per unit of it.
constexpr float motionTimePerFrame = 0.6f;

extern Point ballPoint;      // the step's working position; after it, what the club stands round
extern Vector ballVelocity;  // the step's working velocity
extern Point stepStart;      // where the frame's last sub-step began (the camera follows from it)
extern bool ballMoving;      // from the stroke until the step stops the ball

// Runs first in every frame.
void MoveBall();
// The working copies at the tee, still, and the ball not moving: the start.
void ResetMotion();
