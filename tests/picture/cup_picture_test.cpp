// The cup as drawn, against the disk it must be: black, radius 0.4, flat at
// height -3.98 round (48, -8.5), worked out for each pixel from the frame's
// own matrices. A pixel wholly inside that disk (and not behind the pole) is
// black; one wholly outside it, out to twice its radius, is the green floor.
// Pixels the rim passes through may go either way and are not looked at.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_picture.h"
#include "geometry/point.h"
#include "objects/camera.h"

namespace {

using picture::Image;
using picture::Rgb;

constexpr double cupX = 48, cupZ = -8.5, cupY = -3.98f;
constexpr double cupRadius = 0.4;
constexpr double poleRadius = 0.1, poleTop = 2.02f;
// The rim is a 100-sided polygon: its sides come this close to the centre.
const double rimInside = cupRadius * std::cos(3.14159265358979 / 100);

struct Ray {
    double from[3], to[3];  // on the near and the far plane
};

// Where a point of the window (in pixels) looks, under the frame's matrices.
class Rays {
  public:
    Rays() {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    Ray at(double x, double y) const {
        Ray r{};
        gluUnProject(x, y, 0, modelView, projection, viewport, &r.from[0], &r.from[1], &r.from[2]);
        gluUnProject(x, y, 1, modelView, projection, viewport, &r.to[0], &r.to[1], &r.to[2]);
        return r;
    }

  private:
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
};

// How far from the cup's centre the ray meets the cup's plane, and whether
// the pole stands in the way before it does. False if it never meets it.
bool MeetsCupPlane(const Ray& r, double& distance, bool& poleInFront) {
    const double dy = r.to[1] - r.from[1];
    if (dy >= 0) return false;  // looking up or along the plane
    const double t = (cupY - r.from[1]) / dy;
    if (t < 0 || t > 1) return false;
    const double x = r.from[0] + t * (r.to[0] - r.from[0]);
    const double z = r.from[2] + t * (r.to[2] - r.from[2]);
    distance = std::hypot(x - cupX, z - cupZ);
    // The pole (open at both ends) between the eye and that point: where the
    // segment from the eye comes within the pole's radius of its axis, seen
    // from above, at a height the pole has. A little wider, for its edge.
    const double ax = r.from[0] - cupX, az = r.from[2] - cupZ;
    const double bx = x - r.from[0], bz = z - r.from[2];
    const double a = bx * bx + bz * bz, b = 2 * (ax * bx + az * bz);
    const double reach = poleRadius + 0.01;
    const double c = ax * ax + az * az - reach * reach;
    const double disc = b * b - 4 * a * c;
    poleInFront = false;
    if (disc >= 0 && a > 0) {
        const double s0 = std::max(0.0, (-b - std::sqrt(disc)) / (2 * a));
        const double s1 = std::min(1.0, (-b + std::sqrt(disc)) / (2 * a));
        for (double s : {s0, s1}) {
            const double y = r.from[1] + s * t * dy;
            if (s0 <= s1 && y >= cupY && y <= poleTop) poleInFront = true;
        }
    }
    return true;
}

enum class Place { inside, rim, outside, elsewhere };

// Each pixel by its four corners: wholly inside the cup, wholly outside it
// (within twice its radius), on the rim, or hidden by the pole or farther off.
class Places {
  public:
    Places(int width, int height) : w(width), h(height) {
        const Rays rays;
        corners.resize(static_cast<std::size_t>(w + 1) * (h + 1));
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) {
                Corner& c = corners[static_cast<std::size_t>(y) * (w + 1) + x];
                c.meets = MeetsCupPlane(rays.at(x, y), c.distance, c.pole);
            }
    }
    Place at(int x, int y) const {
        double nearest = 1e9, farthest = 0;
        for (int k = 0; k < 4; ++k) {
            const Corner& c = corners[static_cast<std::size_t>(y + k / 2) * (w + 1) + x + k % 2];
            if (!c.meets || c.pole) return Place::elsewhere;
            nearest = std::min(nearest, c.distance);
            farthest = std::max(farthest, c.distance);
        }
        if (farthest < rimInside) return Place::inside;
        if (nearest > cupRadius && farthest < 2 * cupRadius) return Place::outside;
        if (nearest > 2 * cupRadius) return Place::elsewhere;
        return Place::rim;
    }

  private:
    struct Corner {
        bool meets = false, pole = false;
        double distance = 0;
    };
    int w, h;
    std::vector<Corner> corners;
};

class CupPicture : public picture::GamePicture {};

TEST_F(CupPicture, TheCupIsABlackDiskOfItsSizeWhereItLies) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    const struct {
        const char* name;
        Point eye;
        int leastInside;  // pixels wholly inside: the disk is in sight and not tiny
    } views[] = {
        {"cup-near", Point(46.5f, -2.5f, -6), 3000},
        {"cup-far", Point(40, 3, -2), 200},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        camera.set(v.eye[0], v.eye[1], v.eye[2], static_cast<float>(cupX), static_cast<float>(cupY),
                   static_cast<float>(cupZ));
        const Image view = Frames(1);
        Look(view, v.name);
        const Places places(view.width, view.height);
        int inside = 0, outside = 0, wrongInside = 0, wrongOutside = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                const Rgb c = view.at(x, y);
                switch (places.at(x, y)) {
                    case Place::inside:
                        ++inside;
                        if (c != Rgb{0, 0, 0}) {
                            if (++wrongInside <= 5)
                                ADD_FAILURE()
                                    << "inside the cup at " << x << ", " << y << ": " << c;
                        }
                        break;
                    case Place::outside:
                        ++outside;
                        if (!(c.g > c.r && c.g > c.b)) {
                            if (++wrongOutside <= 5)
                                ADD_FAILURE()
                                    << "beyond the rim at " << x << ", " << y << ": " << c;
                        }
                        break;
                    default:
                        break;
                }
            }
        EXPECT_GE(inside, v.leastInside);
        EXPECT_GE(outside, inside);  // the ring out to twice the radius has three times the area
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(wrongOutside, 0);
    }
}

}  // namespace
