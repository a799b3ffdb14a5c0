#include "geometry/sphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

Sphere* sceneSphere = new Sphere(8, 8, 10, 1);

Sphere::Sphere(float x, float y, float z, float radius)
    : centre(x, y, z), radius(radius), quadric(gluNewQuadric()) {}

int Sphere::intersect(const Vector&, const Point&, double&, Vector&, double) const {
    return 0;
}

void Sphere::draw() const {
    glPushMatrix();
    glTranslatef(centre[0], centre[1], centre[2]);
    glColor3f(1, 1, 1);
    gluSphere(quadric, radius, 32, 32);
    glPopMatrix();
}
