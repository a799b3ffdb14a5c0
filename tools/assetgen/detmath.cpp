/*
 * Computes sine, cosine, exponential and logarithm by reducing the argument to a small range,
 * summing a series of fixed length there and undoing the reduction. The order of the operations is
 * part of the result: regrouping a sum or changing a term count can alter the last bits.
 */
#include "detmath.h"

namespace assetgen {

namespace {

// pi/2 split in two so that x - k * pi/2 loses no bits for the arguments we use.
constexpr double halfPiHi = 1.57079632673412561417;
constexpr double halfPiLo = 6.07710050650619224932e-11;
// ln 2 split the same way, for Exp and Log.
constexpr double ln2Hi = 6.93147180369123816490e-01;
constexpr double ln2Lo = 1.90821492927058770002e-10;

double SinKernel(double r) {
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 9; ++n) {
        // Each term comes from the one before: n = 1 turns r into -r^3 / 6.
        term = -term * r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double CosKernel(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 9; ++n) {
        term = -term * r2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

}  // namespace

double Sin(double x) {
    const double k = std::floor(x / (pi / 2.0) + 0.5);
    const double r = (x - k * halfPiHi) - k * halfPiLo;
    // The mask also works for negative k: x = -pi/2 gives k = -1, quadrant 3 and the result -1.
    const long long quadrant = static_cast<long long>(k) & 3;
    switch (quadrant) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double Cos(double x) {
    return Sin(x + pi / 2.0);
}

double Exp(double x) {
    if (x < -700.0) return 0.0;
    // The nearest whole power of two, leaving |r| at about 0.35 or less. For x = 1, k is 1, r is
    // 0.307 and the sum 1.359 is doubled to 2.718.
    const double k = std::floor(x / (ln2Hi + ln2Lo) + 0.5);
    const double r = (x - k * ln2Hi) - k * ln2Lo;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 14; ++n) {
        term = term * r / static_cast<double>(n);
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double Log(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // x = m * 2^exponent, m in [0.5, 1)
    // Moves m to about [0.707, 1.414), centred on 1 where z is small. For x = 8, 0.5 * 2^4 becomes
    // 1 * 2^3, so z is 0 and the result is 3 ln 2.
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --exponent;
    }
    // log m = 2 atanh(z) with z = (m - 1) / (m + 1), |z| < 0.172.
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double power = z;
    double sum = 0.0;
    for (int n = 0; n <= 12; ++n) {
        sum += power / static_cast<double>(2 * n + 1);
        power *= z2;
    }
    return 2.0 * sum + exponent * ln2Hi + exponent * ln2Lo;
}

}  // namespace assetgen
