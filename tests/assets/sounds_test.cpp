// The generated sound cues, read by SDL's WAV loader as the game's mixer reads them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/generated.h"

namespace {

// The rate the cues must have; the helpers below use it to turn seconds into sample indices, and
// the first test holds each file to it.
constexpr int rate = 22050;
// -1 dBFS of a 16-bit sample.
const double peakLimit = 32768.0 * std::pow(10.0, -1.0 / 20.0);

struct Cue {
    std::string file;
    std::vector<double> samples;  // full scale is 1.0
    SDL_AudioSpec wav{};          // the file's sample format
    bool loaded = false;

    // A file that cannot be loaded leaves loaded false and samples empty, so each test asserts
    // loaded before it measures anything.
    explicit Cue(const std::string& name) : file(name) {
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(assets_test::DataFile(name).c_str(), &wav, &buffer, &length)) return;
        loaded = true;
        // Joins two bytes, low one first, into a signed sample: 0x00 0x80 becomes -32768, or -1.0.
        // An odd last byte is left out. The bytes are taken as 16-bit mono without a look at wav;
        // the format test checks that.
        for (Uint32 i = 0; i + 1 < length; i += 2)
            samples.push_back(static_cast<std::int16_t>(buffer[i] | buffer[i + 1] << 8) / 32768.0);
        SDL_FreeWAV(buffer);
    }
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    // RMS over `window` seconds starting at `start`.
    double rms(double start, double window) const {
        // Both ends are cut to whole samples, so a 0.01 s window holds 220. A window that runs
        // past the end is shortened, and one that starts there gives 0.
        const std::size_t first = static_cast<std::size_t>(start * rate);
        const std::size_t last =
            std::min(samples.size(), first + static_cast<std::size_t>(window * rate));
        double sum = 0.0;
        for (std::size_t i = first; i < last; ++i) sum += samples[i] * samples[i];
        return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
    }
};

struct Expected {
    const char* file;
    double seconds;
};

// GoogleTest finds this by argument lookup and names the file in its messages instead of dumping
// the struct's bytes.
void PrintTo(const Expected& expected, std::ostream* out) {
    *out << expected.file;
}

class SoundCue : public testing::TestWithParam<Expected> {};

TEST_P(SoundCue, LoadsAsSixteenBitMono22050HzOfTheRightLength) {
    const Cue cue(GetParam().file);
    ASSERT_TRUE(cue.loaded) << SDL_GetError();
    EXPECT_EQ(cue.wav.format, AUDIO_S16LSB);
    EXPECT_EQ(cue.wav.channels, 1);
    EXPECT_EQ(cue.wav.freq, rate);
    // Within 15 % of the wanted length: a cue of 2.0 s may last from 1.7 to 2.3 s.
    EXPECT_NEAR(cue.seconds(), GetParam().seconds, 0.15 * GetParam().seconds);
}

TEST_P(SoundCue, IsAudibleWithoutClippingAndStartsAndEndsAtSilence) {
    const Cue cue(GetParam().file);
    ASSERT_TRUE(cue.loaded) << SDL_GetError();
    // The end checks below index from both sides; with too few samples the unsigned index would
    // wrap below zero.
    ASSERT_GT(cue.samples.size(), 100u);
    double peak = 0.0;
    for (double s : cue.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak * 32768.0, peakLimit) << "peak above -1 dBFS";
    EXPECT_GT(peak, 0.25) << "peak below -12 dBFS";
    EXPECT_GT(cue.rms(0.0, cue.seconds()), 0.01) << "quieter than -40 dBFS overall";
    // A jump from or to a large value at either end would click.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(std::fabs(cue.samples[i]), 0.01) << "sample " << i;
        EXPECT_LT(std::fabs(cue.samples[cue.samples.size() - 1 - i]), 0.01) << "sample -" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundCue,
                         testing::Values(Expected{"putthit.wav", 0.15},
                                         Expected{"hitwall.wav", 0.12},
                                         Expected{"ballincup.wav", 0.6},
                                         Expected{"applausesmall.wav", 2.0},
                                         Expected{"crowdcheer.wav", 2.5},
                                         Expected{"evillaugh.wav", 2.0}, Expected{"owl.wav", 1.5},
                                         Expected{"wolf.wav", 3.0}, Expected{"cricket.wav", 2.0}),
                         [](const testing::TestParamInfo<Expected>& info) {
                             // Test names may not contain a dot, so owl.wav runs as owl.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The pitch of a 50 ms stretch from `start`, by autocorrelation: the shortest lag that
// is nearly as alike as the best one, so that a lag of two periods is not taken.
double Pitch(const Cue& cue, double start) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    const std::size_t window = rate / 20;
    // Lags 22 to 367, so pitches from about 1002 Hz down to 60 Hz can be found.
    const int shortest = rate / 1000, longest = rate / 60;
    std::vector<double> alike(longest + 1, 0.0);
    double best = 0.0;
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0.0, energy = 0.0;
        // Near the cue's end fewer pairs are left to compare; sum and energy come from the same
        // pairs, so the score stays comparable between lags.
        for (std::size_t i = first; i < first + window && i + lag < cue.samples.size(); ++i) {
            sum += cue.samples[i] * cue.samples[i + lag];
            energy += cue.samples[i] * cue.samples[i] + cue.samples[i + lag] * cue.samples[i + lag];
        }
        // 1 when the stretch and its shifted copy are equal, near 0 when unrelated, -1 when
        // opposite. Dividing by the energy keeps a change in loudness from favouring a lag.
        alike[lag] = energy > 0.0 ? 2.0 * sum / energy : 0.0;
        best = std::max(best, alike[lag]);
    }
    // A steady 200 Hz tone scores high near lags 110, 220 and 331; the first is taken, giving
    // about 200.5 Hz. A score within 10 % of the best can still lie on the slope up to a peak, so
    // the next lag must not score higher.
    for (int lag = shortest; lag <= longest; ++lag)
        if (alike[lag] >= 0.9 * best && (lag == longest || alike[lag] >= alike[lag + 1]))
            return static_cast<double>(rate) / lag;
    // Reached only when every lag scored below zero.
    return 0.0;
}

// Bursts of sound separated by quiet: 10 ms frames louder than a quarter of the
// loudest frame, counted each time they start again after dropping below an eighth.
int Bursts(const Cue& cue) {
    constexpr double frame = 0.01;
    // The thresholds are relative to this, so the count does not depend on how loud the cue is as
    // a whole.
    double loudest = 0.0;
    for (double t = 0.0; t < cue.seconds(); t += frame)
        loudest = std::max(loudest, cue.rms(t, frame));
    int bursts = 0;
    bool on = false;
    for (double t = 0.0; t < cue.seconds(); t += frame) {
        const double level = cue.rms(t, frame);
        // Two thresholds keep a level that wavers around one of them from being counted twice.
        // With a loudest frame of 0.4, a burst starts above 0.1 and ends below 0.05; a dip to 0.07
        // is still the same burst.
        if (!on && level > loudest / 4) ++bursts, on = true;
        if (on && level < loudest / 8) on = false;
    }
    return bursts;
}

TEST(SoundCharacter, TheLaughFallsInPitchFromTheFirstHaToTheLast) {
    const Cue laugh("evillaugh.wav");
    ASSERT_TRUE(laugh.loaded);
    // Each reading spans 50 ms, so the two points must fall inside a voiced part, not in the quiet
    // between bursts. Moving the bursts in the generated cue means moving these times too.
    const double first = Pitch(laugh, 0.10), last = Pitch(laugh, 1.45);
    EXPECT_LT(first, 200.0) << "a deep voice";
    // A ratio, not a difference in Hz: a first pitch of 182 Hz needs a last one below 140 Hz.
    EXPECT_GT(first, 1.3 * last) << first << " Hz, then " << last << " Hz";
    EXPECT_GE(Bursts(laugh), 3) << "ha, ha, ha";
}

TEST(SoundCharacter, TheOwlHootsTwoNotesTheSecondLower) {
    const Cue owl("owl.wav");
    ASSERT_TRUE(owl.loaded);
    EXPECT_EQ(Bursts(owl), 2);
    // One reading in each note; the first must be more than a tenth higher.
    const double first = Pitch(owl, 0.25), second = Pitch(owl, 1.0);
    EXPECT_GT(first, 1.1 * second) << first << " Hz, then " << second << " Hz";
}

TEST(SoundCharacter, TheWolfsHowlRisesAndFalls) {
    const Cue wolf("wolf.wav");
    ASSERT_TRUE(wolf.loaded);
    // Near the start, in the middle and towards the end of a cue of about 3 s; the middle must
    // stand clear of both others, so a steady rise or fall fails.
    const double start = Pitch(wolf, 0.1), middle = Pitch(wolf, 1.3), end = Pitch(wolf, 2.55);
    EXPECT_GT(middle, 1.5 * start) << start << " Hz, then " << middle << " Hz";
    EXPECT_GT(middle, 1.3 * end) << middle << " Hz, then " << end << " Hz";
}

TEST(SoundCharacter, CricketsChirpInPulses) {
    const Cue cricket("cricket.wav");
    ASSERT_TRUE(cricket.loaded);
    EXPECT_GE(Bursts(cricket), 10);
}

TEST(SoundCharacter, TheBallBouncesSeveralTimesInTheCup) {
    const Cue cup("ballincup.wav");
    ASSERT_TRUE(cup.loaded);
    // Counts only bounces that stay above a quarter of the loudest frame and are parted by a drop
    // below an eighth; fainter ones after them add nothing.
    EXPECT_GE(Bursts(cup), 3) << "a drop and at least two bounces";
}

}  // namespace
