// Reader for the game's 24-bit texture bitmaps ("ball.bmp", "club.bmp").
#pragma once

#include <cstdint>
#include <memory>

// The bitmap's info header, as stored after the 14-byte file header.
struct BitmapInfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// Room for one 128 x 128 texture of 3 bytes a pixel.
constexpr std::size_t bitmapBufferSize = 128 * 128 * 3;

// Reads a 24-bit bitmap into a new buffer of bitmapBufferSize bytes of RGB
// pixels, bottom row first (the first row of a GL texture), and fills `info`
// from the file. Null when the file cannot be opened, is not a bitmap, has no
// positive size, would not fit the buffer or ends before its pixels do.
std::unique_ptr<unsigned char[]> ReadBitmapFile(const char* fileName, BitmapInfoHeader& info);
