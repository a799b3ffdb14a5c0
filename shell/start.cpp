#include "shell/start.h"

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/scene.h"

// Every module with state has its line here. The shell's start test plays a
// game, starts again and replays the goldens: any state the frames read and
// this leaves out shows there, against the traces of fresh processes.
void StartGame() {
    input = InputState();
    cameraState = CameraState();
    ball.reset();
    club.reset();
    motion = MotionState();
    shot = ShotState();
    hole = HoleState();
    frameState = FrameState();
    pictureState = PictureState();
    frameClock = FrameClock();
    BuildHole();
    SetupBall();
}
