#include "geometry/polygon.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The Point and Vector operations the two tests use, on plain floats: the
// same roundings in the same order, without a heap array for each of the
// temporaries. The motion step asks every wall in every sub-step.
struct Triple {
    float c[3];
};

Triple Of(const Point& p) {
    return {{p[0], p[1], p[2]}};
}
Triple Of(const Vector& v) {
    return {{v[0], v[1], v[2]}};
}

// As Vector::dot.
float Dot(const Triple& a, const Triple& b) {
    float sum = 0.0f;
    sum += a.c[0] * b.c[0];
    sum += a.c[1] * b.c[1];
    sum += a.c[2] * b.c[2];
    return sum;
}

// As Vector(from, to).
Triple Between(const Triple& from, const Triple& to) {
    return {{to.c[0] - from.c[0], to.c[1] - from.c[1], to.c[2] - from.c[2]}};
}

// As Point += direction.normalized() * scale.
Triple Ahead(const Triple& from, const Triple& direction, double scale) {
    const float len = static_cast<float>(std::sqrt(static_cast<double>(Dot(direction, direction))));
    Triple moved = from;
    for (int k = 0; k < 3; ++k) {
        const float unit = len != 0.0f ? direction.c[k] / len : direction.c[k];
        moved.c[k] += static_cast<float>(static_cast<double>(unit) * scale);
    }
    return moved;
}

}  // namespace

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
    const Triple d = Of(direction);
    const Triple n = Of(normal);
    const float denom = Dot(d, n);
    if (denom == 0.0f) return 0;  // travelling parallel to the plane
    const Triple lead = Ahead(Of(start), d, radius);
    const float numer = Dot(n, Between(lead, Of(corners[0])));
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

    const Triple q = Ahead(Of(centre), Of(direction), radius);
    double angleSum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Triple p1 = Between(q, Of(corners[i]));
        const Triple p2 = Between(q, Of(corners[(i + 1) % 4]));
        const double m1 = std::sqrt(static_cast<double>(Dot(p1, p1)));
        const double m2 = std::sqrt(static_cast<double>(Dot(p2, p2)));
        const double product = m1 * m2;
        if (product <= epsilon) return true;  // q is on a corner
        // Rounding can carry the cosine just past +-1, where acos is undefined;
        // clamped, a point on the line through an edge but outside the quad is rejected.
        const double cosine = std::clamp(static_cast<double>(Dot(p1, p2)) / product, -1.0, 1.0);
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
