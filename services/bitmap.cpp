/*
 * Decodes a bitmap into a fixed-size buffer of RGB pixels, checking the input step by step before
 * copying from it. The file variant loads the bytes under a size cap and hands them to the memory
 * variant, so both apply the same checks to the headers and pixels. The caller's header is filled
 * along the way, so a refusal can leave it partly or wholly overwritten.
 */
#include "services/bitmap.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/data_file.h"

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::uint16_t bitmapType = 0x4D42;  // "BM"

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Each byte is widened to unsigned first: as an int, a top byte of 0x80 or more shifted left by 24
// would not fit.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::nullptr_t Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return nullptr;
}

}  // namespace

std::unique_ptr<unsigned char[]> ReadBitmapFile(const char* fileName, BitmapInfoHeader& info,
                                                std::string* why) {
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadDataFile(fileName, bitmapFileCap, bytes, reason)) {
        if (why) *why = reason;
        return nullptr;
    }
    return ReadBitmap(bytes.data(), bytes.size(), info, why);
}

std::unique_ptr<unsigned char[]> ReadBitmap(const unsigned char* data, std::size_t size,
                                            BitmapInfoHeader& info, std::string* why) {
    // Covers the reads of the type and of the pixel offset, whose last byte is byte 13.
    if (size < fileHeaderSize) return Refuse(why, "too short for a bitmap");
    const unsigned char* fileHeader = data;
    if (Le16(fileHeader) != bitmapType) return Refuse(why, "not a bitmap");
    const std::uint32_t pixelOffset = Le32(fileHeader + 10);

    // The caller's image size is ours to state: the buffer's, whatever the file says.
    info.sizeImage = bitmapBufferSize;
    if (size < fileHeaderSize + infoHeaderSize) return Refuse(why, "too short for a bitmap");
    const unsigned char* h = data + fileHeaderSize;
    info.size = Le32(h);
    info.width = static_cast<std::int32_t>(Le32(h + 4));
    info.height = static_cast<std::int32_t>(Le32(h + 8));
    info.planes = Le16(h + 12);
    info.bitCount = Le16(h + 14);
    info.compression = Le32(h + 16);
    info.xPelsPerMeter = static_cast<std::int32_t>(Le32(h + 24));
    info.yPelsPerMeter = static_cast<std::int32_t>(Le32(h + 28));
    info.clrUsed = Le32(h + 32);
    info.clrImportant = Le32(h + 36);

    // The pixels are taken as 3 bytes each, rows padded to 4 bytes as the file
    // stores them (which is also GL's default unpack alignment).
    if (info.width <= 0 || info.height <= 0) return Refuse(why, "no positive width and height");
    // Rounds up to a multiple of 4: a width of 5 gives 15 bytes, plus 3 is 18, masked to 16. In 64
    // bits even the largest width times the largest height cannot overflow.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.width) * 3 + 3) & ~3ull;
    const std::uint64_t blockBytes = rowBytes * static_cast<std::uint64_t>(info.height);
    if (blockBytes > bitmapBufferSize) return Refuse(why, "larger than a 128 x 128 texture");
    // The offset is tested first, so the subtraction cannot wrap below zero.
    if (pixelOffset > size || blockBytes > size - pixelOffset)
        return Refuse(why, "ends before its pixels do");

    // The trailing parentheses zero the buffer, so whatever a smaller picture leaves unfilled
    // reads as 0.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bitmapBufferSize]());
    if (!pixels) return Refuse(why, "out of memory");
    std::memcpy(pixels.get(), data + pixelOffset, static_cast<std::size_t>(blockBytes));

    // Stored blue, green, red; GL wants red, green, blue.
    for (std::uint64_t row = 0; row < static_cast<std::uint64_t>(info.height); ++row) {
        unsigned char* p = pixels.get() + row * rowBytes;
        for (std::int32_t x = 0; x < info.width; ++x, p += 3) std::swap(p[0], p[2]);
    }
    return pixels;
}
