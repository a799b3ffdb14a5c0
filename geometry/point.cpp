/*
 * Gives each point its own heap array of three floats, so that copies never share storage, and
 * sends the components to OpenGL as a vertex.
 */
#include "geometry/point.h"

#include <GL/gl.h>

#include "geometry/vector.h"

Point::Point() : c(new float[3]{}) {}

Point::Point(float x, float y, float z) : c(new float[3]{x, y, z}) {}

Point::Point(const Point& other) : c(new float[3]{other.c[0], other.c[1], other.c[2]}) {}

Point::~Point() {
    delete[] c;
}

Point& Point::operator=(const Point& other) {
    if (this != &other) {
        c[0] = other.c[0];
        c[1] = other.c[1];
        c[2] = other.c[2];
    }
    return *this;
}

Point Point::operator+(const Vector& v) const {
    // Going through the in-place sum makes both forms round alike.
    Point moved(*this);
    moved += v;
    return moved;
}

Point& Point::operator+=(const Vector& v) {
    c[0] += v[0];
    c[1] += v[1];
    c[2] += v[2];
    return *this;
}

void Point::emitVertex() const {
    glVertex3f(c[0], c[1], c[2]);
}
