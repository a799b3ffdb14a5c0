#include "objects/club.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "geometry/angle.h"
#include "objects/texture.h"

Club club;

namespace {

struct Vertex {
    float grey;  // < 0: keep the current colour
    float x, y, z;
};

// One of the head's quad strips: a grey level starts each run of vertices.
template <int n>
void QuadStrip(const Vertex (&v)[n]) {
    glBegin(GL_QUAD_STRIP);
    for (const Vertex& p : v) {
        if (p.grey >= 0.0f) glColor3f(p.grey, p.grey, p.grey);
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

constexpr float same = -1.0f;

// The two faces, each translated half the head's thickness to its side.
constexpr Vertex frontFace[] = {{0.9f, 1, 5, 0},  {same, 9, 5, 0},     {same, 0, 4, 0},
                                {same, 10, 4, 0}, {0.4f, 1, 0, -0.5f}, {same, 9, 0, -0.5f}};
constexpr Vertex backFace[] = {{0.5f, 1, 5, 0},  {same, 9, 5, 0},    {same, 0, 4, 0},
                               {same, 10, 4, 0}, {0.9f, 1, 0, 0.1f}, {same, 9, 0, 0.1f}};
// The rim, closing on its first pair.
constexpr Vertex rim[] = {{0.8f, 1, 5, -1},    {same, 1, 5, 1},    {same, 9, 5, -1},
                          {same, 9, 5, 1},     {0.9f, 10, 4, -1},  {same, 10, 4, 1},
                          {0.3f, 9, 0, -0.9f}, {same, 9, 0, 0.5f}, {same, 1, 0, -0.9f},
                          {same, 1, 0, 0.5f},  {0.9f, 0, 4, -1},   {same, 0, 4, 1},
                          {0.8f, 1, 5, -1},    {same, 1, 5, 1}};

}  // namespace

Club::~Club() {
    // The global club dies at exit, maybe with no context left: only what was
    // built has anything to delete.
    if (texture != 0) glDeleteTextures(1, &texture);
    if (shaftQuadric) gluDeleteQuadric(shaftQuadric);
    if (displayList != 0) glDeleteLists(displayList, 1);
}

void Club::buildDisplayList() {
    texture =
        LoadTexture(clubTextureFile, GL_CLAMP, "the club's shaft is drawn plain grey, untextured");
    shaftQuadric = gluNewQuadric();
    gluQuadricTexture(shaftQuadric, GL_TRUE);
    // Set now, not in the list, and never again: every textured thing in the
    // game shows its texture's own colours, whatever the light.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1.0f, 1.0f, 1.0f);

    // The shaft, thick end at the top, leaning 10 degrees from the vertical.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(-4.0f, 4.0f, 0.0f);
    glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 50.0f, 0.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(shaftQuadric, 2.0, 1.0, 49.5, 16, 32);
    glPopMatrix();

    // The head, untextured greys.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(-4.7f, 0.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.0f);
    QuadStrip(frontFace);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    QuadStrip(backFace);
    glPopMatrix();
    QuadStrip(rim);
    glPopMatrix();
    glEndList();
}

void Club::draw(Point head, Point pivot, double angle, double power) {
    place(head, pivot, angle);
    drawPlaced(angle, power);
}

void Club::place(const Point& head, const Point& pivot, double angle) {
    this->head = head;
    this->pivot = pivot;
    placeAround(angle);
}

void Club::drawPlaced(double angle, double power) const {
    draw(posed(angle, power));
}

ClubPose Club::posed(double angle, double power) const {
    return ClubPose{{head[0], head[1], head[2]},
                    static_cast<float>(angle),
                    static_cast<float>(-power / 100.0 * 30.0)};
}

void Club::draw(const ClubPose& p) const {
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(p.head[0], p.head[1], p.head[2]);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(p.turn, 0.0f, 1.0f, 0.0f);
    // The back-swing turns about a line 6 units above the head.
    glTranslatef(0.0f, 6.0f, 0.0f);
    glRotatef(p.lean, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -6.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glScalef(0.1f, 0.1f, 0.1f);  // the model is built ten times too big
    glCallList(displayList);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void Club::placeAround(double angle) {
    const double a = Radians(angle);
    const double r = headDistance();
    head[0] = static_cast<float>(pivot[0] + std::cos(a) * r);
    head[2] = static_cast<float>(pivot[2] + std::sin(a) * (-r));
}

double Club::headDistance() const {
    const double dx = static_cast<double>(head[0]) - static_cast<double>(pivot[0]);
    const double dz = static_cast<double>(head[2]) - static_cast<double>(pivot[2]);
    return std::sqrt(dx * dx + dz * dz);
}

Vector Club::strokeDirection() const {
    Vector direction(pivot[0] - head[0], 0.0f, pivot[2] - head[2]);
    direction.normalize();
    return direction;
}

void Club::reset() {
    static_cast<ClubState&>(*this) = ClubState();
}
