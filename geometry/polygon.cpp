#include "geometry/polygon.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

Polygon::Polygon() : corners(new Point[4]) {}

Polygon::Polygon(Point c0, Point c1, Point c2, Point c3)
    : corners(new Point[4]), normal(Vector(c0, c1).cross(Vector(c0, c3)).normalized()) {
    corners[0] = c0;
    corners[1] = c1;
    corners[2] = c2;
    corners[3] = c3;
}

Polygon::~Polygon() {
    delete[] corners;
}

Polygon& Polygon::operator=(const Polygon& other) {
    if (this != &other) {
        for (int i = 0; i < 4; ++i) corners[i] = other.corners[i];
        normal = other.normal;
    }
    return *this;
}

// The leading point is the centre moved radius along the unit direction; the
// plane test then uses direction as given, so distance counts its lengths.
// Both faces count alike and there is no tolerance: the caller relies on that.
int Polygon::intersect(const Vector& direction, const Point& start, double& distance,
                       Vector& hitNormal, double radius) const {
    Point lead(start);
    lead += direction.normalized() * radius;
    const float denom = direction.dot(normal);
    if (denom == 0.0f) return 0;  // travelling parallel to the plane
    const float numer = normal.dot(Vector(lead, corners[0]));
    const float t = numer / denom;
    if (t < 0.0f) return 0;  // the plane is behind the leading point
    hitNormal = normal;
    distance = t;
    return 1;
}

// Seen from a point inside the quad, its four edges subtend a full turn; from
// outside they subtend less. The tolerance lets a ball that touches an edge
// from just beyond it still count.
bool Polygon::contact(const Vector& direction, const Point& centre, double radius) const {
    constexpr double epsilon = 1e-7;
    constexpr double fullTurn = 6.283185307179586;
    constexpr double tolerance = 0.05;

    Point q(centre);
    q += direction.normalized() * radius;
    double angleSum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Vector p1(q, corners[i]);
        const Vector p2(q, corners[(i + 1) % 4]);
        const double m1 = std::sqrt(static_cast<double>(p1.dot(p1)));
        const double m2 = std::sqrt(static_cast<double>(p2.dot(p2)));
        const double product = m1 * m2;
        if (product <= epsilon) return true;  // q is on a corner
        // Rounding can carry the cosine just past +-1, where acos is undefined;
        // clamped, a point on the line through an edge but outside the quad is rejected.
        const double cosine = std::clamp(static_cast<double>(p1.dot(p2)) / product, -1.0, 1.0);
        angleSum += std::acos(cosine);
    }
    return angleSum >= fullTurn - tolerance;
}

void Polygon::draw() const {
    if (textured == 1) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(GL_POLYGON);
        normal.emitNormal();
        glTexCoord2f(0, 0);
        corners[0].emitVertex();
        glTexCoord2f(1, 0);
        corners[1].emitVertex();
        glTexCoord2f(1, 1);
        corners[2].emitVertex();
        glTexCoord2f(0, 1);
        corners[3].emitVertex();
        glEnd();
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glBegin(GL_POLYGON);
    normal.emitNormal();
    for (int i = 0; i < 4; ++i) corners[i].emitVertex();
    glEnd();
}
