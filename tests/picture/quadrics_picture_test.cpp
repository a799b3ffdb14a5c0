// The moon and the cup disk are GLU's sphere and disk, emitted by the game
// itself so that every vertex carries its normal: GL's feedback of them (the
// vertices transformed and lit, exactly as floats) must be GLU's, and drawn
// from views all round each must give GLU's own pixels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "geometry/quadrics.h"
#include "gl_context.h"

namespace {

// The picture of one list from a view round it, lit as the game lights it.
picture::Image Drawn(picture::GlContext& gl, unsigned list, double yaw, double pitch) {
    gl.perspective(45.0, 0.1, 100.0);
    gluLookAt(3 * std::cos(pitch) * std::cos(yaw), 3 * std::sin(pitch),
              3 * std::cos(pitch) * std::sin(yaw), 0, 0, 0, 0, 1, 0);
    const GLfloat position[] = {5, 5, 5, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    gl.clear(0, 0, 0.2f);
    glColor3f(1, 0.8f, 0.6f);
    glCallList(list);
    return gl.read();
}

// The feedback of a shape drawn as it is emitted: each polygon with its
// vertices' window coordinates and lit colours.
std::vector<GLfloat> Feedback(const std::function<void()>& emit) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    emit();
    const GLint used = glRenderMode(GL_RENDER);
    buffer.resize(used > 0 ? static_cast<std::size_t>(used) : 0);
    return buffer;
}

void ExpectSame(const std::function<void()>& ours, const std::function<void()>& glu) {
    picture::GlContext gl(96, 96);
    ASSERT_TRUE(gl.ok()) << gl.error();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    const unsigned lists = glGenLists(2);
    glNewList(lists, GL_COMPILE);
    ours();
    glEndList();
    glNewList(lists + 1, GL_COMPILE);
    glu();
    glEndList();
    Drawn(gl, lists, 0.3, 0.4);  // the matrices and light of a view
    const std::vector<GLfloat> fed = Feedback(ours);
    EXPECT_GT(fed.size(), 100u);
    EXPECT_TRUE(fed == Feedback(glu)) << "the vertices or their colours differ";
    int views = 0, drawn = 0;
    for (int pitch = -80; pitch <= 80; pitch += 40)
        for (int yaw = 0; yaw < 360; yaw += 30) {
            const double y = yaw * M_PI / 180, p = pitch * M_PI / 180;
            const picture::Image a = Drawn(gl, lists, y, p), b = Drawn(gl, lists + 1, y, p);
            EXPECT_TRUE(a == b) << "yaw " << yaw << ", pitch " << pitch;
            ++views;
            for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3)
                if (a.rgb[i] != 0 || a.rgb[i + 1] != 0) {  // not the backdrop
                    ++drawn;
                    break;
                }
        }
    EXPECT_GT(drawn, views / 2) << "views that show the shape";
}

TEST(Quadrics, TheSphereIsGlusVertexForVertex) {
    GLUquadric* q = gluNewQuadric();
    ExpectSame([] { EmitSphere(1, 32, 32); }, [q] { gluSphere(q, 1, 32, 32); });
    ExpectSame([] { EmitSphere(0.7, 7, 5); }, [q] { gluSphere(q, 0.7, 7, 5); });
    gluDeleteQuadric(q);
}

TEST(Quadrics, TheDiskIsGlusVertexForVertex) {
    GLUquadric* q = gluNewQuadric();
    ExpectSame([] { EmitDisk(0.4, 100); }, [q] { gluDisk(q, 0.0, 0.4, 100, 1); });
    ExpectSame([] { EmitDisk(1.2, 9); }, [q] { gluDisk(q, 0.0, 1.2, 9, 1); });
    gluDeleteQuadric(q);
}

}  // namespace
