#include "shell/frame.h"

#include <GL/gl.h>

#include <cstdint>

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "platform/platform.h"
#include "services/input.h"
#include "services/sound.h"
#include "shell/words.h"

FrameState frameState;

bool& fogOn = frameState.fogOn;
int& fogModeIndex = frameState.fogModeIndex;
int& helpShown = frameState.helpShown;
int& ambientCounter = frameState.ambientCounter;

const unsigned fogModes[3] = {GL_EXP, GL_EXP2, GL_LINEAR};

namespace {

constexpr int ambientRestFrames = 150;  // more than 5 s at rest before the first ambient sound

bool Held(unsigned key) {
    return KeyState[key] == 1;
}

void FogKeys(FrameDrawing& drawing) {
    if (Held(VK_F) && !fogOn) {
        drawing.fog(true);
        fogOn = true;
    }
    if (Held(VK_G)) {
        drawing.fog(false);
        fogOn = false;
    }
}

void HelpKey() {
    if (Held(VK_F1) && helpShown == 0) {
        // Taken before the box shows: F1 is let go while the box is up as a
        // rule, and that release must leave help free for the next press.
        helpShown = 1;
        messageBox(nullptr, helpText, helpCaption, MB_OK);
    }
}

// Up and down zoom, or with space held raise and lower the eye; up wins.
void CameraKeys() {
    const bool raising = Held(VK_SPACE);
    const double amount = raising ? 0.25 : static_cast<double>(0.05f);
    double step = 0;
    if (Held(VK_DOWN)) step = -amount;
    if (Held(VK_UP)) step = amount;
    if (raising)
        camera.raise(step, 0.0, 30.0);
    else
        camera.zoom(step);
    if (Held(VK_LEFT)) cameraAngle -= 2.0;
    if (Held(VK_RIGHT)) cameraAngle += 2.0;
}

void AmbientSounds() {
    int r = AmbientRandom();
    if (r % 100 == 1 && ambientCounter > ambientRestFrames) {
        switch (ambientCounter % 3) {
            case 0:
                owlSound.play();
                break;
            case 1:
                wolfSound.play();
                break;
            default:
                cricketSound.play();
                break;
        }
        ambientCounter = 0;
    }
    ambientCounter += 1;
}

}  // namespace

int AmbientRandom() {
    std::uint32_t& state = frameState.randomState;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void RunFrame(FrameDrawing& drawing) {
    MoveBall();
    drawing.view();
    FogKeys(drawing);
    HelpKey();
    CameraKeys();
    AimStep();
    camera.orbitTo(cameraAngle);
    PowerStep();

    drawing.scene();
    if (ball.getVelocity().length() == 0) {
        ball.setRollAngle(0);  // after the ball is drawn: it shows its last roll once more
        club.place(ClubPoint(), ballPoint, clubAngle);
        drawing.club();
        AmbientSounds();
    }
    drawing.hud();
    ReleaseStep();  // strikes along the club as this frame placed it
    drawing.swap();
}
