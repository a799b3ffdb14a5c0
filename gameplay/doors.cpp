#include "gameplay/doors.h"

#include "course/course.h"
#include "gameplay/motion.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "services/sound.h"

HoleState hole;

bool& gameOver = hole.gameOver;
bool& gameWon = hole.gameWon;

// Each door lands the ball just inside the lower green's wall at x = 20 with
// a fixed velocity (its speed at the door does not carry over) and turns the
// camera into the house. The camera's target is replaced by the landing point
// later in the same frame; it serves only to place the eye.
void ApplyDoorsAndCup(int lastWallHit) {
    if (lastWallHit >= firstCupWall && lastWallHit <= lastCupWall) {
        ballInCupSound.play();
        gameOver = true;
        gameWon = true;
        return;
    }
    switch (lastWallHit) {
        case rightDoorWall:
            applauseSound.play();
            camera.set(0, 0, 8, 6, -3.7, -2);
            cameraAngle = 200.0;
            ballPoint = Point(20.2f, -3.7f, -2.0f);
            ballVelocity = Vector(0.25f, 0, -0.01f);
            ball.setRollAxis(ballVelocity);
            break;
        case middleDoorWall:
            evilLaughSound.play();
            cameraAngle = 220.0;
            camera.set(0, 0, 8, 20.2, -3.7, static_cast<double>(2.2f));
            ballPoint = Point(20.2f, -3.7f, 2.2f);
            ballVelocity = Vector(0.5f, 0, 0);
            ball.setRollAxis(ballVelocity);
            break;
        case leftDoorWall:
            crowdCheerSound.play();
            camera.set(0, 0, 8, 6, -3.7, -6);
            cameraAngle = 180.0;
            // Straight along z = -8.5, through the cup's centre.
            ballPoint = Point(20.2f, -3.7f, -8.5f);
            ballVelocity = Vector(0.76f, 0, 0);
            ball.setRollAxis(ballVelocity);
            break;
        default:  // any other wall, or none
            break;
    }
}
