// RGB pictures in floating point and their 24-bit BMP form.
#pragma once

#include <vector>

#include "bytes.h"

namespace assetgen {

struct Rgb {
    double r, g, b;
};
inline Rgb operator*(Rgb c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}
inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb Mix(Rgb a, Rgb b, double f) {
    return a * (1.0 - f) + b * f;
}

// Row 0 is the bottom row: the first row of a GL texture and of a BMP file.
struct Image {
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    int width, height;
    std::vector<Rgb> pixels;
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Uncompressed 24-bit BMP: 54 bytes of headers, rows bottom-up, BGR.
Bytes EncodeBmp(const Image& image);

}  // namespace assetgen
