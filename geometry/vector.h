// A direction or displacement: three single-precision components that the
// object owns in an array of its own.
//
// Rounding is part of the game's rules: every stored component is a float,
// sums and dot products accumulate in float in x, y, z order, and double
// enters only in the square root of length() and in scaling by a double.
#pragma once

class Point;

class Vector {
  public:
    Vector();  // components 0 until assigned
    Vector(float x, float y, float z);
    Vector(const Point& from, const Point& to);  // to - from
    Vector(const Vector& other);                 // a deep copy: a new array of its own
    ~Vector();

    // Copies the values into this vector's own array, which is never replaced.
    Vector& operator=(const Vector& other);

    float& operator[](int i) { return c[i]; }  // 0 x, 1 y, 2 z; unchecked
    const float& operator[](int i) const { return c[i]; }

    float dot(const Vector& v) const;     // float sum from 0, terms in x, y, z order
    Vector cross(const Vector& v) const;  // right-handed this x v
    float length() const;                 // float sum of squares, square root in double
    Vector& normalize();                  // divides by the float length; zero stays zero
    Vector normalized() const;            // the same on a copy

    Vector operator+(const Vector& v) const;
    Vector& operator+=(const Vector& v);
    Vector operator*(double s) const;  // each product in double, stored as float
    Vector& operator*=(double s);

    void emitNormal() const;  // glNormal3f of the three components

  private:
    // On the heap, as the game's rules have it: not to become a float[3] in place.
    float* c;
};

Vector operator*(double s, const Vector& v);  // v * s
