/*
 * Draws the power meter over the scene by switching to a flat projection for two polygons, then
 * putting the saved matrices back.
 */
#include "shell/hud.h"

#include <GL/gl.h>

#include "gameplay/shot.h"
#include "geometry/polygon.h"

void DrawHud() {
    DrawHud(power);
}

void DrawHud(float powerShown) {
    // Screen units: 800 x 600 over the whole viewport, so the meter scales with the window.
    const float h = static_cast<float>(powerShown / 100.0 * 80.0);
    Polygon frame(Point(10, 10, 0), Point(60, 10, 0), Point(60, 100, 0), Point(10, 100, 0));
    // Power 50 gives h = 40 and a top at 55; power 100 gives a top at 95, 5 below the frame's.
    Polygon bar(Point(15, 15, 0), Point(55, 15, 0), Point(55, 15 + h, 0), Point(15, 15 + h, 0));

    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    frame.draw();
    glColor4f(1.0f, 0.0f, 0.0f, 0.6f);
    bar.draw();

    // A pop acts on the selected stack, so each mode is chosen before its own pop.
    glMatrixMode(GL_PROJECTION);
    glDisable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
