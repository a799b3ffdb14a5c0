// Building blocks for the synthesised sound cues: a sample buffer, filters,
// struck modes, a formant voice, and the finishing that makes a WAV of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "detmath.h"

namespace assetgen {

constexpr int sampleRate = 22050;

// A mono signal in floating point, nominally within [-1, 1] before finishing.
struct Wave {
    explicit Wave(double seconds);
    std::vector<double> samples;
    double duration() const { return static_cast<double>(samples.size()) / sampleRate; }
    std::size_t index(double seconds) const;
};

// RBJ biquad. The band-pass has 0 dB gain at its centre.
class Biquad {
  public:
    static Biquad bandPass(double centre, double q);
    static Biquad lowPass(double cutoff, double q = 0.7071);
    static Biquad highPass(double cutoff, double q = 0.7071);
    double operator()(double x);

  private:
    // The filter of coefficients b0..a2, scaled so that a0 is 1.
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One ringing mode of a struck body: frequency, relative level, decay time (1/e).
struct Mode {
    double frequency;
    double level;
    double decay;
};

// Adds a strike at `start`: the modes ringing from zero phase, scaled by `gain`,
// with the frequencies scaled by `pitch` (so one body can be hit in different spots).
void AddStrike(Wave& wave, double start, const std::vector<Mode>& modes, double gain,
               double pitch = 1.0);
// Adds a burst of filtered noise: `attack` seconds up, then decaying with `decay`.
void AddNoiseBurst(Wave& wave, double start, double attack, double decay, double gain,
                   Biquad filter, Rng& rng);

// A vowel: the resonances of the vocal tract, as a cascade of formants.
struct Formant {
    double frequency;
    double bandwidth;
};
using Vowel = std::vector<Formant>;

// A voiced sound: harmonics of `pitch(t)` from a source that falls by `tilt`
// (amplitude ~ 1 / k^tilt for harmonic k), shaped by the vowel, plus breath noise
// through the same vowel. `loudness(t)` and `breath(t)` shape them; t runs from 0
// at `start` to `length`.
struct Voice {
    std::function<double(double)> pitch;
    std::function<double(double)> loudness;
    std::function<double(double)> breath;
    Vowel vowel;
    double tilt = 1.0;
};
void AddVoice(Wave& wave, double start, double length, const Voice& voice, Rng& rng);

// A room: Schroeder reverberation dying by 60 dB in `decay` seconds, mixed in at `wet`.
void AddReverb(Wave& wave, double decay, double wet);

// Raised-cosine fades at both ends, then scaling so that the peak sits at `peakDb`
// (below full scale).
void Finish(Wave& wave, double fadeIn, double fadeOut, double peakDb);

// 16-bit PCM mono WAV bytes.
std::vector<unsigned char> EncodeWav(const Wave& wave);

}  // namespace assetgen
