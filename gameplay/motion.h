// The ball's motion through one frame: drag, wall bounces, doors and cup,
// the camera following, and the stop.
#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"
#include "objects/ball.h"

// Motion time granted per frame; a velocity is a displacement per unit of it.
constexpr float motionTimePerFrame = 0.6f;

// The motion step's state. MotionState{} is the start: the working copies at
// the tee and still, the ball not moving.
struct MotionState {
    Point ballPoint = TeePoint();           // the step's working position; then the club's pivot
    Vector ballVelocity = Vector(0, 0, 0);  // the step's working velocity
    Point stepStart = Point(0, 0, 0);       // the last sub-step's start; the eye follows from there
    bool ballMoving = false;                // from the stroke until the step stops the ball
};
extern MotionState motion;

// The fields by the names the game uses.
extern Point& ballPoint;
extern Vector& ballVelocity;
extern Point& stepStart;
extern bool& ballMoving;

// Runs first in every frame.
void MoveBall();
