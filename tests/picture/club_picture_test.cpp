// The club on a real GL context, placed as the frame driver places it beside a
// ball at rest: the back-swing of full power lifts the head and takes it three
// units back from the ball; at no power the club stands upright beside it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl_context.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "work_dir.h"

namespace {

using picture::Rgb;

const Rgb shaftColour{240, 200, 20};
const Rgb black{0, 0, 0};

// Ball at (0, 0.15, 0), club angle 90: the club stands on the ball's -z side,
// 0.38 away, and the stroke goes towards +z. Seen from +x.
const Point ballCentre{0, 0.15f, 0};
const Point clubPoint{0.15f, 0, -0.35f};  // ball + (0.15, -0.15, -0.35)

// Where parts of the club must be. Upright, the head's middle is 0.25 up and
// the shaft's middle 2.89 up, leaning 0.84 towards +x. Swung back 30 degrees
// about the line 6 up, a point h up goes to 6 - (6 - h) cos 30 up and
// (6 - h) sin 30 further from the ball.
struct Spot {
    const char* what;
    float x, y, z;
};
const Spot headAtRest{"head, upright", 0, 0.25f, -0.381f};
const Spot shaftAtRest{"shaft, upright", 0.84f, 2.89f, -0.381f};
const Spot headSwung{"head, swung back", 0, 1.02f, -3.256f};
const Spot shaftSwung{"shaft, swung back", 0.84f, 3.306f, -1.936f};

class ClubPicture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(gl.ok()) << gl.error();
        ASSERT_TRUE(
            picture::WriteBitmap("club.bmp", 128, 128, [](int, int) { return shaftColour; }));
        club.buildDisplayList();
        gl.perspective(40.0, 0.1, 100.0);
        Camera view(12, 2.5, -1.5, 0, 2.5, -1.5);
        view.apply();
        glEnable(GL_DEPTH_TEST);
    }

    picture::Image Draw(double power) {
        gl.clear(0, 0, 0);
        club.draw(clubPoint, ballCentre, 90.0, power);
        return gl.read();
    }

    Rgb At(const picture::Image& image, const Spot& s) {
        double x = 0, y = 0;
        EXPECT_TRUE(gl.project(Point(s.x, s.y, s.z), x, y));
        return image.at(x, y);
    }

    void ExpectHead(const picture::Image& image, const Spot& s) {
        SCOPED_TRACE(s.what);
        const Rgb c = At(image, s);
        EXPECT_PRED2(picture::IsGrey, c, 1);  // the head is untextured grey
        EXPECT_GT(c.r, 40);
    }
    void ExpectShaft(const picture::Image& image, const Spot& s) {
        SCOPED_TRACE(s.what);
        EXPECT_PRED3(picture::Near, At(image, s), shaftColour, 2);
    }
    void ExpectEmpty(const picture::Image& image, const Spot& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(At(image, s), black);
    }

    picture::ScopedWorkDir dir;
    picture::GlContext gl{256, 256};
    Club club;
};

TEST_F(ClubPicture, StandsUprightAtNoPower) {
    const picture::Image image = Draw(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectHead(image, headAtRest);
    ExpectShaft(image, shaftAtRest);
    ExpectEmpty(image, headSwung);
    ExpectEmpty(image, shaftSwung);
}

TEST_F(ClubPicture, SwingsBackThirtyDegreesAtFullPower) {
    const picture::Image image = Draw(100);
    ExpectEmpty(image, headAtRest);
    ExpectEmpty(image, shaftAtRest);
    ExpectHead(image, headSwung);
    ExpectShaft(image, shaftSwung);
}

TEST_F(ClubPicture, EachDrawStartsAgainFromTheGivenHead) {
    const picture::Image first = Draw(50);
    const Point head = club.head;
    EXPECT_TRUE(Draw(50) == first);
    EXPECT_EQ(club.head[0], head[0]);
    EXPECT_EQ(club.head[1], head[1]);
    EXPECT_EQ(club.head[2], head[2]);
    EXPECT_NEAR(club.head[2], -0.381, 1e-3);
}

// Set once at build time and kept: every textured thing then shows its own colours.
TEST_F(ClubPicture, BuildingSetsReplaceAndClampsItsTexture) {
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, club.texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP);
    Draw(0);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
