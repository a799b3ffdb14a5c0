#include "gameplay/motion.h"

#include <cmath>

#include "gameplay/doors.h"
#include "geometry/wall_table.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "services/sound.h"

MotionState motion;

Point& ballPoint = motion.ballPoint;
Vector& ballVelocity = motion.ballVelocity;
Point& stepStart = motion.stepStart;
bool& ballMoving = motion.ballMoving;

namespace {

constexpr double tolerance = 1e-08;  // end of the frame's motion; slack on hit times and distances
constexpr double noHit = 10000.0;    // hitTime while no wall has been taken in a sub-step
constexpr double rollRate = 30.0;    // degrees of roll per unit of distance
// A safety net only: every measured stroke needs a handful of sub-steps a
// frame, but a frame must end even if rounding ever pins the ball in a corner.
constexpr int maxSubSteps = 10000;

// The sub-step's path length: float differences and sums, the root in double,
// and kept in double.
double PathLength(const Point& from, const Point& to) {
    Vector d(from, to);
    float sum = 0.0f;
    sum += d[0] * d[0];
    sum += d[1] * d[1];
    sum += d[2] * d[2];
    return std::sqrt(static_cast<double>(sum));
}

// wall.normal.dot(Vector(wall.corners[0], p)), the same roundings without the
// Vector's heap array: every wall is asked in every sub-step.
float SideOf(const Polygon& wall, const Point& p) {
    const Point& c0 = wall.corners[0];
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float d = p[k] - c0[k];
        sum += wall.normal[k] * d;
    }
    return sum;
}

struct Hit {
    double time = noHit;  // motion time from the sub-step's start
    int wall = -1;
    Vector normal;
};

// Finds the wall the ball meets first in this sub-step, if any within `remaining`.
//
// Of the walls whose hit is confirmed by the contact test, the earliest is
// taken; at equal times the lower index stays. Two cases need more than the
// leading point's sweep, because a glancing bounce can leave the centre
// closer to a wall than the radius:
// - the leading point already lies beyond the wall's plane (no sweep hit), yet
//   the centre's own path reaches the plane inside the quad: the ball touches
//   the wall now, and bounces at once;
// - the leading point lies in the plane (distance ~0): it counts only when the
//   centre is moving towards the plane, whichever way the wall's normal faces.
//
// The conditions are written as !(what a hit needs) on purpose: a NaN fails
// every comparison, so a time or distance that is not a number is never a hit.
Hit FirstWallHit(const Vector& direction, double remaining, double travel) {
    Hit hit;
    Vector hitNormal;  // written by each hit found, read only after it
    for (int i = 0; i <= lastWallIndex; ++i) {
        const Polygon& wall = WallTable[i];
        const float sc = SideOf(wall, stepStart);  // centre's side
        const float dn = direction.dot(wall.normal);
        double t = 0;
        if (wall.intersect(direction, stepStart, t, hitNormal, ballRadius) == 1) {
            const double tt = t * remaining / travel;
            if (!(tt <= remaining + tolerance)) continue;  // beyond this frame's motion
            if (t <= tolerance && !((sc > 0 && dn < 0) || (sc < 0 && dn > 0))) continue;
            if (!(tt < hit.time)) continue;
            if (!wall.contact(direction, stepStart + direction * t, ballRadius)) continue;
            hit.time = tt;
            hit.wall = i;
            hit.normal = hitNormal;
        } else {
            if (!(std::fabs(static_cast<double>(sc)) < ballRadius) || sc == 0 || dn == 0) continue;
            Point lead = stepStart;
            lead += direction.normalized() * ballRadius;
            const float sl = wall.normal.dot(Vector(wall.corners[0], lead));
            if (!((sc > 0 && sl <= 0) || (sc < 0 && sl >= 0))) continue;
            if (!(0.0 < hit.time)) continue;
            const double reach = std::fabs(static_cast<double>(sc) / dn);
            if (!wall.contact(direction, stepStart, reach)) continue;
            hit.time = 0.0;
            hit.wall = i;
            hit.normal = wall.normal;
        }
    }
    return hit;
}

}  // namespace

void MoveBall() {
    ball.applyDrag();  // every frame, moving or not
    ballVelocity = ball.getVelocity();
    ballPoint = ball.getPosition();
    if (!ballMoving) return;

    double remaining = motionTimePerFrame;
    int lastWallHit = -1;
    for (int subStep = 0; remaining > tolerance && subStep < maxSubSteps; ++subStep) {
        stepStart = ballPoint;
        const Vector direction = ballVelocity.normalized();
        ballPoint = ballPoint + ballVelocity * remaining;  // tentative: no wall in the way
        // The roll counts the whole of what is left, before any wall is tried.
        ball.addRollAngle(static_cast<float>(ballVelocity.length() * remaining * rollRate));
        const double travel = PathLength(ballPoint, stepStart);

        const Hit hit = FirstWallHit(direction, remaining, travel);
        if (hit.wall < 0) {
            remaining = 0;
            break;
        }
        // Mirror the direction in the wall's plane and keep the speed.
        hitWallSound.play();
        lastWallHit = hit.wall;
        remaining = remaining - hit.time;
        ballPoint = stepStart + ballVelocity * hit.time;
        const float speed = ballVelocity.length();
        const Vector u = ballVelocity.normalized();
        const Vector& n = hit.normal;
        ballVelocity = (u + n * (2 * n.dot(-1.0 * u))).normalized() * speed;
        ball.setRollAxis(ballVelocity);
    }

    ApplyDoorsAndCup(lastWallHit);
    ball.setPosition(ballPoint);
    ball.setVelocity(ballVelocity);

    // The eye moves with the ball since the last bounce, keeping its height,
    // and looks at the ball's new centre.
    const Point position = ball.getPosition();
    const float dx = stepStart[0] - position[0];
    const float dz = stepStart[2] - position[2];
    camera.set(camera.eyeX() - dx, camera.eyeY(), camera.eyeZ() - dz, position[0], position[1],
               position[2]);

    if (ball.stopIfSlow()) ballMoving = false;
}
