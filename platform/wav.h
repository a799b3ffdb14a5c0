// The cues' file format, RIFF/WAVE with 16-bit mono PCM samples, and the one
// sound the layer makes itself. The asset generator writes the game's cues in
// this format; the layer plays its default tone from it like any cue. Library
// platform_wav: no window system, so the generator links this alone.
#pragma once

#include <cstdint>
#include <vector>

// The whole file: the RIFF, fmt and data chunks, then the samples.
std::vector<unsigned char> EncodeMonoWav(const std::vector<std::int16_t>& samples,
                                         std::uint32_t rate);

// The window system's default sound for a cue it cannot play, as a file: a
// short soft chime, a fifth struck together and dying away over a quarter of
// a second.
std::vector<unsigned char> DefaultToneWav();
