#include "gameplay/shot.h"

#include "gameplay/motion.h"
#include "objects/ball.h"
#include "objects/club.h"
#include "services/input.h"
#include "services/sound.h"

ShotState shot;

double& clubAngle = shot.clubAngle;
int& lastMouseX = shot.lastMouseX;
int& lastMouseY = shot.lastMouseY;
float& power = shot.power;
bool& powerRising = shot.powerRising;
bool& charging = shot.charging;
float& powerSnapshot = shot.powerSnapshot;
int& strokeCount = shot.strokeCount;

Point ClubPoint() {
    Point p = ball.getPosition();
    p[0] = static_cast<float>(p[0] + ballRadius);
    p[1] = static_cast<float>(p[1] - ballRadius);
    p[2] = static_cast<float>(p[2] - (ballRadius + 0.2));
    return p;
}

void AimStep() {
    if (lastMouseX == -1) lastMouseX = mouseX;
    // One step a frame whatever the distance: a drag turns the club at a steady pace.
    if (mouseX > lastMouseX) {
        clubAngle = clubAngle + 5.0;
        lastMouseX = mouseX;
    } else if (mouseX < lastMouseX) {
        clubAngle = clubAngle - 5.0;
        lastMouseX = mouseX;
    }
}

void PowerStep() {
    if (!rightButtonDown || ballMoving) return;
    // The step that overshoots an end is clamped back to it, so each end shows
    // for two frames and a full swing of the meter takes 42.
    if (powerRising) {
        power = power + 5.0f;
        if (power > 100.0f) {
            power = 100.0f;
            powerRising = false;
        }
    } else {
        power = power - 5.0f;
        if (power < 0.0f) {
            power = 0.0f;
            powerRising = true;
        }
    }
    charging = true;
    powerSnapshot = power;
}

void ReleaseStep() {
    if (rightButtonDown || !charging) return;
    power = power - 10.0f;
    if (power >= 0.0f) return;  // the club is still swinging forward
    // The club's direction, as it was drawn earlier in this frame, at the power
    // the meter showed when the button was let go.
    const double speed = static_cast<double>(powerSnapshot);
    ball.setVelocity(club.strokeDirection() * speed * 0.01);
    ball.setRollAxis(club.strokeDirection() * speed * 0.01);
    charging = false;
    ballMoving = true;
    powerSnapshot = 0;
    power = 0;
    powerRising = true;
    strokeCount = strokeCount + 1;
    puttHitSound.play();
}
