#include "shell/start.h"

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "shell/winmain.h"

// Every module with state has its line here; a test plays a game, starts
// again and checks the replay goldens (fresh processes) come out the same.
void StartGame() {
    input = InputState();
    cameraState = CameraState();
    ball.reset();
    club.reset();
    motion = MotionState();
    shot = ShotState();
    hole = HoleState();
    frameState = FrameState();
    frameClock = FrameClock();
    BuildHole();
    SetupBall();
}
