/*
 * Draws a sphere that nothing collides with, from a display list once compiled and through GLU
 * until then.
 */
#include "geometry/sphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "geometry/quadrics.h"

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
    if (displayList != 0)
        glCallList(displayList);
    else
        gluSphere(quadric, radius, 32, 32);
    glPopMatrix();
}

void Sphere::buildDisplayList() {
    if (displayList != 0 || quadric == nullptr) return;
    displayList = glGenLists(1);
    // On failure displayList stays 0, so draw keeps using gluSphere.
    if (displayList == 0) return;
    glNewList(displayList, GL_COMPILE);
    // The radius is fixed into the list here, but draw applies centre each time, so only moves
    // show later.
    EmitSphere(radius, 32, 32);  // gluSphere's, vertex for vertex
    glEndList();
}
