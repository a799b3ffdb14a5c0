/*
 * Reads a bitmap straight from an open file into a fixed-size buffer of RGB pixels. The stream is
 * taken in file order: the file header, the info header, then a seek to the pixels. Any failed
 * step returns null without giving a reason, and the caller's header may by then be partly or
 * wholly overwritten.
 */
#include "shell/bitmap.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::uint16_t bitmapType = 0x4D42;  // "BM"

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Closes the file on every return path, so the early returns below need no cleanup of their own.
struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

std::unique_ptr<unsigned char[]> ReadBitmapFile(const char* fileName, BitmapInfoHeader& info) {
    File file{std::fopen(fileName, "rb")};
    if (!file.f) return nullptr;

    unsigned char fileHeader[fileHeaderSize];
    if (std::fread(fileHeader, 1, fileHeaderSize, file.f) != fileHeaderSize) return nullptr;
    if (le16(fileHeader) != bitmapType) return nullptr;
    const std::uint32_t pixelOffset = le32(fileHeader + 10);

    // The caller's image size is ours to state: the buffer's, whatever the file says.
    info.sizeImage = bitmapBufferSize;
    unsigned char h[infoHeaderSize];
    if (std::fread(h, 1, infoHeaderSize, file.f) != infoHeaderSize) return nullptr;
    info.size = le32(h);
    info.width = static_cast<std::int32_t>(le32(h + 4));
    info.height = static_cast<std::int32_t>(le32(h + 8));
    info.planes = le16(h + 12);
    info.bitCount = le16(h + 14);
    info.compression = le32(h + 16);
    info.xPelsPerMeter = static_cast<std::int32_t>(le32(h + 24));
    info.yPelsPerMeter = static_cast<std::int32_t>(le32(h + 28));
    info.clrUsed = le32(h + 32);
    info.clrImportant = le32(h + 36);

    // The pixels are taken as 3 bytes each, rows padded to 4 bytes as the file
    // stores them (which is also GL's default unpack alignment).
    if (info.width <= 0 || info.height <= 0) return nullptr;
    // A width of 3 gives 9 bytes, plus 3 is 12, already a multiple of 4; a width of 2 gives 6,
    // plus 3 is 9, masked to 8.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.width) * 3 + 3) & ~3ull;
    const std::uint64_t blockBytes = rowBytes * static_cast<std::uint64_t>(info.height);
    // The limit is on total bytes, not on each side: 128 x 128 takes 384 * 128 = 49152 and just
    // fits, and so does 256 x 64.
    if (blockBytes > bitmapBufferSize) return nullptr;

    // The pixels need not follow the headers directly, so the stored offset decides where reading
    // resumes.
    if (std::fseek(file.f, static_cast<long>(pixelOffset), SEEK_SET) != 0) return nullptr;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bitmapBufferSize]());
    if (!pixels) return nullptr;
    if (std::fread(pixels.get(), 1, blockBytes, file.f) != blockBytes) return nullptr;

    // Stored blue, green, red; GL wants red, green, blue.
    for (std::uint64_t row = 0; row < static_cast<std::uint64_t>(info.height); ++row) {
        // Steps by the padded row length; the swap loop stops at the width and leaves the padding
        // bytes alone.
        unsigned char* p = pixels.get() + row * rowBytes;
        for (std::int32_t x = 0; x < info.width; ++x, p += 3) std::swap(p[0], p[2]);
    }
    return pixels;
}
