#include "geometry/quadrics.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

// GLU's pi, and its angles: rounded to float, their sines and cosines in double.
constexpr double gluPi = 3.14159265358979323846;

// The sines and cosines of the slices' angles round the axis, the first
// again at the end, as both quadrics step round.
void RoundAngles(int slices, std::vector<float>& sinA, std::vector<float>& cosA) {
    sinA.resize(slices + 1);
    cosA.resize(slices + 1);
    for (int i = 0; i < slices; ++i) {
        const float angle = static_cast<float>(2 * gluPi * i / slices);
        sinA[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        cosA[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
    }
    sinA[slices] = sinA[0];
    cosA[slices] = cosA[0];
}

}  // namespace

void EmitSphere(double radius, int slices, int stacks) {
    if (slices < 2 || stacks < 2) return;
    std::vector<float> sinA, cosA;
    RoundAngles(slices, sinA, cosA);
    std::vector<float> sinB(stacks + 1), cosB(stacks + 1), ringRadius(stacks + 1),
        ringZ(stacks + 1);
    for (int j = 0; j <= stacks; ++j) {
        const float angle = static_cast<float>(gluPi * j / stacks);
        sinB[j] = static_cast<float>(std::sin(static_cast<double>(angle)));
        cosB[j] = static_cast<float>(std::cos(static_cast<double>(angle)));
        ringRadius[j] = static_cast<float>(radius * std::sin(static_cast<double>(angle)));
        ringZ[j] = static_cast<float>(radius * std::cos(static_cast<double>(angle)));
    }
    ringRadius[0] = 0;  // it comes to a point at both ends
    ringRadius[stacks] = 0;
    const float apex = static_cast<float>(radius);

    // The cap at +z, round from the last slice to the first.
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(sinA[0] * sinB[0], cosA[0] * sinB[0], cosB[0]);
    glVertex3f(0, 0, apex);
    for (int i = slices; i >= 0; --i) {
        glNormal3f(sinA[i] * sinB[1], cosA[i] * sinB[1], cosB[1]);
        glVertex3f(ringRadius[1] * sinA[i], ringRadius[1] * cosA[i], ringZ[1]);
    }
    glEnd();
    // The cap at -z, round from the first slice to the last.
    const int last = stacks - 1;
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(sinA[stacks] * sinB[stacks], cosA[stacks] * sinB[stacks], cosB[stacks]);
    glVertex3f(0, 0, -apex);
    for (int i = 0; i <= slices; ++i) {
        glNormal3f(sinA[i] * sinB[last], cosA[i] * sinB[last], cosB[last]);
        glVertex3f(ringRadius[last] * sinA[i], ringRadius[last] * cosA[i], ringZ[last]);
    }
    glEnd();
    // The stacks between, each a strip from its ring towards -z back up to the one above.
    for (int j = 1; j < last; ++j) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            glNormal3f(sinA[i] * sinB[j + 1], cosA[i] * sinB[j + 1], cosB[j + 1]);
            glVertex3f(ringRadius[j + 1] * sinA[i], ringRadius[j + 1] * cosA[i], ringZ[j + 1]);
            glNormal3f(sinA[i] * sinB[j], cosA[i] * sinB[j], cosB[j]);
            glVertex3f(ringRadius[j] * sinA[i], ringRadius[j] * cosA[i], ringZ[j]);
        }
        glEnd();
    }
}

void EmitDisk(double radius, int slices) {
    if (slices < 2) return;
    std::vector<float> sinA, cosA;
    RoundAngles(slices, sinA, cosA);
    const float r = static_cast<float>(radius);
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    for (int i = slices; i >= 0; --i) glVertex3f(r * sinA[i], r * cosA[i], 0);
    glEnd();
}
