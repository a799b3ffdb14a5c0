// The game's icon, for the desktop entry.
#pragma once

#include <string>

#include "bytes.h"

namespace assetgen {

constexpr int svgSize = 256;

// size x size RGBA pixels, top row first, transparent outside the rounded frame.
Bytes IconPixels(int size);
// The same picture as a scalable SVG document.
std::string IconSvg();

}  // namespace assetgen
