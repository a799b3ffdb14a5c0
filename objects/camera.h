// The viewer: an eye, the point it looks at and the up direction. It keeps
// no angles: every orbit places the eye afresh from cameraAngle.
#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"
#include "objects/ball.h"

// What the view depends on, as plain numbers: a frame's picture keeps one.
struct CameraPose {
    float eye[3];
    float target[3];
    float up[3];
};

class Camera {
  public:
    // Eye x, y, z, then target x, y, z; stored as floats. Up is (0, 1, 0).
    Camera(double ex, double ey, double ez, double tx, double ty, double tz);
    Camera(double ex, double ey, double ez, const Point& target);  // the same, looking at target

    // The same as the constructor, on this camera; up is reset; no limits checked.
    void set(double ex, double ey, double ez, double tx, double ty, double tz);
    // gluLookAt from the eye to the target onto the current matrix. Needs a GL context.
    void apply() const;
    // The same from a pose kept earlier.
    static void apply(const CameraPose& pose);
    CameraPose pose() const;
    // Moves the eye the fraction step of the way to the target (away when
    // step < 0), each component by its own distance; refused whole if the
    // view distance would leave [1, 75].
    void zoom(double step);
    // Lifts the eye by step if its height stays strictly between minY and
    // maxY; refused whole if the view distance would fall below 3.
    void raise(double step, double minY, double maxY);
    // Stands the eye at angle degrees round the target (90 on its -z side,
    // growing towards -x), keeping its height and horizontal distance.
    void orbitTo(double angle);
    double horizontalDistance() const;  // eye to target in x and z, in double
    double viewDistance() const;        // eye to target, in double

    float eyeX() const { return eye[0]; }
    float eyeY() const { return eye[1]; }
    float eyeZ() const { return eye[2]; }

    Vector eye;     // the viewer's position
    Vector target;  // the point looked at; the centre of every orbit
    Vector up;      // always (0, 1, 0)
};

// The camera's state. CameraState{} is the start, the view the hole opens
// with: the eye at (15, 5, -30) looking at the tee, turned to 90 degrees.
struct CameraState {
    Camera camera = Camera(15, 5, -30, TeePoint());
    double cameraAngle = 90.0;  // degrees round the target; arrow keys and doors turn it
};
extern CameraState cameraState;

// The fields by the names the game uses.
extern Camera& camera;
extern double& cameraAngle;
