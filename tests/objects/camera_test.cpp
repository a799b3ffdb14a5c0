#include "objects/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectEye(const Camera& c, float x, float y, float z) {
    EXPECT_FLOAT_EQ(c.eyeX(), x);
    EXPECT_FLOAT_EQ(c.eyeY(), y);
    EXPECT_FLOAT_EQ(c.eyeZ(), z);
}

TEST(Camera, StartsBesideTheTeeLookingAtTheBall) {
    EXPECT_EQ(cameraAngle, 90.0);
    EXPECT_EQ(camera.eyeX(), 15.0f);
    EXPECT_EQ(camera.eyeY(), 5.0f);
    EXPECT_EQ(camera.eyeZ(), -30.0f);
    EXPECT_EQ(camera.target[0], -2.0f);
    EXPECT_EQ(camera.target[1], 0.15f);
    EXPECT_EQ(camera.target[2], -28.0f);
    EXPECT_EQ(camera.up[0], 0.0f);
    EXPECT_EQ(camera.up[1], 1.0f);
    EXPECT_EQ(camera.up[2], 0.0f);
    EXPECT_DOUBLE_EQ(camera.horizontalDistance(), std::sqrt(293.0));
    // The height difference is 5 - 0.15f, taken in double.
    const double dy = 5.0 - static_cast<double>(0.15f);
    EXPECT_DOUBLE_EQ(camera.viewDistance(), std::sqrt(293.0 + dy * dy));
    EXPECT_NEAR(camera.viewDistance(), 17.8, 0.05);
}

// The first frame's orbit: pi as 3.14159 leaves the eye 2.3e-5 off the line
// x = -2.
TEST(Camera, FirstOrbitStandsTheEyeOnTheFarSideOfTheTee) {
    Camera c = CameraState().camera;  // the view the hole opens with
    c.orbitTo(90.0);
    EXPECT_NEAR(c.eyeX(), -1.99997723f, 1e-6);
    EXPECT_EQ(c.eyeY(), 5.0f);
    EXPECT_NEAR(c.eyeZ(), -45.1172409f, 1e-5);
    EXPECT_NEAR(c.horizontalDistance(), std::sqrt(293.0), 1e-5);

    // Orbiting to the same angle again keeps it there.
    c.orbitTo(90.0);
    EXPECT_NEAR(c.eyeX(), -1.99997723f, 1e-6);
    EXPECT_NEAR(c.eyeZ(), -45.1172409f, 1e-5);

    // Growing angles turn the eye towards -x.
    c.orbitTo(180.0);
    EXPECT_NEAR(c.eyeX(), -2 - std::sqrt(293.0), 1e-4);
    EXPECT_NEAR(c.eyeZ(), -28.0f, 1e-3);
}

// Moves that would leave the limits are refused whole, never clamped.
TEST(Camera, ZoomAndRaiseLimits) {
    enum Op { Zoom, Raise };
    struct Case {
        const char* what;
        Op op;
        double step;
        float ex, ey, ez;  // eye before; the target is the origin
        float rx, ry, rz;  // eye after: the same when refused
    } cases[] = {
        {"zoom in from 1.04 lands under 1", Zoom, 0.05, 0, 0, 1.04f, 0, 0, 1.04f},
        {"zoom in to exactly 1", Zoom, 0.5, 0, 0, 2, 0, 0, 1},
        {"zoom in to just under 1", Zoom, 0.5000001, 0, 0, 2, 0, 0, 2},
        {"zoom out from 72 lands over 75", Zoom, -0.05, 0, 0, 72, 0, 0, 72},
        {"zoom out to exactly 75", Zoom, -0.5, 0, 0, 50, 0, 0, 75},
        {"zoom moves each component by its own distance", Zoom, 0.5, 3, 4, 0, 1.5f, 2, 0},
        {"zoom towards a target above and behind", Zoom, 0.25, 0, -4, 6, 0, -3, 4.5f},
        {"zoom out from below", Zoom, -0.5, 0, -4, 6, 0, -6, 9},
        {"raise from 29.8 reaches 30.05", Raise, 0.25, 0, 29.8f, 10, 0, 29.8f, 10},
        {"raise from 29.7 reaches 29.95", Raise, 0.25, 0, 29.7f, 10, 0, 29.95f, 10},
        {"raise to exactly 30", Raise, 0.25, 0, 29.75f, 10, 0, 29.75f, 10},
        {"lower from 0.2 reaches -0.05", Raise, -0.25, 0, 0.2f, 10, 0, 0.2f, 10},
        {"lower to exactly 0", Raise, -0.25, 0, 0.25f, 10, 0, 0.25f, 10},
        {"lower from 0.5", Raise, -0.25, 0, 0.5f, 10, 0, 0.25f, 10},
        {"raise that stays under 3 from the target", Raise, 0.25, 2, 0.5f, 2, 2, 0.5f, 2},
        {"raise to exactly 3 from the target", Raise, 0.25, 2, 0.75f, 2, 2, 1, 2},
        {"lower to under 3 from the target", Raise, -0.25, 2, 1, 2, 2, 1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Camera c(k.ex, k.ey, k.ez, 0, 0, 0);
        if (k.op == Zoom)
            c.zoom(k.step);
        else
            c.raise(k.step, 0.0, 30.0);
        ExpectEye(c, k.rx, k.ry, k.rz);
    }
}

TEST(Camera, SetResetsUpAndChecksNoLimits) {
    Camera c = CameraState().camera;  // the view the hole opens with
    c.up = Vector(1, 0, 0);
    c.set(0, 0, 0.5, 0.1, 0.15, 0);
    ExpectEye(c, 0, 0, 0.5f);
    EXPECT_EQ(c.target[0], 0.1f);
    EXPECT_EQ(c.target[1], 0.15f);
    EXPECT_EQ(c.up[0], 0.0f);
    EXPECT_EQ(c.up[1], 1.0f);
    EXPECT_EQ(c.up[2], 0.0f);
    EXPECT_LT(c.viewDistance(), 1.0);
}

}  // namespace
