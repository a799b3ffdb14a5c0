/*
 * Turns a floating-point picture into a complete BMP file in memory: headers first, then the pixel
 * rows in the order the image stores them.
 */
#include "image.h"

#include <cmath>

#include "detmath.h"

namespace assetgen {

namespace {

unsigned char ToByte(double v) {
    // Clamping comes first because brightened texels can pass 1.0, which a byte cannot hold.
    // Adding 0.5 rounds to nearest: 0.5 becomes floor(128.0) = 128.
    return static_cast<unsigned char>(std::floor(Clamp(v, 0.0, 1.0) * 255.0 + 0.5));
}

}  // namespace

Bytes EncodeBmp(const Image& image) {
    constexpr std::uint32_t headerBytes = 14 + 40;
    // BMP rows fill whole 4-byte units: width 5 needs 15 bytes, and 18 with its low two bits
    // cleared gives 16, so one pad byte follows each row.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, headerBytes + pixelBytes);
    PutLe32(out, 0);  // reserved
    PutLe32(out, headerBytes);
    PutLe32(out, 40);
    PutLe32(out, static_cast<std::uint32_t>(image.width));
    PutLe32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    PutLe16(out, 1);                                         // planes
    PutLe16(out, 24);
    PutLe32(out, 0);  // no compression
    PutLe32(out, pixelBytes);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& c = image.at(x, y);
            out.push_back(ToByte(c.b));
            out.push_back(ToByte(c.g));
            out.push_back(ToByte(c.r));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

}  // namespace assetgen
