/*
 * Holds the rolling ball's motion state and draws it as a textured sphere. buildDisplayList has to
 * run before draw, which only calls the compiled list under a translation and a roll. Drawing
 * takes its numbers from a BallPose, so a pose kept earlier and the current state go through the
 * same code.
 */
#include "objects/ball.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "objects/texture.h"

Ball ball;

Ball::Ball() : quadric(gluNewQuadric()) {}

Ball::~Ball() {
    // The global ball dies at exit, maybe with no context left: only what was
    // built has anything to delete.
    if (texture != 0) glDeleteTextures(1, &texture);
    if (quadric) gluDeleteQuadric(quadric);
    if (displayList != 0) glDeleteLists(displayList, 1);
}

void Ball::buildDisplayList() {
    texture = LoadTexture(ballTextureFile, GL_REPEAT, "the ball is drawn plain white, untextured");
    // Set before the sphere is compiled, because gluSphere emits texture coordinates only if the
    // quadric already asks for them.
    gluQuadricTexture(quadric, GL_TRUE);

    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    gluSphere(quadric, 0.15, 16, 16);  // the model's own size, not the radius field
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

void Ball::draw() const {
    draw(pose());
}

BallPose Ball::pose() const {
    return BallPose{{position[0], position[1], position[2]},
                    rollAngle,
                    {rollAxis[0], rollAxis[1], rollAxis[2]}};
}

void Ball::draw(const BallPose& p) const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Translate first, so the ball turns about its own centre.
    glTranslatef(p.position[0], p.position[1], p.position[2]);
    // glRotatef normalises the axis itself, so the unnormalised result of setRollAxis will do.
    glRotatef(p.rollAngle, p.rollAxis[0], p.rollAxis[1], p.rollAxis[2]);
    glColor3f(1.0f, 1.0f, 1.0f);
    glCallList(displayList);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

void Ball::setPosition(const Point& p) {
    position = p;
}

Point Ball::getPosition() const {
    return position;
}

void Ball::setVelocity(const Vector& v) {
    velocity[0] = v[0];
    velocity[1] = v[1];
    velocity[2] = v[2];
}

Vector Ball::getVelocity() const {
    return velocity;
}

void Ball::setRadius(double r) {
    radius = r;
}

void Ball::addDrag(const Vector& d) {
    drag += d;
}

void Ball::applyDrag() {
    // A negative factor slows the ball: a velocity of 2 with drag -0.01 becomes 1.98.
    for (int i = 0; i < 3; ++i) velocity[i] = velocity[i] + velocity[i] * drag[i];
}

// With radius 0.15 the threshold is 0.015. While the radius is 0, as after reset, the answer is
// false even for a ball at rest.
bool Ball::stopIfSlow() {
    // Strictly below: a ball exactly at the threshold rolls on.
    if (radius / 10.0 > velocity.length()) {
        velocity[0] = 0.0f;
        velocity[1] = 0.0f;
        velocity[2] = 0.0f;
        return true;
    }
    return false;
}

void Ball::setRollAngle(float degrees) {
    rollAngle = degrees;
}

void Ball::addRollAngle(float degrees) {
    rollAngle = rollAngle + degrees;
}

void Ball::setRollAxis(const Vector& direction) {
    // The product is (z, 0, -x) of the direction: travel along +x gives the axis (0, 0, -1), about
    // which a positive angle carries the ball's top forward.
    rollAxis = Vector(0.0f, 1.0f, 0.0f).cross(direction);
}

void Ball::reset() {
    // Assigning only the base part leaves the list, texture and quadric alone.
    static_cast<BallState&>(*this) = BallState();
}
