// A flat four-cornered piece of the course: floor, wall, door or cup wall.
#pragma once

#include "geometry/point.h"
#include "geometry/shape.h"
#include "geometry/vector.h"

class Polygon : public Shape {
  public:
    Polygon();  // corners and normal 0 until a wall is assigned; untextured
    // The unit normal is normalized((c1 - c0) x (c3 - c0)), computed once here:
    // it faces the side from which c0..c3 run counter-clockwise.
    Polygon(Point c0, Point c1, Point c2, Point c3);
    Polygon(const Polygon&) = delete;  // walls are only ever assigned
    ~Polygon();

    // Copies the corners, then the normal (not recomputed); textured and texture
    // of this polygon stay as they were.
    Polygon& operator=(const Polygon& other);

    // Where the ball's leading point reaches the polygon's unbounded plane.
    int intersect(const Vector& direction, const Point& start, double& distance, Vector& hitNormal,
                  double radius) const override;
    // Whether the point radius ahead of centre along direction lies within the
    // quad (or within a small tolerance of its outline), by the angle-sum test.
    bool contact(const Vector& direction, const Point& centre, double radius) const;
    // One GL_POLYGON with the normal and the four corners in order.
    void draw() const override;

    Point* corners;  // c0..c3, owned; edges join consecutive corners and c3 with c0
    Vector normal;   // unit normal of the quad
};
