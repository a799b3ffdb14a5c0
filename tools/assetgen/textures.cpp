// The ball's and the club's textures.
#include "textures.h"

#include <algorithm>
#include <vector>

#include "detmath.h"

namespace assetgen {

namespace {

constexpr int textureSize = 128;
// Each texel averages this many samples a side, so edges come out soft.
constexpr int supersample = 4;

struct Vec3 {
    double x, y, z;
};
double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Where texture coordinate (s, t) lands on a GLU sphere: s turns about the z
// axis starting from +y, t runs from the -z pole (0) to the +z pole (1).
Vec3 SpherePoint(double s, double t) {
    const double theta = twoPi * s;
    const double rho = pi * (1.0 - t);
    return {-Sin(theta) * Sin(rho), Cos(theta) * Sin(rho), Cos(rho)};
}

// Evenly spread points on the unit sphere (a Fibonacci lattice).
std::vector<Vec3> SpreadPoints(int count) {
    const double goldenAngle = pi * (3.0 - std::sqrt(5.0));
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / count;
        const double r = std::sqrt(1.0 - z * z);
        points.push_back({r * Cos(goldenAngle * i), r * Sin(goldenAngle * i), z});
    }
    return points;
}

template <typename Paint>
Image Render(Paint paint) {
    Image image(textureSize, textureSize);
    for (int y = 0; y < textureSize; ++y) {
        for (int x = 0; x < textureSize; ++x) {
            Rgb sum{0, 0, 0};
            for (int j = 0; j < supersample; ++j) {
                for (int i = 0; i < supersample; ++i) {
                    const double s = (x + (i + 0.5) / supersample) / textureSize;
                    const double t = (y + (j + 0.5) / supersample) / textureSize;
                    sum = sum + paint(s, t);
                }
            }
            image.at(x, y) = sum * (1.0 / (supersample * supersample));
        }
    }
    return image;
}

}  // namespace

Image BallTexture() {
    // The pattern is painted on the sphere itself, not on the (s, t) square, so
    // it meets itself where s wraps and does not pinch at the poles.
    constexpr int dimples = 110;
    const double dimpleRadius = 0.4 * std::sqrt(4.0 * pi / dimples);  // chord length
    constexpr double dimpleDepth = 0.13;
    // The band is the great circle that is horizontal while the ball rests (the
    // plane y = 0). Every roll turns about a horizontal axis, which lies in this
    // plane, so the band visibly tips over whichever way the ball goes.
    constexpr double bandHalfWidth = 0.15;  // in y, on the unit sphere
    const Rgb white{0.96, 0.96, 0.94};
    const Rgb bandColour{0.85, 0.10, 0.08};
    const std::vector<Vec3> centres = SpreadPoints(dimples);

    return Render([&](double s, double t) {
        const Vec3 p = SpherePoint(s, t);
        double nearest = 4.0;
        for (const Vec3& c : centres) nearest = std::min(nearest, 2.0 - 2.0 * Dot(p, c));
        const double f = std::sqrt(nearest) / dimpleRadius;
        // A shallow cup: darkest at the middle, a soft rim, fading out beyond it.
        const double cup = f < 1.0 ? (1.0 - f * f) : 0.0;
        const double rim = Exp(-((f - 0.95) * (f - 0.95)) / 0.02);
        const double shade = 1.0 - dimpleDepth * (0.6 * cup + 0.5 * rim);
        const double inBand =
            1.0 - SmoothStep(bandHalfWidth - 0.03, bandHalfWidth + 0.03, std::fabs(p.y));
        return Mix(white, bandColour, inBand) * shade;
    });
}

Image ClubTexture() {
    // t runs from the thick top end of the shaft (0), where the grip is, to the head (1).
    constexpr double gripEnd = 0.28;
    constexpr double collarEnd = 0.30;
    constexpr double stepRings[] = {0.52, 0.64, 0.76};
    const Rgb rubber{0.075, 0.075, 0.085};
    const Rgb steel{0.70, 0.72, 0.75};

    // Brushing: streaks along the shaft from sines of whole turns, so they wrap in s.
    Rng rng(0x5fee1);
    struct Streak {
        double turns, phase, level;
    };
    std::vector<Streak> streaks;
    for (int k = 6; k <= 60; ++k)
        streaks.push_back({static_cast<double>(k), rng.uniform(0.0, twoPi), 0.05 / std::sqrt(k)});

    // The streaks depend on s alone: summed once for each column of samples.
    std::vector<double> streakAt(textureSize * supersample, 0.0);
    for (std::size_t column = 0; column < streakAt.size(); ++column) {
        const double s = (column + 0.5) / static_cast<double>(streakAt.size());
        for (const Streak& k : streaks)
            streakAt[column] += k.level * Sin(twoPi * k.turns * s + k.phase);
    }

    Image image = Render([&](double s, double t) {
        // The shaft is drawn unlit: highlights on two sides and darker reflections
        // between them make it read as round metal. A dark one lies on the seam (s = 0).
        const double sheen = -0.2 * Cos(2.0 * twoPi * s);
        if (t < gripEnd) {
            // Rubber with a fine diamond grip pattern, and an end cap.
            const double knurl =
                Sin(twoPi * (12.0 * s + 30.0 * t)) * Sin(twoPi * (12.0 * s - 30.0 * t));
            const double cap = SmoothStep(0.0, 0.02, t);
            return rubber * ((0.6 + 0.4 * cap) * (1.0 + 0.25 * knurl + 0.5 * sheen));
        }
        if (t < collarEnd) return Rgb{0.16, 0.16, 0.17} * (1.0 + sheen);
        const double streak = streakAt[static_cast<std::size_t>(s * streakAt.size())];
        double ring = 0.0;
        for (double r : stepRings) ring += Exp(-((t - r) * (t - r)) / 0.000008);
        return steel * ((1.0 + streak + sheen) * (1.0 - 0.15 * ring));
    });

    // Clamped and linearly filtered, the texture blends the black border into the
    // outer half texel on each side of the seam, down to half its colour at the edge.
    // Edge columns 4/3 as bright keep that sliver as near its neighbours as it can be.
    for (int y = 0; y < textureSize; ++y)
        for (int x : {0, textureSize - 1}) image.at(x, y) = image.at(x, y) * (4.0 / 3.0);
    return image;
}

}  // namespace assetgen
