/*
 * Places the viewer's eye relative to the point it looks at and hands the result to gluLookAt.
 * zoom, raise and orbitTo move only the eye, and none of them updates cameraAngle. zoom and raise
 * make the move first, then put the saved eye back if the new view distance is out of bounds.
 */
#include "objects/camera.h"

#include <GL/glu.h>

#include <cmath>

#include "geometry/angle.h"

CameraState cameraState;

// References into cameraState, so assigning a whole new CameraState shows through these names too.
Camera& camera = cameraState.camera;
double& cameraAngle = cameraState.cameraAngle;

Camera::Camera(double ex, double ey, double ez, double tx, double ty, double tz) {
    set(ex, ey, ez, tx, ty, tz);
}

Camera::Camera(double ex, double ey, double ez, const Point& target)
    : Camera(ex, ey, ez, target[0], target[1], target[2]) {}

void Camera::set(double ex, double ey, double ez, double tx, double ty, double tz) {
    eye = Vector(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez));
    target = Vector(static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz));
    up = Vector(0.0f, 1.0f, 0.0f);
}

void Camera::apply() const {
    apply(pose());
}

CameraPose Camera::pose() const {
    return CameraPose{
        {eye[0], eye[1], eye[2]}, {target[0], target[1], target[2]}, {up[0], up[1], up[2]}};
}

void Camera::apply(const CameraPose& p) {
    // gluLookAt multiplies the current matrix, so whatever that matrix already holds stays in the
    // product.
    gluLookAt(p.eye[0], p.eye[1], p.eye[2], p.target[0], p.target[1], p.target[2], p.up[0], p.up[1],
              p.up[2]);
}

void Camera::zoom(double step) {
    const Vector saved(eye);
    for (int i = 0; i < 3; ++i) {
        const double d = static_cast<double>(target[i]) - static_cast<double>(eye[i]);
        // Both branches head for the target when step is positive: from eye x 15 to target x -2, a
        // step of 0.1 gives 15 - 1.7 = 13.3.
        if (target[i] < eye[i])
            eye[i] = static_cast<float>(eye[i] - std::fabs(d) * step);
        else
            eye[i] = static_cast<float>(eye[i] + std::fabs(d) * step);
    }
    const double distance = viewDistance();
    if (distance < 1.0 || distance > 75.0) eye = saved;
}

void Camera::raise(double step, double minY, double maxY) {
    const Vector saved(eye);
    const double h = eye[1] + step;
    // A height on or past a limit leaves the eye where it was; the distance check below still
    // runs.
    if (h < maxY && h > minY) eye[1] = static_cast<float>(h);
    if (viewDistance() < 3.0) eye = saved;
}

void Camera::orbitTo(double angle) {
    const double a = Radians(angle);
    // Read before the eye moves, since changing eye[0] first would alter the radius used for
    // eye[2].
    const double r = horizontalDistance();
    eye[0] = static_cast<float>(target[0] + std::cos(a) * r);
    // z is subtracted, so at 90 degrees the eye stands at target z - r, with x practically the
    // target's.
    eye[2] = static_cast<float>(target[2] - std::sin(a) * r);
}

double Camera::horizontalDistance() const {
    const double dx = static_cast<double>(eye[0]) - static_cast<double>(target[0]);
    const double dz = static_cast<double>(eye[2]) - static_cast<double>(target[2]);
    return std::sqrt(dx * dx + dz * dz);
}

double Camera::viewDistance() const {
    const double dx = static_cast<double>(eye[0]) - static_cast<double>(target[0]);
    const double dy = static_cast<double>(eye[1]) - static_cast<double>(target[1]);
    const double dz = static_cast<double>(eye[2]) - static_cast<double>(target[2]);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
