// Checks that hold for every frame of every stroke: the ball stays on the
// green it is on, never crosses a wall (seen from above, within the wall's
// height), every value stays a number, and every stroke ends.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/wall_table.h"
#include "support/play.h"

namespace physics {

struct Segment {
    int wall;
    float ax, az, bx, bz;  // its ends, seen from above
    float low, high;       // its height
};

// The course's upright walls as segments from above.
inline std::vector<Segment> WallSegments() {
    std::vector<Segment> out;
    for (int i = 0; i <= lastWallIndex; ++i) {
        const Polygon& w = WallTable[i];
        if (w.normal[1] != 0) continue;  // a floor
        Segment s{i,
                  w.corners[0][0],
                  w.corners[0][2],
                  w.corners[0][0],
                  w.corners[0][2],
                  w.corners[0][1],
                  w.corners[0][1]};
        for (int c = 1; c < 4; ++c) {
            const Point& p = w.corners[c];
            if (p[0] != s.ax || p[2] != s.az) {
                s.bx = p[0];
                s.bz = p[2];
            }
            s.low = std::fmin(s.low, p[1]);
            s.high = std::fmax(s.high, p[1]);
        }
        out.push_back(s);
    }
    return out;
}

inline double Side(double ax, double az, double bx, double bz, double px, double pz) {
    return (bx - ax) * (pz - az) - (bz - az) * (px - ax);
}

// Whether the move from (x0, z0) to (x1, z1) passes through the segment: its
// ends lie strictly on either side of the wall's line, and the wall's ends on
// either side of the move.
inline bool Crosses(const Segment& s, double x0, double z0, double x1, double z1) {
    double d0 = Side(s.ax, s.az, s.bx, s.bz, x0, z0), d1 = Side(s.ax, s.az, s.bx, s.bz, x1, z1);
    double e0 = Side(x0, z0, x1, z1, s.ax, s.az), e1 = Side(x0, z0, x1, z1, s.bx, s.bz);
    return ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) && ((e0 > 0 && e1 < 0) || (e0 < 0 && e1 > 0));
}

// What is wrong with the ball after a frame that began at `before`, or "".
inline std::string CheckFrame(const std::vector<Segment>& walls, const Point& before) {
    const Point p = ball.getPosition();
    const Vector v = ball.getVelocity();
    const float values[] = {p[0], p[1],           p[2],          v[0],          v[1],
                            v[2], ball.rollAngle, camera.eye[0], camera.eye[1], camera.eye[2]};
    for (float x : values)
        if (std::isnan(x)) return "a value is not a number";
    // Formatted only for a report: the check runs in every frame of a sweep.
    const auto at = [&p](const std::string& what) {
        char where[96];
        std::snprintf(where, sizeof where, " at (%.9g, %.9g, %.9g)", p[0], p[1], p[2]);
        return what + where;
    };
    if (p[1] == 0.15f) {
        // The floor runs on under the house to z = 4, but the band closes the
        // green at z = 0: the house is off the green.
        if (!(p[0] > -8 && p[0] < 4 && p[2] > -30 && p[2] < 0)) return at("off the upper green");
    } else if (p[1] == -3.7f) {
        if (!(p[0] > 20 && p[0] < 50 && p[2] > -10 && p[2] < 4)) return at("off the lower green");
    } else {
        return at("at no green's height");
    }
    if (before[1] != p[1]) return "";  // a door: the ball was set down elsewhere
    for (const Segment& s : walls)
        if (p[1] >= s.low && p[1] <= s.high && Crosses(s, before[0], before[2], p[0], p[2]))
            return at("through wall " + std::to_string(s.wall));
    return "";
}

// Plays one stroke as PlayStroke does, checking every frame. Returns what
// went wrong, or "" when the ball came to rest or dropped into the cup.
inline std::string CheckedStroke(const std::vector<Segment>& walls, double angle, float held,
                                 int maxFrames = 20000) {
    ArmStroke(angle, held);
    for (int frame = 0; frame < maxFrames; ++frame) {
        Point before = ball.getPosition();
        PlayFrame();
        std::string wrong = CheckFrame(walls, before);
        if (!wrong.empty()) return wrong;
        if (gameOver) return "";
        if (!charging && !ballMoving) return "";
    }
    return "still moving after " + std::to_string(maxFrames) + " frames";
}

// The start and each door's landing point, at rest.
inline std::vector<Point> StrokeOrigins() {
    return {TeePoint(), Point(20.2f, -3.7f, -2.0f), Point(20.2f, -3.7f, 2.2f),
            Point(20.2f, -3.7f, -8.5f)};
}

inline void PlaceBallAtRest(const Point& at) {
    StartGame();
    ball.setPosition(at);
    ballPoint = at;
}

}  // namespace physics
