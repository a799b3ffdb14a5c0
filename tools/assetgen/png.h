// PNG output: 8-bit RGBA, zlib stream of stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>

#include "bytes.h"

namespace assetgen {

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const Bytes& data);

// `rgba` holds width * height pixels of 4 bytes, top row first.
Bytes EncodePng(int width, int height, const Bytes& rgba);

}  // namespace assetgen
