// Plays the game's own frames and strokes, drawing nothing, on a game begun
// by StartGame (shell/start.h).
#pragma once

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/start.h"

// The game's own frame, drawing nothing.
inline void PlayFrame() {
    FrameDrawing nothing;
    RunFrame(nothing);
}

// Aims the club and sets the power as the meter would have left it at `held`
// (a multiple of 5), with the right button just released: the next frames
// swing and strike.
inline void ArmStroke(double angle, float held) {
    clubAngle = angle;
    lastMouseX = mouseX;
    rightButtonDown = false;
    charging = true;
    power = held;
    powerSnapshot = held;
    powerRising = true;
}

// Plays one stroke: armed as above, frames run until the ball rests or drops
// (at most maxFrames). Returns the frames the ball moved.
inline int PlayStroke(double angle, float held, int maxFrames = 20000) {
    ArmStroke(angle, held);
    int frames = 0;
    while (charging && frames < 100) {  // the swing
        PlayFrame();
        ++frames;
    }
    int moving = 0;
    while (ballMoving && !gameOver && moving < maxFrames) {
        PlayFrame();
        ++moving;
    }
    return moving;
}
