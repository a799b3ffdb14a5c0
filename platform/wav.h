// The cues' file format: RIFF/WAVE with 16-bit mono PCM samples. The asset
// generator writes the game's cues in it, and the layer makes its default
// tone in it for the sound library to load like any cue.
#pragma once

#include <cstdint>
#include <vector>

// The whole file: the RIFF, fmt and data chunks, then the samples.
std::vector<unsigned char> EncodeMonoWav(const std::vector<std::int16_t>& samples,
                                         std::uint32_t rate);
