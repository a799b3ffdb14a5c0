// PNG output through libpng: 8-bit RGBA, deflate-compressed.
#pragma once

#include "bytes.h"

namespace assetgen {

// `rgba` holds width * height pixels of 4 bytes, top row first. Empty (with
// libpng's reason on stderr) when it cannot be encoded. The same pixels give
// the same bytes: no time stamp or other varying chunk is written.
Bytes EncodePng(int width, int height, const Bytes& rgba);

}  // namespace assetgen
