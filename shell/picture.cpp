#include "shell/picture.h"

#include <GL/gl.h>

#include <cstring>

#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "geometry/sphere.h"
#include "shell/hud.h"
#include "shell/scene.h"
#include "shell/wndproc.h"

namespace {

// What the drawing steps have gathered so far, and what persists between
// frames as GL state would: the clear colour and the fog the last switch left.
Picture gathering;
float clearColour[4];
bool fogEnabled;
int viewportWidth, viewportHeight;  // the window's, kept across a restart of the game

Picture latest;       // the last frame's picture
bool haveLatest;      // a frame has run
Picture onScreen;     // the picture last drawn and shown
bool shown;           // something is on screen to compare with
bool redrawAsked;     // the next frame draws whatever its picture
unsigned unseen;      // Unseen reasons in force
bool lastFrameDrawn;  // the last frame drew its picture

const GLfloat fogColour[] = {0.5f, 0.5f, 0.5f, 1.0f};

// Pictures are set, copied and compared as bytes, padding and all: two
// pictures are the same when every field is.
void Clear(Picture& p) {
    std::memset(&p, 0, sizeof p);
}
void Copy(Picture& to, const Picture& from) {
    std::memcpy(&to, &from, sizeof to);
}
bool Same(const Picture& a, const Picture& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void SetClearColour(float r, float g, float b, float a) {
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
    clearColour[3] = a;
}

void Show(const Picture& p) {
    DrawPicture(p);
    glFlush();
    swapBuffers(windowDC);
    Copy(onScreen, p);
    shown = true;
    redrawAsked = false;
}

}  // namespace

void PictureDrawing::view() {
    Clear(gathering);
    gathering.width = viewportWidth;
    gathering.height = viewportHeight;
    std::memcpy(gathering.clearColour, clearColour, sizeof clearColour);
    gathering.view = camera.pose();
}

// The clear colour shows from the next frame's clear; the fog from now.
void PictureDrawing::fog(bool on) {
    if (on)
        SetClearColour(0.5f, 0.5f, 0.5f, 1.0f);
    else
        SetClearColour(0.0f, 0.0f, 0.0f, 1.0f);
    fogEnabled = on;
}

void PictureDrawing::scene() {
    gathering.fog = fogEnabled;
    gathering.ballShown = !gameWon;
    if (!gameWon) gathering.ball = ball.pose();
}

void PictureDrawing::club() {
    gathering.clubShown = 1;
    gathering.club = ::club.posed(clubAngle, power);
}

void PictureDrawing::hud() {
    gathering.power = power;
}

void PictureDrawing::swap() {
    Copy(latest, gathering);
    haveLatest = true;
    lastFrameDrawn = false;
    if (unseen || (shown && !redrawAsked && Same(latest, onScreen))) return;
    Show(latest);
    lastFrameDrawn = true;
}

void DrawPicture(const Picture& p) {
    glLoadIdentity();
    glClearColor(p.clearColour[0], p.clearColour[1], p.clearColour[2], p.clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera::apply(p.view);
    if (p.fog) {
        glFogi(GL_FOG_MODE, static_cast<GLint>(fogModes[fogModeIndex]));
        glFogfv(GL_FOG_COLOR, fogColour);
        glFogf(GL_FOG_DENSITY, 0.05f);
        glHint(GL_FOG_HINT, GL_DONT_CARE);
        glFogf(GL_FOG_START, 0.0f);
        glFogf(GL_FOG_END, 5.0f);
        glEnable(GL_FOG);
    } else {
        glDisable(GL_FOG);
    }
    SetupLights();
    sceneSphere->draw();
    glCallList(sceneList);
    if (p.ballShown) ball.draw(p.ball);
    if (p.clubShown) club.draw(p.club);
    DrawHud(p.power);
}

void PictureResized(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
}

void PictureHidden(Unseen reason, bool hidden) {
    const unsigned bit = static_cast<unsigned>(reason);
    const unsigned before = unseen;
    unseen = hidden ? unseen | bit : unseen & ~bit;
    if (before && !unseen) redrawAsked = true;  // seen again: whatever was there is gone
}

void RepaintLastFrame() {
    if (unseen) return;
    if (haveLatest) {
        Show(latest);
        return;
    }
    // No frame yet: the class's black background, as Win32 paints it.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glFlush();
    swapBuffers(windowDC);
}

bool LastFrameDrawn() {
    return lastFrameDrawn;
}

void RedrawNextFrame() {
    redrawAsked = true;
}

const Picture& LastPicture() {
    return latest;
}

void ResetPicture() {
    Clear(gathering);
    SetClearColour(0.0f, 0.0f, 0.0f, 0.0f);  // as the scene set-up leaves it
    fogEnabled = false;
    Clear(latest);
    haveLatest = false;
    Clear(onScreen);
    shown = false;
    redrawAsked = false;
    unseen = 0;
    lastFrameDrawn = true;  // as if drawn: the first wait reads the counter ahead
}
