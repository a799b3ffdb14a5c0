// The ball on a real GL context: its texture's own colours whatever the light,
// a plain lit sphere without a bitmap, and the roll about its own centre.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl_context.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "objects/club.h"
#include "work_dir.h"

namespace {

using picture::Rgb;

// The bitmap's bottom half (the texture's first rows, t < 0.5, the sphere's
// -z half) and its top half.
const Rgb bottomColour{200, 40, 90};
const Rgb topColour{30, 160, 220};
const Rgb black{0, 0, 0};

// A dim light from the eye: a lit white surface comes out mid grey, so colours
// that are not the texture's own would show.
void DimLight() {
    const GLfloat diffuse[] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
}

class BallPicture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(gl.ok()) << gl.error();
    }

    void WriteBallBitmap() {
        ASSERT_TRUE(picture::WriteBitmap(
            "ball.bmp", 128, 128, [](int, int y) { return y < 64 ? bottomColour : topColour; }));
    }

    // As the game sets up: ball, then club (which sets GL_REPLACE); then one
    // frame's view from 1.2 units on the ball's +x side, so -z is to the right.
    void Build() {
        ball.setPosition(centre);
        ball.buildDisplayList();
        club.buildDisplayList();
        gl.perspective(30.0, 0.1, 100.0);
        Camera view(centre[0] + 1.2, centre[1], centre[2], centre[0], centre[1], centre[2]);
        view.apply();
        DimLight();
    }

    picture::Image Draw() {
        gl.clear(0, 0, 0);
        ball.draw();
        return gl.read();
    }

    // The pixel where a point beside the centre (world offsets) lands.
    Rgb At(const picture::Image& image, float dy, float dz) {
        double x = 0, y = 0;
        EXPECT_TRUE(gl.project(Point(centre[0], centre[1] + dy, centre[2] + dz), x, y));
        return image.at(x, y);
    }

    picture::ScopedWorkDir dir;
    picture::GlContext gl{200, 200};
    Ball ball;
    Club club;
    const Point centre{1, 0.15f, -2};
};

TEST_F(BallPicture, ShowsTheTexturesOwnColoursUnlit) {
    WriteBallBitmap();
    Build();
    const picture::Image image = Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Half a radius to each side of the centre, and above the ball.
    EXPECT_PRED3(picture::Near, At(image, 0, -0.075f), bottomColour, 2);
    EXPECT_PRED3(picture::Near, At(image, 0, 0.075f), topColour, 2);
    EXPECT_PRED3(picture::Near, At(image, 0.1f, -0.075f), bottomColour, 2);
    EXPECT_EQ(At(image, 0.2f, 0), black);
    EXPECT_EQ(At(image, 0, -0.2f), black);

    // The draw leaves texturing off and the matrix as it found it.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, ball.texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
}

TEST_F(BallPicture, TurnsAboutItsOwnCentre) {
    WriteBallBitmap();
    Build();
    const picture::Image unturned = Draw();

    // No angle, no turn, whatever the axis: even a zero axis.
    ball.setRollAxis(Vector(0, 0, 0));
    EXPECT_TRUE(Draw() == unturned);
    ball.setRollAxis(Vector(1, 0, 1));
    EXPECT_TRUE(Draw() == unturned);

    // Half a turn about the vertical swaps the halves, and the ball stays put.
    ball.rollAxis = Vector(0, 1, 0);
    ball.setRollAngle(180);
    const picture::Image turned = Draw();
    EXPECT_PRED3(picture::Near, At(turned, 0, -0.075f), topColour, 2);
    EXPECT_PRED3(picture::Near, At(turned, 0, 0.075f), bottomColour, 2);
    EXPECT_EQ(At(turned, 0.2f, 0), black);
}

TEST_F(BallPicture, WithoutItsBitmapIsAPlainLitSphere) {
    Build();                      // no ball.bmp, no club.bmp
    EXPECT_NE(ball.texture, 0u);  // the name is made all the same
    EXPECT_NE(ball.displayList, 0u);
    const picture::Image image = Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const Rgb middle = At(image, 0, 0);
    EXPECT_PRED2(picture::IsGrey, middle, 1);
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.r, 160);  // lit by the dim light, not white
    EXPECT_PRED3(picture::Near, At(image, 0, -0.075f), At(image, 0, 0.075f), 1);
    // Shaded towards the rim as a lit sphere is.
    const Rgb nearRim = At(image, 0, -0.13f);
    EXPECT_PRED2(picture::IsGrey, nearRim, 1);
    EXPECT_LT(nearRim.r, middle.r - 10);
    EXPECT_EQ(At(image, 0.2f, 0), black);
}

}  // namespace
