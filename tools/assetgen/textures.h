// The game's two 128 x 128 textures.
#pragma once

#include "image.h"

namespace assetgen {

// "ball.bmp": wraps a GLU sphere, repeated.
Image BallTexture();
// "club.bmp": wraps the shaft's GLU cylinder, clamped.
Image ClubTexture();

}  // namespace assetgen
