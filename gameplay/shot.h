// Shot control: the mouse turned into strokes.
//
// Dragging with the left button turns the club round the ball; holding the
// right button swings the power between 0 and 100; letting go drains it by 10
// a frame while the club swings forward, and strikes when it falls below 0.
#pragma once

#include "geometry/point.h"

// Shot control's state. ShotState{} is the start: aim 90, the mouse unset,
// no power (rising first), no stroke yet.
struct ShotState {
    double clubAngle = 90.0;  // degrees round the ball; never wrapped
    int lastMouseX = -1;      // the mouse x the last aim step took in; -1 unset
    int lastMouseY = -1;      // kept beside it; nothing reads it
    float power = 0;          // stroke power, 0 .. 100: the meter and the back-swing
    bool powerRising = true;  // which way the meter is going
    bool charging = false;    // a stroke is being charged or swung
    float powerSnapshot = 0;  // power at the last frame the right button was held
    int strokeCount = 0;      // strokes taken, shown at the end
};
extern ShotState shot;

// The fields by the names the game uses.
extern double& clubAngle;
extern int& lastMouseX;
extern int& lastMouseY;
extern float& power;
extern bool& powerRising;
extern bool& charging;
extern float& powerSnapshot;
extern int& strokeCount;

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
