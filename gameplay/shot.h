// Shot control: the mouse turned into strokes.
//
// Dragging with the left button turns the club round the ball; holding the
// right button swings the power between 0 and 100; letting go drains it by 10
// a frame while the club swings forward, and strikes when it falls below 0.
#pragma once

#include "geometry/point.h"

extern double clubAngle;     // degrees round the ball; never wrapped
extern int lastMouseX;       // the mouse x the last aim step took in; -1 unset
extern int lastMouseY;       // kept beside it; nothing reads it
extern float power;          // stroke power, 0 .. 100: the meter and the back-swing
extern bool powerRising;     // which way the meter is going
extern bool charging;        // a stroke is being charged or swung
extern float powerSnapshot;  // power at the last frame the right button was held
extern int strokeCount;      // strokes taken, shown at the end

// Where the club stands beside the ball before it is placed at the aim: on
// the floor, 0.15 below the ball's centre, at the horizontal distance of
// (0.15, 0.35) from it.
Point ClubPoint();

// Turns the club by 5 degrees towards the way the mouse moved since the last frame.
void AimStep();
// While the right button is held and the ball is still: the meter's next value.
void PowerStep();
// After the right button is let go: the swing, and at its end the stroke.
void ReleaseStep();
// The start: aim 90, mouse unset, no power (rising first), no stroke yet.
void ResetShot();
