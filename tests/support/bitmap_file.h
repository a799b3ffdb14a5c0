// Bitmap files for tests: the bytes of an uncompressed 24-bit bitmap made to
// measure, and writing bytes to a file.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<unsigned char>;
using RgbBytes = std::array<unsigned char, 3>;  // red, green, blue

inline void Put16(Bytes& b, size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

inline void Put32(Bytes& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A bitmap whose pixel (x, y), y = 0 the bottom row (the file's first, and a GL
// texture's first), is colour(x, y): stored blue, green, red, rows padded to 4
// bytes. The sizes go into the header as given; a size of 0 or less gets no
// pixels, so a test can state sizes a reader must refuse.
inline Bytes BitmapBytes(std::int32_t width, std::int32_t height,
                         const std::function<RgbBytes(int x, int y)>& colour) {
    const size_t row = (static_cast<size_t>(width > 0 ? width : 0) * 3 + 3) & ~size_t{3};
    const size_t pixels = height > 0 ? row * static_cast<size_t>(height) : 0;
    Bytes b(54 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));  // file size
    Put32(b, 10, 54);                                   // pixel offset
    Put32(b, 14, 40);                                   // info header size
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);   // planes
    Put16(b, 28, 24);  // bits per pixel
    Put32(b, 34, static_cast<std::uint32_t>(pixels));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const RgbBytes c = colour(x, y);
            unsigned char* p = &b[54 + y * row + x * 3];
            p[0] = c[2];
            p[1] = c[1];
            p[2] = c[0];
        }
    return b;
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace testfiles
