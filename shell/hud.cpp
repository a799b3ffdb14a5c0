#include "shell/hud.h"

#include <GL/gl.h>

#include "gameplay/shot.h"
#include "geometry/polygon.h"

void DrawHud() {
    DrawHud(power);
}

namespace {

// The meter's two quads, the frame's corners then the bar's, each corner
// followed by its quad's normal: the layout the display lists hold their
// vertices in, so the renderer draws the meter with the vertex program it made
// for the course. One array for the run, pointed at and switched on once in a
// context and left so (nothing else draws from arrays): Mesa takes arrays
// that are pointed at or switched on again and again, after a few frames, as
// changing ones, read a way of their own that wants a vertex program of its own.
struct MeterArray {
    float v[8][6];
} meter;

void UseMeterArray() {
    GLvoid* pointed = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointed);
    if (pointed == &meter.v[0][0] && glIsEnabled(GL_VERTEX_ARRAY)) return;
    glVertexPointer(3, GL_FLOAT, sizeof meter.v[0], &meter.v[0][0]);
    glNormalPointer(GL_FLOAT, sizeof meter.v[0], &meter.v[0][3]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

void Put(int first, const Polygon& quad) {
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) {
            meter.v[first + i][k] = quad.corners[i][k];
            meter.v[first + i][3 + k] = quad.normal[k];
        }
}

}  // namespace

void DrawHud(float powerShown) {
    // Screen units: 800 x 600 over the whole viewport, so the meter scales with the window.
    const float h = static_cast<float>(powerShown / 100.0 * 80.0);
    Put(0, Polygon(Point(10, 10, 0), Point(60, 10, 0), Point(60, 100, 0), Point(10, 100, 0)));
    Put(4, Polygon(Point(15, 15, 0), Point(55, 15, 0), Point(55, 15 + h, 0), Point(15, 15 + h, 0)));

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

    // Each quad as the polygon's own draw: one GL_POLYGON, its corners in order.
    UseMeterArray();
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    glDrawArrays(GL_POLYGON, 0, 4);
    glColor4f(1.0f, 0.0f, 0.0f, 0.6f);
    glDrawArrays(GL_POLYGON, 4, 4);

    glMatrixMode(GL_PROJECTION);
    glDisable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
