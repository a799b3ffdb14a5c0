// The power meter and the size handler it depends on. The meter is laid out
// in 800 x 600 screen units over the whole viewport: in an 800 x 600 window a
// unit is a pixel, so its edges can be checked to the pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game_picture.h"
#include "gameplay/shot.h"
#include "shell/frame.h"
#include "shell/hud.h"

namespace {

using picture::Image;
using picture::Rgb;

const Rgb black{0, 0, 0};

// The white frame over black: lit white at alpha 0.8, a grey.
bool IsFrame(const Rgb& c) {
    return picture::IsGrey(c, 1) && c.r > 40;
}
// The red bar over the frame: red shows, green and blue only from the white below.
bool IsBar(const Rgb& c) {
    return c.r > c.g + 20 && std::abs(c.g - c.b) <= 1 && c.g > 0;
}

// First and last pixel of a row (or column) that are not black, from 0 to limit.
struct Span {
    int first = -1, last = -1;
};
Span RowSpan(const Image& image, int y, int limit) {
    Span run;
    for (int x = 0; x < limit; ++x)
        if (image.at(x, y) != black) {
            if (run.first < 0) run.first = x;
            run.last = x;
        }
    return run;
}
Span ColumnSpan(const Image& image, int x, int limit) {
    Span run;
    for (int y = 0; y < limit; ++y)
        if (image.at(x, y) != black) {
            if (run.first < 0) run.first = y;
            run.last = y;
        }
    return run;
}

class HudPicture : public picture::GamePicture {
  protected:
    HudPicture() : GamePicture(800, 600) {}

    // The meter alone over black, lit as the frame lights it.
    Image DrawnAlone(float r = 0, float g = 0, float b = 0) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawHud();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return gl.read();
    }
};

// Over the start view, whose lower left corner is empty sky: the frame at
// 10 .. 60 x 10 .. 100, the bar from 15 up to 15 + power x 0.8, 15 .. 55 wide.
TEST_F(HudPicture, FrameAndBarFollowThePower) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(1);
    for (const int p : {0, 50, 100}) {
        SCOPED_TRACE(testing::Message() << "power " << p);
        power = static_cast<float>(p);
        const Image view = Frames(1);
        EXPECT_EQ(power, static_cast<float>(p));  // no button: nothing moved it

        // The frame's edges, in a row below the bar and in a column beside it.
        const Span row = RowSpan(view, 12, 120);
        EXPECT_EQ(row.first, 10);
        EXPECT_EQ(row.last, 59);
        const Span column = ColumnSpan(view, 12, 150);
        EXPECT_EQ(column.first, 10);
        EXPECT_EQ(column.last, 99);
        EXPECT_PRED1(IsFrame, view.at(12, 50));
        EXPECT_PRED1(IsFrame, view.at(57, 50));
        EXPECT_PRED1(IsFrame, view.at(35, 12));

        // The bar's top edge, and its sides.
        const int top = 15 + p * 8 / 10;
        for (int y = 10; y < 100; ++y) {
            const Rgb c = view.at(35, y);
            if (y >= 15 && y < top)
                ASSERT_PRED1(IsBar, c) << "y " << y;
            else
                ASSERT_PRED1(IsFrame, c) << "y " << y;
        }
        if (p > 0) {
            EXPECT_PRED1(IsFrame, view.at(14, 20));
            EXPECT_PRED1(IsBar, view.at(15, 20));
            EXPECT_PRED1(IsBar, view.at(54, 20));
            EXPECT_PRED1(IsFrame, view.at(55, 20));
        }
    }
}

// What was behind it shows through both quads.
TEST_F(HudPicture, IsTranslucent) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(1);
    power = 50;
    const Image overBlack = DrawnAlone();
    const Image overBlue = DrawnAlone(0, 0, 1);
    const Rgb frame = overBlue.at(30, 80);
    EXPECT_GT(frame.b, frame.r + 20);
    EXPECT_EQ(frame.r, overBlack.at(30, 80).r);  // the white is drawn all the same
    EXPECT_GT(frame.r, 40);
    const Rgb bar = overBlue.at(35, 30);
    EXPECT_GT(bar.b, bar.g + 10);  // through the bar and the frame under it
    EXPECT_GT(bar.r, bar.b + 20);
    EXPECT_EQ(bar.r, overBlack.at(35, 30).r);
    EXPECT_EQ(overBlue.at(5, 5), (Rgb{0, 0, 255}));
}

// The next frame's scene is drawn as if the meter had never been: depth test
// on, blending off, model-view selected, both matrices as they were.
TEST_F(HudPicture, LeavesTheStateAsItFoundIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(2);
    GLdouble modelView[16], projection[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    power = 100;
    DrawHud();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], modelView[i]) << "model-view " << i;
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], projection[i]) << "projection " << i;

    // A near half-transparent red square drawn before a far blue one stays in
    // front, unmixed.
    glDisable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const auto square = [](float half, float z) {
        glBegin(GL_QUADS);
        glVertex3f(-half, -half, z);
        glVertex3f(half, -half, z);
        glVertex3f(half, half, z);
        glVertex3f(-half, half, z);
        glEnd();
    };
    glColor4f(1, 0, 0, 0.5f);
    square(0.2f, -2);
    glColor4f(0, 0, 1, 1);
    square(2, -5);
    const Image drawn = gl.read();
    EXPECT_EQ(drawn.at(400, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(drawn.at(400, 450), (Rgb{0, 0, 255}));
}

TEST_F(HudPicture, StretchesWithTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(1);
    Resize(400, 300);  // half the units across and up: 5 .. 30 x 5 .. 50
    const Image narrow = DrawnAlone();
    Span row = RowSpan(narrow, 25, 200);
    EXPECT_EQ(row.first, 5);
    EXPECT_EQ(row.last, 29);
    Span column = ColumnSpan(narrow, 7, 200);
    EXPECT_EQ(column.first, 5);
    EXPECT_EQ(column.last, 49);

    Resize(800, 300);  // twice the width: twice as wide, as high
    const Image wide = DrawnAlone();
    row = RowSpan(wide, 25, 200);
    EXPECT_EQ(row.first, 10);
    EXPECT_EQ(row.last, 59);
    column = ColumnSpan(wide, 12, 200);
    EXPECT_EQ(column.first, 5);
    EXPECT_EQ(column.last, 49);
}

// A minimised window reports a height of 0: the viewport keeps one row and
// the projection the aspect of width / 1, and frames go on drawing.
TEST_F(HudPicture, SizeHandlerGivesANoHeightWindowOneRow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Resize(400, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 1);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const double focal = 1.0 / std::tan(22.5 * 3.14159265358979 / 180.0);  // 45 degrees high
    EXPECT_NEAR(projection[5], focal, 1e-6);
    EXPECT_NEAR(projection[0], focal / 400.0, 1e-9);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    Frames(2);
}

}  // namespace
