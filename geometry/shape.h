// What the course and the scenery are made of: shapes that draw themselves and
// can be tested against the moving ball.
#pragma once

#include <cstdint>

class Point;
class Vector;

class Shape {
  public:
    // Sweeps the ball's leading point (radius ahead of start along direction)
    // towards the shape. On a hit returns 1 and sets distance (in multiples of
    // direction's length) and hitNormal; otherwise returns 0 and writes neither.
    virtual int intersect(const Vector& direction, const Point& start, double& distance,
                          Vector& hitNormal, double radius) const = 0;
    // Issues the shape's GL drawing; sets no colour of its own unless it says so.
    virtual void draw() const = 0;

    unsigned char textured = 0;  // 1: draw binds texture and gives texture coordinates
    std::uint32_t texture = 0;   // GL texture name, meaningful while textured is 1

  protected:
    ~Shape() = default;  // shapes are never deleted through the base
};
