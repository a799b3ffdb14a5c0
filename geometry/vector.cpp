#include "geometry/vector.h"

#include <GL/gl.h>

#include <cfloat>
#include <cmath>

#include "geometry/point.h"

// Every float expression below must round to float at each step, as the game's
// numbers were made that way; wider evaluation would change whole games.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

Vector::Vector() : c(new float[3]{}) {}

Vector::Vector(float x, float y, float z) : c(new float[3]{x, y, z}) {}

Vector::Vector(const Point& from, const Point& to)
    : c(new float[3]{to[0] - from[0], to[1] - from[1], to[2] - from[2]}) {}

Vector::Vector(const Vector& other) : c(new float[3]) {
    *this = other;
}

Vector::~Vector() {
    delete[] c;
}

Vector& Vector::operator=(const Vector& other) {
    if (this != &other) {
        c[0] = other.c[0];
        c[1] = other.c[1];
        c[2] = other.c[2];
    }
    return *this;
}

float Vector::dot(const Vector& v) const {
    float sum = 0.0f;
    sum += c[0] * v.c[0];
    sum += c[1] * v.c[1];
    sum += c[2] * v.c[2];
    return sum;
}

Vector Vector::cross(const Vector& v) const {
    // Each component's first product is rounded to float before the subtraction.
    // Stored through volatile, neither wider evaluation nor a fused
    // multiply-subtract can skip that rounding, whatever the build flags.
    const volatile float yz = c[1] * v.c[2];
    const volatile float zx = c[2] * v.c[0];
    const volatile float xy = c[0] * v.c[1];
    return Vector(yz - c[2] * v.c[1], zx - c[0] * v.c[2], xy - c[1] * v.c[0]);
}

float Vector::length() const {
    float sum = 0.0f;
    sum += c[0] * c[0];
    sum += c[1] * c[1];
    sum += c[2] * c[2];
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

Vector& Vector::normalize() {
    const float len = length();
    if (len != 0.0f) {
        c[0] /= len;
        c[1] /= len;
        c[2] /= len;
    }
    return *this;
}

Vector Vector::normalized() const {
    Vector unit(*this);
    unit.normalize();
    return unit;
}

Vector Vector::operator+(const Vector& v) const {
    Vector sum(*this);
    sum += v;
    return sum;
}

Vector& Vector::operator+=(const Vector& v) {
    c[0] += v.c[0];
    c[1] += v.c[1];
    c[2] += v.c[2];
    return *this;
}

Vector Vector::operator*(double s) const {
    Vector scaled(*this);
    scaled *= s;
    return scaled;
}

Vector& Vector::operator*=(double s) {
    c[0] = static_cast<float>(static_cast<double>(c[0]) * s);
    c[1] = static_cast<float>(static_cast<double>(c[1]) * s);
    c[2] = static_cast<float>(static_cast<double>(c[2]) * s);
    return *this;
}

void Vector::emitNormal() const {
    glNormal3f(c[0], c[1], c[2]);
}

Vector operator*(double s, const Vector& v) {
    return v * s;
}
