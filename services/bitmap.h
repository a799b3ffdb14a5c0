// Reader for the game's 24-bit texture bitmaps ("ball.bmp", "club.bmp").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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

// The largest bitmap file read: what a 128 x 128 24-bit file needs, and a margin.
constexpr std::size_t bitmapFileCap = 64 * 1024;

// Reads a 24-bit bitmap into a new buffer of bitmapBufferSize bytes of RGB
// pixels, bottom row first (the first row of a GL texture), and fills `info`
// from the file. Null when the file cannot be read (see ReadDataFile: only a
// regular file of at most bitmapFileCap bytes), is not a bitmap, has no
// positive size, would not fit the buffer or ends before its pixels do; then
// `why`, if given, says which in words for the player.
std::unique_ptr<unsigned char[]> ReadBitmapFile(const char* fileName, BitmapInfoHeader& info,
                                                std::string* why = nullptr);
// The same from a file's bytes in memory.
std::unique_ptr<unsigned char[]> ReadBitmap(const unsigned char* data, std::size_t size,
                                            BitmapInfoHeader& info, std::string* why = nullptr);
