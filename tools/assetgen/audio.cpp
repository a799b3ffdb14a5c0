/*
 * Builds sounds by adding voices, struck modes and noise bursts into a shared buffer of samples,
 * then processes that buffer as a whole. The Add functions sum onto what is already there and stop
 * at the buffer's end, so its length must be chosen up front, tail included. Reverberation acts on
 * whatever has been added so far, and finishing sets the final peak, so the working order is
 * sources, AddReverb, Finish, EncodeWav. Noise is drawn from the caller's Rng one value a sample,
 * so changing the order or length of noisy sounds changes the later ones.
 */
#include "audio.h"

#include <algorithm>
#include <cstdint>

#include "platform/wav.h"

namespace assetgen {

Wave::Wave(double seconds)
    : samples(static_cast<std::size_t>(std::floor(seconds * sampleRate + 0.5)), 0.0) {}

// Rounds to the nearest sample and clamps to 0..samples.size(). The result may be one past the
// end, so use it as a loop bound, not as a subscript.
std::size_t Wave::index(double seconds) const {
    const double i = std::floor(seconds * sampleRate + 0.5);
    if (i <= 0.0) return 0;
    return std::min(samples.size(), static_cast<std::size_t>(i));
}

namespace {

struct Coefficients {
    double b0, b1, b2, a0, a1, a2;
};

// Fills in only the denominator, which the three filter kinds share. Callers recover alpha as a0 -
// 1 and the cosine as -a1 / 2 to build their own numerators.
Coefficients Rbj(double frequency, double q) {
    const double w = twoPi * frequency / sampleRate;
    const double alpha = Sin(w) / (2.0 * q);
    return {0, 0, 0, 1.0 + alpha, -2.0 * Cos(w), 1.0 - alpha};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::bandPass(double centre, double q) {
    Coefficients c = Rbj(centre, q);
    const double alpha = c.a0 - 1.0;
    c.b0 = alpha;
    c.b1 = 0.0;
    c.b2 = -alpha;
    return Biquad(c.b0, c.b1, c.b2, c.a0, c.a1, c.a2);
}

// The numerator sums to 2 (1 - cosW), the same as the denominator, which makes the gain 1 at 0 Hz.
Biquad Biquad::lowPass(double cutoff, double q) {
    Coefficients c = Rbj(cutoff, q);
    const double cosW = -c.a1 / 2.0;
    c.b1 = 1.0 - cosW;
    c.b0 = c.b2 = c.b1 / 2.0;
    return Biquad(c.b0, c.b1, c.b2, c.a0, c.a1, c.a2);
}

// Here the numerator sums to zero, so a constant input is removed entirely.
Biquad Biquad::highPass(double cutoff, double q) {
    Coefficients c = Rbj(cutoff, q);
    const double cosW = -c.a1 / 2.0;
    c.b1 = -(1.0 + cosW);
    c.b0 = c.b2 = (1.0 + cosW) / 2.0;
    return Biquad(c.b0, c.b1, c.b2, c.a0, c.a1, c.a2);
}

double Biquad::operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved before the newer one is overwritten. This history makes a
    // filter object specific to one signal.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

void AddStrike(Wave& wave, double start, const std::vector<Mode>& modes, double gain,
               double pitch) {
    for (const Mode& mode : modes) {
        // A mode rings for about seven decay times before it is below -60 dB.
        const std::size_t first = wave.index(start);
        const std::size_t last = wave.index(start + 7.0 * mode.decay);
        const double step = twoPi * mode.frequency * pitch / sampleRate;
        // Multiplying by this once a sample gives 1/e after `decay` seconds: a decay of 0.1 s
        // takes 2205 steps.
        const double fall = Exp(-1.0 / (mode.decay * sampleRate));
        // Rotating phasor: one complex multiply a sample instead of a sine.
        const double c = Cos(step), s = Sin(step);
        // The phasor starts at angle zero and its imaginary part is the sine, so the first sample
        // added is 0 and the strike starts without a click.
        double re = 1.0, im = 0.0, level = gain * mode.level;
        for (std::size_t i = first; i < last; ++i) {
            wave.samples[i] += level * im;
            // Held aside because the next line still needs the old real part.
            const double nextRe = re * c - im * s;
            im = re * s + im * c;
            re = nextRe;
            level *= fall;
        }
    }
}

// The filter is taken by value, so its history advances in a copy, while `rng` advances for the
// caller.
void AddNoiseBurst(Wave& wave, double start, double attack, double decay, double gain,
                   Biquad filter, Rng& rng) {
    const std::size_t first = wave.index(start);
    const std::size_t last = wave.index(start + attack + 7.0 * decay);
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        // With an attack of 0 the first branch is never taken, so nothing is divided by zero and
        // the burst starts at full level.
        const double envelope = t < attack ? t / attack : Exp(-(t - attack) / decay);
        wave.samples[i] += gain * envelope * filter(rng.noise());
    }
}

namespace {

// Two-pole resonator with unity gain at 0 Hz, the building block of a formant cascade.
class Resonator {
  public:
    Resonator(double frequency, double bandwidth) {
        const double r = Exp(-pi * bandwidth / sampleRate);
        a1_ = 2.0 * r * Cos(twoPi * frequency / sampleRate);
        a2_ = -r * r;
        // For a steady input this makes the output settle at the input, so resonators can be
        // chained without changing the level at 0 Hz.
        gain_ = 1.0 - a1_ - a2_;
    }
    double operator()(double x) {
        const double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    double a1_, a2_, gain_, y1_ = 0, y2_ = 0;
};

// The cascade's gain at frequency f, for the harmonics (the analogue response).
double VowelGain(const Vowel& vowel, double f) {
    // Each formant contributes 1 at 0 Hz and frequency / bandwidth at its own frequency: 500 Hz
    // with a bandwidth of 50 Hz gives 10. An empty vowel gives 1 throughout.
    double gain = 1.0;
    for (const Formant& formant : vowel) {
        const double ff = formant.frequency * formant.frequency;
        const double d = ff - f * f;
        gain *= ff / std::sqrt(d * d + f * f * formant.bandwidth * formant.bandwidth);
    }
    return gain;
}

}  // namespace

// Sums harmonics sample by sample, applying the vowel as a computed gain on each, whereas the
// breath noise really runs through a chain of resonators.
void AddVoice(Wave& wave, double start, double length, const Voice& voice, Rng& rng) {
    // Harmonics fade out towards this frequency, well below the Nyquist limit.
    constexpr double topFrequency = 7000.0;
    // At pitches below 7000 / 160 = 43.75 Hz this count, not topFrequency, ends the series.
    constexpr int maxHarmonics = 160;
    double sourceFall[maxHarmonics + 1];
    for (int k = 1; k <= maxHarmonics; ++k) sourceFall[k] = Pow(k, -voice.tilt);
    std::vector<Resonator> breathTract;
    for (const Formant& f : voice.vowel) breathTract.emplace_back(f.frequency, f.bandwidth);
    // Breath is noise above the chest's rumble.
    Biquad breathSource = Biquad::highPass(400);

    const std::size_t first = wave.index(start);
    const std::size_t last = wave.index(start + length);
    // The harmonics' levels change slowly: worked out afresh every few samples.
    constexpr std::size_t controlPeriod = 8;
    double level[maxHarmonics + 1] = {};
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        const double f0 = voice.pitch(t);
        if ((i - first) % controlPeriod == 0) {
            for (int k = 1; k <= maxHarmonics; ++k) {
                const double f = k * f0;
                // The fade runs from 4900 to 7000 Hz and is at one half at 5950 Hz, so a harmonic
                // gliding past the limit does not switch off abruptly.
                const double rolloff = 1.0 - SmoothStep(0.7 * topFrequency, topFrequency, f);
                level[k] =
                    f < topFrequency ? sourceFall[k] * VowelGain(voice.vowel, f) * rolloff : 0.0;
            }
        }
        const double twoCos = 2.0 * Cos(phase);
        double previous = 0.0, current = Sin(phase), voiced = 0.0;
        // The limit uses the current pitch though the levels may be up to seven samples old. A
        // harmonic that has just dropped below the limit still has level 0 until the next refresh.
        for (int k = 1; k <= maxHarmonics && k * f0 < topFrequency; ++k) {
            voiced += level[k] * current;
            // sin((k + 1) phase) from the two before it.
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        double breath = breathSource(rng.noise());
        for (Resonator& r : breathTract) breath = r(breath);
        wave.samples[i] += voice.loudness(t) * voiced + voice.breath(t) * breath;
        // Accumulating phase, rather than computing it from t, keeps the wave continuous while the
        // pitch moves.
        phase += twoPi * f0 / sampleRate;
        // One subtraction is enough while f0 stays below the sample rate.
        if (phase >= twoPi) phase -= twoPi;
    }
}

void AddReverb(Wave& wave, double decay, double wet) {
    // Four combs at unrelated delays in parallel, then two all-passes to diffuse them.
    const double combDelays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    const double allPassDelays[] = {0.0050, 0.0017};
    constexpr double allPassGain = 0.7;
    // A reference, not a copy: wave.samples must stay untouched until the last loop, since every
    // comb reads the dry signal.
    const std::vector<double>& dry = wave.samples;
    std::vector<double> wetSignal(dry.size(), 0.0);
    for (double delay : combDelays) {
        const std::size_t d = wave.index(delay);
        // The loss for one trip round the loop, chosen so that the trips made in `decay` seconds
        // add up to 60 dB. With a decay of 1.2 s, the 0.0297 s comb loses 1.485 dB a trip, a
        // factor of about 0.843.
        const double feedback = DbToGain(-60.0 * delay / decay);
        std::vector<double> y(dry.size(), 0.0);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            y[i] = dry[i] + (i >= d ? feedback * y[i - d] : 0.0);
            wetSignal[i] += 0.25 * y[i];
        }
    }
    for (double delay : allPassDelays) {
        const std::size_t d = wave.index(delay);
        std::vector<double> y(dry.size(), 0.0);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const double x = wetSignal[i], xd = i >= d ? wetSignal[i - d] : 0.0;
            const double yd = i >= d ? y[i - d] : 0.0;
            // Feeding x forward with the opposite sign to the feedback leaves the level of all
            // frequencies unchanged and only smears them in time.
            y[i] = -allPassGain * x + xd + allPassGain * yd;
        }
        // Replaced only after the pass, because the loop reads undelayed and delayed input from
        // it; the second all-pass then works on the first one's output.
        wetSignal = y;
    }
    for (std::size_t i = 0; i < dry.size(); ++i) wave.samples[i] += wet * wetSignal[i];
}

void Finish(Wave& wave, double fadeIn, double fadeOut, double peakDb) {
    std::vector<double>& x = wave.samples;
    // At least two samples, so the divisor is never zero. The gain at i = 0 is 0, so the wave
    // starts, and below ends, at exactly zero.
    const std::size_t in = std::max<std::size_t>(2, wave.index(fadeIn));
    const std::size_t out = std::max<std::size_t>(2, wave.index(fadeOut));
    for (std::size_t i = 0; i < in && i < x.size(); ++i)
        x[i] *= 0.5 - 0.5 * Cos(pi * static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out && i < x.size(); ++i)
        x[x.size() - 1 - i] *=
            0.5 - 0.5 * Cos(pi * static_cast<double>(i) / static_cast<double>(out));
    // Measured after the fades, so a peak they reduce does not hold the level down.
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    // A silent wave is left as it is, as there is no peak to divide by.
    if (peak > 0.0) {
        const double scale = DbToGain(peakDb) / peak;
        for (double& v : x) v *= scale;
    }
}

std::vector<unsigned char> EncodeWav(const Wave& wave) {
    std::vector<std::int16_t> samples;
    samples.reserve(wave.samples.size());
    for (double v : wave.samples)
        samples.push_back(
            static_cast<std::int16_t>(std::floor(Clamp(v, -1.0, 1.0) * 32767.0 + 0.5)));
    return EncodeMonoWav(samples, sampleRate);
}

}  // namespace assetgen
