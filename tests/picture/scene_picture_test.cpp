// The whole hole as RenderFrame draws it after set-up: the scenery's colours
// where they must be, the first frame, fog, the ball and the club, a ball
// through a door, and the cup with its flag.
//
// The scenery is lit by light 0, so the checks are on hue (the hole's colours
// are greys and pure primaries) and on which of two things is brighter, not
// on exact lit values.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_picture.h"
#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "geometry/point.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "services/input.h"

namespace {

using picture::Image;
using picture::Rgb;

const Rgb black{0, 0, 0};
const Rgb fogGrey{128, 128, 128};  // 0.5

enum class Hue { black, grey, white, red, green, blue, other };

std::ostream& operator<<(std::ostream& os, Hue h) {
    const char* names[] = {"black", "grey", "white", "red", "green", "blue", "other"};
    return os << names[static_cast<int>(h)];
}

Hue HueOf(const Rgb& c) {
    if (c == black) return Hue::black;
    if (picture::IsGrey(c, 2)) return c.r > 200 ? Hue::white : Hue::grey;
    const auto pure = [](int main, int a, int b) { return main > 20 && a <= 2 && b <= 2; };
    if (pure(c.r, c.g, c.b)) return Hue::red;
    if (pure(c.g, c.r, c.b)) return Hue::green;
    if (pure(c.b, c.r, c.g)) return Hue::blue;
    return Hue::other;
}

struct Spot {
    const char* what;
    Point where;
    Hue hue;
};

class ScenePicture : public picture::GamePicture {
  protected:
    template <std::size_t n>
    void ExpectHues(const Image& image, const Spot (&spots)[n]) {
        for (const Spot& s : spots) {
            const Rgb c = At(image, s.where);
            EXPECT_EQ(HueOf(c), s.hue) << s.what << ": " << c;
        }
    }
};

// The second frame is the first from the eye orbited to 90 degrees, behind the
// ball and looking at the house; every later frame at rest looks the same.
TEST_F(ScenePicture, StartViewShowsEachPartOfTheHoleInItsColour) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    Frames(1);
    const Image view = Frames(1);
    Look(view, "start-view");
    EXPECT_TRUE(Frames(1) == view);

    const Spot spots[] = {
        {"house front, above the doors", Point(-3, 3, 0), Hue::grey},
        {"house front band between doors", Point(-0.25f, 0.6f, 0), Hue::grey},
        {"door at x 1 .. 2", Point(1.5f, 0.45f, 0), Hue::red},
        {"door at x -2.5 .. -1.5", Point(-2, 0.45f, 0), Hue::red},
        {"door at x -6 .. -5", Point(-5.5f, 0.45f, 0), Hue::red},
        {"upper green floor", Point(-4, 0, -15), Hue::green},
        {"side wall at x = 4", Point(4, 0.35f, -15), Hue::green},
        {"side wall at x = -8", Point(-8, 0.35f, -15), Hue::green},
        {"end wall behind the start", Point(-5, 0.35f, -30), Hue::green},
        {"obstacle right of the start", Point(1.75f, 0.35f, -26.5f), Hue::blue},
        {"obstacle left of the start", Point(-3.75f, 0.35f, -26.5f), Hue::blue},
        {"funnel wall at x -4.3 .. -6", Point(-5.15f, 0.35f, -6), Hue::blue},
        {"funnel wall at x 0.5 .. 3", Point(1.75f, 0.35f, -6), Hue::blue},
        {"moon", Point(8, 8, 10), Hue::white},
        {"sky above the house", Point(-2, 8.5f, 0), Hue::black},
        {"ground beside the green", Point(-10, 0, -10), Hue::black},
    };
    ExpectHues(view, spots);

    // Bright green side walls, dark green floor and end walls.
    const int sideWall = At(view, Point(4, 0.35f, -15)).g;
    EXPECT_GT(sideWall, At(view, Point(-4, 0, -15)).g);
    EXPECT_GT(sideWall, At(view, Point(-5, 0.35f, -30)).g);
}

// Set-up leaves texturing off, so the scenery of the first frame is not
// painted with the club's texture, and the first frame is the picture every
// later frame from the same eye gives.
TEST_F(ScenePicture, FirstFrameIsDrawnAsTheLaterOnes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Image first = Frames(1);
    EXPECT_EQ(HueOf(At(first, Point(-4, 0, -24))), Hue::green) << "upper green floor";
    EXPECT_EQ(HueOf(At(first, Point(1.75f, 0.35f, -26.5f))), Hue::blue) << "obstacle";
    Frames(3);
    cameraState = CameraState();  // the eye the first frame is drawn from
    EXPECT_TRUE(Frames(1) == first);
}

// F switches fog on in the frame after the clear, so the grey background
// shows from the next frame; G switches it off the same way.
TEST_F(ScenePicture, FogGreysTheBackgroundFromTheNextFrameUntilGIsHeld) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    Frames(1);
    const Image clear = Frames(1);
    const Point sky(-2, 8.5f, 0);
    const Point house(-3, 3, 0);
    const Point obstacle(1.75f, 0.35f, -26.5f);  // 19 from the eye, the house 45

    KeyState[VK_F] = 1;
    const Image pressed = Frames(1);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(At(pressed, sky), black);
    EXPECT_NE(At(pressed, house), At(clear, house));

    const Image held = Frames(1);
    KeyState[VK_F] = 0;
    const Image fogged = Frames(1);
    EXPECT_TRUE(fogged == held);  // holding F on changes nothing more
    Look(fogged, "start-view-fog");
    EXPECT_PRED3(picture::Near, At(fogged, sky), fogGrey, 1);
    EXPECT_PRED3(picture::Near, At(fogged, house), fogGrey, 12);  // far: almost all fog
    const Rgb nearer = At(fogged, obstacle);
    EXPECT_GT(nearer.b, nearer.r + 20);  // nearer: still blue
    EXPECT_EQ(nearer.r, nearer.g);

    KeyState[VK_G] = 1;
    const Image off = Frames(1);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_PRED3(picture::Near, At(off, sky), fogGrey, 1);  // cleared before G was read
    EXPECT_EQ(At(off, house), At(clear, house));
    KeyState[VK_G] = 0;
    EXPECT_TRUE(Frames(1) == clear);

    // Close to the house, through the fog, as the player walks up to it.
    KeyState[VK_F] = 1;
    Frames(1);
    KeyState[VK_F] = 0;
    camera.set(-2, 3, -15, -2, 2, 0);
    const Image close = Frames(1);
    Look(close, "house-fog");
    EXPECT_PRED3(picture::Near, At(close, Point(-2, 8, 4)), fogGrey, 1);
    const Rgb door = At(close, Point(-2, 0.35f, 0));
    EXPECT_GT(door.r, door.g + 10);
    EXPECT_EQ(door.g, door.b);
    const Rgb front = At(close, house);
    EXPECT_PRED2(picture::IsGrey, front, 1);
    EXPECT_LT(front.r, fogGrey.r);  // the dark house still shows
}

// The fog is GL's exponential fog of density 0.05: every pixel of the hole is
// its colour without fog, blended with the fog's grey by e^(-0.05 z), z its
// depth in front of the eye, to within the rounding of both pictures. (Squared
// exponential fog, say, greys the near greens less and the far house more.)
TEST_F(ScenePicture, FogBlendsEachPixelByItsDistanceExponentially) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    Frames(1);
    const Image clear = Frames(1);
    KeyState[VK_F] = 1;
    Frames(1);
    KeyState[VK_F] = 0;
    const Image fogged = Frames(1);  // cleared grey as well
    GLint mode = 0;
    GLfloat density = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    glGetFloatv(GL_FOG_DENSITY, &density);
    EXPECT_EQ(mode, GL_EXP);
    EXPECT_EQ(density, 0.05f);

    const int w = gl.width(), h = gl.height();
    std::vector<GLfloat> depth(static_cast<std::size_t>(w) * h);
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    int checked = 0, off = 0, worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The meter is drawn without depth over whatever is behind it.
            if (x < w * 65 / 800 && y < h * 105 / 600) continue;
            const double d = depth[static_cast<std::size_t>(y) * w + x];
            if (d >= 1.0) continue;  // the sky: the clear colour alone
            const double distance = projection[14] / (2 * d - 1 + projection[10]);
            const double f = std::exp(-0.05 * distance);
            const Rgb c = clear.at(x, y), got = fogged.at(x, y);
            const int expected[3] = {c.r, c.g, c.b}, read[3] = {got.r, got.g, got.b};
            int error = 0;
            for (int k = 0; k < 3; ++k)
                error = std::max(error, static_cast<int>(std::lround(std::fabs(
                                            f * expected[k] + (1 - f) * 127.5 - read[k]))));
            worst = std::max(worst, error);
            if (error > 2 && ++off <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") at " << distance << ": " << got
                              << " fogged from " << c << ", " << error << " levels off";
            ++checked;
        }
    EXPECT_EQ(off, 0) << "of " << checked << " pixels; the worst " << worst << " levels off";
    EXPECT_GT(checked, w * h / 5) << "the hole fills much of the view";
    std::printf("%d pixels fogged, the worst %d levels off\n", checked, worst);
}

TEST_F(ScenePicture, BallIsNotDrawnOnceTheHoleIsWon) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The first frame's eye sees the ball from the side, clear of the club.
    const Point centre(-2, static_cast<float>(ballRadius), -28);
    const Image playing = Frames(1);
    EXPECT_EQ(At(playing, centre), ballColour);

    gameWon = true;
    cameraState = CameraState();  // the eye the first frame is drawn from
    const Image won = Frames(1);
    EXPECT_FALSE(picture::Contains(won, ballColour));
    EXPECT_EQ(HueOf(At(won, centre)), Hue::green) << "the floor behind it";
}

TEST_F(ScenePicture, ClubIsDrawnOnlyWhileTheBallRests) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Upright at club angle 90: the shaft's middle is 2.9 up, leaning to +x.
    const Image resting = Frames(1);
    EXPECT_EQ(At(resting, Point(-1.16f, 2.89f, -28.38f)), clubColour);

    ball.setVelocity(Vector(0, 0, 0.05f));  // towards the house, clear of every wall
    ballMoving = true;
    int frames = 0;
    for (; ballMoving && frames < 200; ++frames) {
        const Image rolling = Frames(1);
        if (!ballMoving) break;  // it stopped in this frame: the club is back
        ASSERT_FALSE(picture::Contains(rolling, clubColour)) << "frame " << frames;
        ASSERT_TRUE(picture::Contains(rolling, ballColour)) << "frame " << frames;
    }
    ASSERT_FALSE(ballMoving);
    EXPECT_GT(frames, 10);
    EXPECT_TRUE(picture::Contains(Frames(1), clubColour));
}

// Door 14 sets the ball down just inside the lower green's wall at x = 20,
// rolling on, and turns the camera to it; it comes to rest in view.
TEST_F(ScenePicture, BallThroughADoorRestsOnTheLowerGreenInView) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    Frames(2);
    ball.setPosition(Point(1.5f, static_cast<float>(ballRadius), -0.5f));
    ball.setVelocity(Vector(0, 0, 1));
    ballMoving = true;
    Image view = Frames(1);
    ASSERT_EQ(backend.sounds.size(), 2u);
    EXPECT_EQ(backend.sounds[0], "hitwall.wav");
    EXPECT_EQ(backend.sounds[1], "applausesmall.wav");
    Look(Frames(1), "lower-green-landed");

    for (int i = 0; ballMoving && i < 1000; ++i) view = Frames(1);
    ASSERT_FALSE(ballMoving);
    view = Frames(1);  // at rest, with the club
    Look(view, "lower-green");

    const Point at = ball.getPosition();
    EXPECT_GT(at[0], 20);
    EXPECT_LT(at[0], 50);
    EXPECT_GT(at[2], -10);
    EXPECT_LT(at[2], 4);
    EXPECT_EQ(at[1], -3.7f);
    EXPECT_EQ(camera.target[0], at[0]);
    EXPECT_EQ(camera.target[2], at[2]);

    const Hue ballHue = HueOf(At(view, at));
    EXPECT_NE(ballHue, Hue::green);
    EXPECT_NE(ballHue, Hue::black);
    EXPECT_EQ(HueOf(At(view, Point(at[0] + 1, -4, at[2] + 1))), Hue::green) << "lower green floor";
}

// From close by on the lower green (the depth buffer has 16 bits: from much
// farther the disk, 0.02 above the floor, starts to share its pixels with it).
TEST_F(ScenePicture, CupPoleAndFlagOnTheLowerGreen) {
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    camera.set(44, 1.5f, 1, 48, -1, -8.5f);
    const Image view = Frames(1);
    Look(view, "cup");

    // The disk on the eye's side of the pole, at two distances from its centre.
    const Spot spots[] = {
        {"cup, near its rim", Point(47.85f, -3.98f, -8.15f), Hue::black},
        {"cup, half way out", Point(47.92f, -3.98f, -8.3f), Hue::black},
        {"cup, to the side", Point(48.25f, -3.98f, -8.4f), Hue::black},
        {"floor beyond the rim", Point(47.4f, -4, -7.6f), Hue::green},
        {"pole, low", Point(48, -3, -8.5f), Hue::white},
        {"pole, high", Point(48, 0.5f, -8.5f), Hue::white},
        {"flag", Point(48.72f, 1.52f, -8.92f), Hue::red},
        {"above the pole", Point(48, 2.6f, -8.5f), Hue::black},
        {"beyond the flag's tip", Point(50.8f, 1.52f, -10.1f), Hue::black},
    };
    ExpectHues(view, spots);
}

}  // namespace
