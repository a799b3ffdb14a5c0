#include "shell/picture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "course/course.h"
#include "gameplay/doors.h"
#include "gameplay/shot.h"
#include "geometry/sphere.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/hud.h"
#include "shell/scene.h"

PictureState pictureState;

namespace {

PictureState& state = pictureState;
// The window's, handed over as it is made. Not part of a game's state: the
// window, and so its surface, outlives a game begun again.
DeviceContext surface = nullptr;
PictureDrawing pictureDrawing;

const GLfloat fogColour[] = {0.5f, 0.5f, 0.5f, 1.0f};

// The largest window, in pixels, whose frames flush after the scenery (see DrawPicture).
constexpr long overlappedArea = 960L * 720L;

struct Bound {
    float centre[3];
    float radius;
};

const Bound& FlagBound() {
    static const Bound bound = [] {
        Bound b{};
        FlagGroupBound(b.centre, b.radius);
        return b;
    }();
    return bound;
}

// An exact byte comparison: 0.0 and -0.0 count as different, which costs a redraw but never skips
// one.
bool Same(const Picture& a, const Picture& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void SetClearColour(float r, float g, float b, float a) {
    state.clearColour[0] = r;
    state.clearColour[1] = g;
    state.clearColour[2] = b;
    state.clearColour[3] = a;
}

void Show(const Picture& p) {
    DrawPicture(p);
    glFlush();
    swapBuffers(surface);
    state.onScreen = p;
    state.shown = true;
    state.redrawAsked = false;
}

}  // namespace

void PictureDrawing::view() {
    Picture& p = state.gathering;
    // Zeroing matters for the comparison: a club or ball not drawn this frame leaves the same zero
    // pose each time, so its hidden movement forces no redraw.
    p = Picture{};
    p.width = state.viewportWidth;
    p.height = state.viewportHeight;
    std::memcpy(p.clearColour, state.clearColour, sizeof p.clearColour);
    p.view = camera.pose();
}

// The clear colour shows from the next frame's clear; the fog from now.
void PictureDrawing::fog(bool on) {
    if (on)
        SetClearColour(0.5f, 0.5f, 0.5f, 1.0f);
    else
        SetClearColour(0.0f, 0.0f, 0.0f, 1.0f);
    state.fogEnabled = on;
}

void PictureDrawing::scene() {
    state.gathering.fogMode =
        state.fogEnabled ? static_cast<std::int32_t>(fogModes[fogModeIndex]) : 0;
    state.gathering.ballShown = !gameWon;
    if (!gameWon) state.gathering.ball = ball.pose();
}

void PictureDrawing::club() {
    state.gathering.clubShown = 1;
    // The leading colons reach the global club, which this method's own name hides.
    state.gathering.club = ::club.posed(clubAngle, power);
}

void PictureDrawing::hud() {
    state.gathering.power = power;
}

void PictureDrawing::swap() {
    state.latest = state.gathering;
    state.haveLatest = true;
    frameClock.lastFrameDrawn = false;
    if (state.unseen || (state.shown && !state.redrawAsked && Same(state.latest, state.onScreen)))
        return;
    Show(state.latest);
    frameClock.lastFrameDrawn = true;
}

void DrawPicture(const Picture& p) {
    glLoadIdentity();
    glClearColor(p.clearColour[0], p.clearColour[1], p.clearColour[2], p.clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera::apply(p.view);
    if (p.fogMode) {
        glFogi(GL_FOG_MODE, p.fogMode);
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
    // What is out of view is left out: nothing of it would reach the picture.
    const float moon[3] = {sceneSphere->centre[0], sceneSphere->centre[1], sceneSphere->centre[2]};
    if (MayShow(moon, sceneSphere->radius)) sceneSphere->draw();
    glCallList(sceneList);
    if (MayShow(FlagBound().centre, FlagBound().radius)) glCallList(sceneList + flagPart);
    glCallList(sceneList + obstaclePart);
    // Mesa's software renderer shades nothing until a flush: flushed here, its
    // threads shade the scenery while this one sets up the ball, the club and
    // the meter. In a small window that ends the frame sooner; in a large one
    // the second batch costs more than the overlap gains (measured: 0.09 ms
    // sooner at 400 x 400 and 800 x 600, no change at 960 x 720, later from
    // 1024 x 768 on, 0.4 ms later at 1280 x 960).
    if (static_cast<long>(p.width) * p.height <= overlappedArea) glFlush();
    if (p.ballShown) ball.draw(p.ball);
    if (p.clubShown) club.draw(p.club);
    DrawHud(p.power);
}

// Not when the sphere lies wholly outside one of the six planes of the view
// volume, which follow from the projection times the model-view matrix.
bool MayShow(const float centre[3], float radius) {
    GLdouble view[16], projection[16], m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * view[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    // -w <= x, y, z <= w: the last row plus or minus each of the others.
    for (int i = 0; i < 3; ++i)
        for (double sign : {-1.0, 1.0}) {
            const double a = m[3] + sign * m[i], b = m[7] + sign * m[4 + i],
                         c = m[11] + sign * m[8 + i], d = m[15] + sign * m[12 + i];
            const double side = a * centre[0] + b * centre[1] + c * centre[2] + d;
            if (side < -radius * std::sqrt(a * a + b * b + c * c)) return false;
        }
    return true;
}

void PictureResized(int width, int height) {
    state.viewportWidth = width;
    state.viewportHeight = height;
}

void PictureHidden(Unseen reason, bool hidden) {
    const unsigned bit = static_cast<unsigned>(reason);
    const unsigned before = state.unseen;
    // Reasons add up as bits: minimised and covered make 6, and uncovering leaves 2, so the window
    // still counts as unseen.
    state.unseen = hidden ? state.unseen | bit : state.unseen & ~bit;
    if (before && !state.unseen)
        state.redrawAsked = true;  // seen again: whatever was there is gone
}

void RepaintLastFrame() {
    // No frame yet: the class's black background, which the layer has painted,
    // is all there is; the GL is not asked for anything before the first frame.
    if (state.unseen || !state.haveLatest) return;
    Show(state.latest);
}

void PictureSurface(DeviceContext dc) {
    surface = dc;
}

void RenderFrame() {
    RunFrame(pictureDrawing);
}

void RedrawNextFrame() {
    state.redrawAsked = true;
}

const Picture& LastPicture() {
    return state.latest;
}
