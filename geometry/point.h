// A position in the world: three single-precision components that the object
// owns in an array of its own.
#pragma once

class Vector;

class Point {
  public:
    Point();  // components 0 until assigned
    Point(float x, float y, float z);
    Point(const Point& other);  // a deep copy: a new array of its own
    ~Point();

    // Copies the values into this point's own array, which is never replaced,
    // so references from operator[] stay valid for the point's whole life.
    Point& operator=(const Point& other);

    float& operator[](int i) { return c[i]; }  // 0 x, 1 y, 2 z; unchecked
    const float& operator[](int i) const { return c[i]; }

    Point operator+(const Vector& v) const;  // moved by v, in a new point
    Point& operator+=(const Vector& v);      // moved by v, in place (x, y, z order)

    void emitVertex() const;  // glVertex3f of the three components

  private:
    // On the heap, as the game's rules have it: not to become a float[3] in place.
    float* c;
};
