// A white sphere that is drawn and never collides: the moon over the course.
#pragma once

#include "geometry/point.h"
#include "geometry/shape.h"

struct GLUquadric;

class Sphere : public Shape {
  public:
    Sphere(float x, float y, float z, float radius);  // makes its quadric; needs no GL context

    // Never a hit; neither output is written.
    int intersect(const Vector& direction, const Point& start, double& distance, Vector& hitNormal,
                  double radius) const override;
    // White, 32 slices and 32 stacks, at its centre.
    void draw() const override;
    // Compiles GLU's sphere, emitted vertex for vertex (quadrics.h), into a
    // display list, which draw then calls (needs the GL context). Until then
    // draw sends the same sphere through GLU.
    void buildDisplayList();

    Point centre;
    float radius;
    GLUquadric* quadric;  // kept for the run
    unsigned displayList = 0;
};

extern Sphere* sceneSphere;  // centre (8, 8, 10), radius 1; drawn every frame
