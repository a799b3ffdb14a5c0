// The game's nine sound cues, by file name.
#pragma once

#include <vector>

#include "audio.h"

namespace assetgen {

struct SoundCue {
    const char* fileName;
    Wave (*make)();
};

std::vector<SoundCue> SoundCues();

}  // namespace assetgen
