// Math for the asset generator that gives the same bits on every machine.
//
// The C library's sin, exp and log may differ in the last bit between library
// versions and processors, and one bit can flip a rounded sample or pixel. These
// use only +, -, *, / and sqrt, which IEEE 754 rounds exactly, so the generated
// files are the same bytes everywhere (with contraction into fused multiply-adds
// off, as the build sets).
#pragma once

#include <cmath>
#include <cstdint>

namespace assetgen {

constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

// Sine by reduction to [-pi/4, pi/4] and Taylor series; about 1e-15 off.
double Sin(double x);
double Cos(double x);
// e^x by reduction with ln 2 and a series; exact scaling by ldexp.
double Exp(double x);
// Natural logarithm of x > 0, through atanh of the mantissa.
double Log(double x);
inline double Pow(double base, double exponent) {
    return Exp(exponent * Log(base));
}
inline double DbToGain(double db) {
    return Exp(db * (Log(10.0) / 20.0));
}

inline double Clamp(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
inline double Mix(double a, double b, double f) {
    return a + (b - a) * f;
}
// 0 below edge0, 1 above edge1, smooth between.
inline double SmoothStep(double edge0, double edge1, double x) {
    const double f = Clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}

// SplitMix64: small, fast and the same sequence everywhere for a seed.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1): white noise.
    double noise() { return 2.0 * uniform() - 1.0; }

  private:
    std::uint64_t state_;
};

}  // namespace assetgen
