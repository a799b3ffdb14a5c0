#include "geometry/vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/point.h"

namespace {

void ExpectComponents(const Vector& v, float x, float y, float z) {
    EXPECT_EQ(v[0], x);
    EXPECT_EQ(v[1], y);
    EXPECT_EQ(v[2], z);
}

void ExpectComponents(const Point& p, float x, float y, float z) {
    EXPECT_EQ(p[0], x);
    EXPECT_EQ(p[1], y);
    EXPECT_EQ(p[2], z);
}

TEST(VectorTest, CrossIsRightHandedAndOrdered) {
    ExpectComponents(Vector(1, 0, 0).cross(Vector(0, 1, 0)), 0, 0, 1);
    ExpectComponents(Vector(0, 1, 0).cross(Vector(1, 0, 0)), 0, 0, -1);
    ExpectComponents(Vector(1, 2, 3).cross(Vector(2, 4, 6)), 0, 0, 0);
    ExpectComponents(Vector(2, 3, 4).cross(Vector(5, 6, 7)), -3, 6, -3);
}

TEST(VectorTest, CrossRoundsTheFirstProductBeforeSubtracting) {
    // a * a is not a float; aa is its rounding. Rounded first, y * v.z - z * v.y
    // is exactly 0; a fused multiply-subtract would leave 2^-24.
    const float a = 1.0f + std::ldexp(1.0f, -12);
    const float aa = a * a;
    ASSERT_NE(static_cast<double>(aa), static_cast<double>(a) * a);
    EXPECT_EQ(Vector(0, a, 1).cross(Vector(0, aa, a))[0], 0.0f);
}

TEST(VectorTest, DotAccumulatesInFloatInComponentOrder) {
    // 1e8 + 1 rounds back to 1e8 in float, so the y term is lost before z cancels x.
    EXPECT_EQ(Vector(1e8f, 1, -1e8f).dot(Vector(1, 1, 1)), 0.0f);
    EXPECT_EQ(Vector(1, -2, 3).dot(Vector(4, 5, 6)), 12.0f);
}

TEST(VectorTest, LengthSumsSquaresInFloat) {
    EXPECT_EQ(Vector(3, 0, 4).length(), 5.0f);
    // Summed in float the squares lose enough to move the root by one ulp:
    // exactly summed it would be 0x1.2c82bp+3.
    EXPECT_EQ(Vector(9.3f, 0.1f, 1.3f).length(), 0x1.2c82b2p+3f);
}

TEST(VectorTest, NormalizeScalesToUnitAndLeavesZeroAlone) {
    Vector v(3, 0, 4);
    const Vector unit = v.normalized();
    ExpectComponents(unit, 0.6f, 0, 0.8f);
    ExpectComponents(v, 3, 0, 4);  // normalized works on a copy
    EXPECT_EQ(&v.normalize(), &v);
    ExpectComponents(v, 0.6f, 0, 0.8f);

    Vector zero(0, 0, 0);
    ExpectComponents(zero.normalized(), 0, 0, 0);
    zero.normalize();
    ExpectComponents(zero, 0, 0, 0);
}

TEST(VectorTest, ScalingFormsEachProductInDouble) {
    ExpectComponents(Vector(1, 2, 3) * 0.5, 0.5f, 1, 1.5f);
    ExpectComponents(0.5 * Vector(1, 2, 3), 0.5f, 1, 1.5f);
    // 0.7f * 0.15 rounds differently in double than 0.7f * 0.15f does in float.
    const float inDouble = static_cast<float>(0.7f * 0.15);
    ASSERT_NE(inDouble, 0.7f * 0.15f);
    ExpectComponents(Vector(0.7f, 0, -0.7f) * 0.15, inDouble, 0, -inDouble);
    Vector v(0.7f, 0, 0);
    v *= 0.15;
    EXPECT_EQ(v[0], inDouble);
}

TEST(VectorTest, SumsAndDifferencesKeepTheirOperands) {
    const Point from(1, 2, 3);
    const Point to(4, 6, 3);
    ExpectComponents(Vector(from, to), 3, 4, 0);

    const Vector a(1, 2, 3);
    const Vector b(0.5f, -1, 2);
    ExpectComponents(a + b, 1.5f, 1, 5);
    ExpectComponents(a, 1, 2, 3);
    Vector c(a);
    c += b;
    ExpectComponents(c, 1.5f, 1, 5);
    ExpectComponents(b, 0.5f, -1, 2);

    const Point moved = from + b;
    ExpectComponents(moved, 1.5f, 1, 5);
    ExpectComponents(from, 1, 2, 3);
    Point p(from);
    p += b;
    ExpectComponents(p, 1.5f, 1, 5);
    ExpectComponents(b, 0.5f, -1, 2);
}

TEST(VectorTest, CopiesAreDeepAndAssignmentKeepsTheArray) {
    Point q(1, 2, 3);
    Point p(7, 8, 9);
    float& px = p[0];
    p = q;
    q[0] = 42;
    ExpectComponents(p, 1, 2, 3);
    EXPECT_EQ(&px, &p[0]);
    px = 5;
    EXPECT_EQ(p[0], 5);

    Point copy(p);
    copy[1] = -1;
    EXPECT_EQ(p[1], 2);

    Vector u(1, 2, 3);
    Vector w(4, 5, 6);
    float& wz = w[2];
    w = u;
    u[2] = 0;
    ExpectComponents(w, 1, 2, 3);
    EXPECT_EQ(&wz, &w[2]);
    Vector vcopy(w);
    vcopy[0] = 9;
    EXPECT_EQ(w[0], 1);
}

TEST(VectorTest, SelfAssignmentChangesNothing) {
    Point p(1, 2, 3);
    Point& pr = p;
    p = pr;
    ExpectComponents(p, 1, 2, 3);
    Vector v(4, 5, 6);
    Vector& vr = v;
    v = vr;
    ExpectComponents(v, 4, 5, 6);
}

}  // namespace
