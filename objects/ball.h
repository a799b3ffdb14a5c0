// The golf ball: where it is, how fast it goes, how it slows and stops, and a
// textured sphere that turns as it rolls. It knows nothing of walls or input.
#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

struct GLUquadric;

// The ball's radius; also the club point's offset, and (narrowed to float) the
// height of the ball's centre above the green.
constexpr double ballRadius = 0.15;
// The tee: where the ball starts, its centre ballRadius above the upper green.
inline Point TeePoint() {
    return Point(-2, static_cast<float>(ballRadius), -28);
}
// The ball's texture, read from the working folder.
constexpr const char* ballTextureFile = "ball.bmp";

// What the ball's drawing depends on, as plain numbers: a frame's picture
// keeps one (shell/picture.h).
struct BallPose {
    float position[3];
    float rollAngle;
    float rollAxis[3];
};

// The ball's state that a start puts back; its GL objects stay. BallState{}
// is the start: at the origin, still, no drag, radius 0, no roll.
struct BallState {
    float rollAngle = 0.0f;                      // degrees; grows while rolling, 0 at rest
    Vector rollAxis = Vector(0.0f, 1.0f, 0.0f);  // up until a stroke: a zero turn is identity
    Vector velocity = Vector(0.0f, 0.0f, 0.0f);  // displacement per unit of motion time
    Point position = Point(0.0f, 0.0f, 0.0f);    // centre, world units
    Vector drag = Vector(0.0f, 0.0f, 0.0f);      // per-component factors of applyDrag
    double radius = 0.0;                         // sets the stop threshold, radius / 10
};

class Ball : public BallState {
  public:
    Ball();  // at its start, nothing built; makes the quadric (no GL context needed)
    ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Reads "ball.bmp" into the texture and compiles the sphere. Needs a GL
    // context; a missing bitmap leaves the texture empty and the ball plain.
    void buildDisplayList();
    // At the position, turned by rollAngle about rollAxis. Needs a GL context.
    void draw() const;
    // The same from a pose kept earlier.
    void draw(const BallPose& pose) const;
    BallPose pose() const;

    void setPosition(const Point& p);
    Point getPosition() const;  // a copy
    void setVelocity(const Vector& v);
    Vector getVelocity() const;  // a copy
    void setRadius(double r);
    void addDrag(const Vector& d);  // component-wise
    // v := v + v * d per component, in float, x then y then z.
    void applyDrag();
    // Zeroes the velocity and says true when its length is below radius / 10.
    bool stopIfSlow();
    void setRollAngle(float degrees);
    void addRollAngle(float degrees);
    // The roll axis for a direction of travel: up x direction, not normalised.
    void setRollAxis(const Vector& direction);
    // Back to BallState{}. What was built for GL is kept.
    void reset();

    unsigned displayList = 0;  // the textured sphere; 0 until built
    unsigned texture = 0;      // from "ball.bmp"; 0 until built
    GLUquadric* quadric;       // the sphere's, with texture coordinates
};

extern Ball ball;
