// The nine cues. Each recipe names the few numbers that shape it; the rest is
// the building blocks of audio.h.
#include "sounds.h"

#include <algorithm>

#include "audio.h"

namespace assetgen {

namespace {

// Cues that answer the player are loud; the ambient ones sit further back.
constexpr double eventPeakDb = -1.5;
constexpr double ambientPeakDb = -4.0;

// A curve through (time, value) points, eased between them and flat beyond them.
double Curve(const std::vector<std::pair<double, double>>& points, double t) {
    if (t <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].first) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i];
            return Mix(v0, v1, SmoothStep(t0, t1, t));
        }
    }
    return points.back().second;
}

// Attack, hold and release of a sustained note of `length` seconds.
double Swell(double t, double length, double attack, double release) {
    return SmoothStep(0.0, attack, t) * (1.0 - SmoothStep(length - release, length, t));
}

Wave PuttHit() {
    // A steel face on a hard ball: bright, short ringing over a click.
    constexpr double length = 0.15;
    const std::vector<Mode> face = {
        {1320, 1.0, 0.018}, {2950, 0.55, 0.012}, {4710, 0.35, 0.009}, {6830, 0.2, 0.005}};
    constexpr double clickDecay = 0.0015;
    Rng rng(0x9077);
    Wave w(length);
    AddStrike(w, 0.002, face, 1.0);
    AddNoiseBurst(w, 0.002, 0.0003, clickDecay, 0.9, Biquad::highPass(2500), rng);
    Finish(w, 0.001, 0.02, eventPeakDb);
    return w;
}

Wave HitWall() {
    // Wood is heavily damped and low: a short "tok" with little above 1.5 kHz.
    constexpr double length = 0.12;
    const std::vector<Mode> rail = {{205, 1.0, 0.030}, {470, 0.7, 0.018}, {1090, 0.3, 0.008}};
    constexpr double thudCutoff = 1400;
    Rng rng(0x3a11);
    Wave w(length);
    AddStrike(w, 0.002, rail, 1.0);
    AddNoiseBurst(w, 0.002, 0.0008, 0.004, 0.8, Biquad::lowPass(thudCutoff), rng);
    Finish(w, 0.0015, 0.025, eventPeakDb);
    return w;
}

Wave BallInCup() {
    // A hollow cup struck by a ball that bounces lower and faster, then rattles.
    constexpr double length = 0.6;
    const std::vector<Mode> cup = {
        {780, 1.0, 0.032}, {1930, 0.6, 0.022}, {3480, 0.4, 0.014}, {5200, 0.2, 0.008}};
    constexpr double firstGap = 0.14;
    constexpr double gapRatio = 0.68;   // each bounce this much quicker
    constexpr double lossRatio = 0.74;  // and this much softer
    constexpr double rattleEnd = 0.47;
    Rng rng(0xc0b);
    Wave w(length);
    double t = 0.01, gap = firstGap, level = 1.0;
    while (gap > 0.015) {
        AddStrike(w, t, cup, level, rng.uniform(0.97, 1.03));
        AddNoiseBurst(w, t, 0.0003, 0.002, 0.4 * level, Biquad::highPass(3000), rng);
        t += gap;
        gap *= gapRatio;
        level *= lossRatio;
    }
    for (; t < rattleEnd; t += rng.uniform(0.012, 0.024)) {
        level *= 0.9;
        AddStrike(w, t, cup, level, rng.uniform(0.94, 1.06));
    }
    Finish(w, 0.002, 0.08, eventPeakDb);
    return w;
}

Wave ApplauseSmall() {
    // A handful of people, each clapping at their own pace with their own hands,
    // in a small room.
    constexpr double length = 2.0;
    constexpr int clappers = 8;
    constexpr double clapDecay = 0.006;
    Rng rng(0xa991);
    Wave w(length);
    for (int c = 0; c < clappers; ++c) {
        const double period = rng.uniform(0.16, 0.26);
        const double pitch = rng.uniform(800, 2200);
        const double level = rng.uniform(0.5, 1.0);
        const double stop = rng.uniform(1.35, 1.85);
        for (double t = rng.uniform(0.0, period); t < stop; t += period * rng.uniform(0.85, 1.15)) {
            // One draw a statement: the order of a call's arguments is the compiler's choice.
            const double decay = clapDecay * rng.uniform(0.8, 1.2);
            const double hands = pitch * rng.uniform(0.9, 1.1);
            AddNoiseBurst(w, t, 0.0006, decay, level, Biquad::bandPass(hands, 1.3), rng);
        }
    }
    AddReverb(w, 0.5, 0.12);
    Finish(w, 0.002, 0.2, eventPeakDb);
    return w;
}

Wave CrowdCheer() {
    // Many voices shouting over a breathy roar, swelling and dying away.
    constexpr double length = 2.5;
    constexpr int voices = 18;
    constexpr double swellUp = 0.7;
    constexpr double dieAway = 1.3;
    constexpr double roarLevel = 0.25;
    // Men on "ah" and "oh", women on "eh", and a few high whoops on "oo".
    struct Shouter {
        double lowPitch, highPitch;
        Vowel vowel;
    };
    const Shouter shouters[] = {{120, 200, {{730, 90}, {1090, 110}, {2440, 170}, {3400, 250}}},
                                {130, 210, {{570, 80}, {840, 100}, {2410, 170}, {3400, 250}}},
                                {220, 330, {{600, 90}, {2000, 130}, {2800, 180}, {3800, 250}}},
                                {420, 620, {{450, 90}, {900, 120}, {2700, 200}, {3800, 250}}}};
    Rng rng(0xc4ee4);
    Wave w(length);
    auto crowd = [=](double t) { return Swell(t, length, swellUp, dieAway); };
    for (int v = 0; v < voices; ++v) {
        const Shouter& who = shouters[v % 4];
        const double start = rng.uniform(0.0, 0.6);
        const double span = rng.uniform(0.9, length - start);
        const double base = rng.uniform(who.lowPitch, who.highPitch);
        const double rise = rng.uniform(1.15, 1.5);
        const double rate = rng.uniform(4.5, 6.5);
        const double level = rng.uniform(0.4, 1.0);
        Voice voice;
        // Each shout leaps up at its start and sags as the breath runs out.
        voice.pitch = [=](double t) {
            return base * Curve({{0.0, 1.0}, {0.18, rise}, {span, 0.85 * rise}}, t) *
                   (1.0 + 0.025 * Sin(twoPi * rate * t));
        };
        voice.loudness = [=](double t) {
            return level * Swell(t, span, 0.1, 0.5) * crowd(start + t);
        };
        voice.breath = [=](double t) { return 0.6 * level * Swell(t, span, 0.05, 0.4); };
        voice.vowel = who.vowel;
        AddVoice(w, start, span, voice, rng);
    }
    Biquad low = Biquad::bandPass(700, 0.7), high = Biquad::bandPass(2500, 0.8);
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        const double n = rng.noise();
        w.samples[i] +=
            roarLevel * crowd(static_cast<double>(i) / sampleRate) * (low(n) + 0.8 * high(n));
    }
    AddReverb(w, 0.9, 0.2);
    Finish(w, 0.01, 0.2, eventPeakDb);
    return w;
}

Wave EvilLaugh() {
    // "Ha, ha, ha, haa": a deep voice, each syllable lower, softer and longer,
    // each opening on a breath, in a hall that rings on.
    constexpr double length = 2.0;
    constexpr double firstPitch = 145;
    constexpr double pitchFall = 0.85;  // each syllable this much lower
    constexpr double glide = 0.2;       // and falling this much while it lasts
    const double onsets[] = {0.03, 0.46, 0.90, 1.36};
    const double spans[] = {0.30, 0.31, 0.33, 0.45};
    const Vowel ah = {{650, 90}, {1020, 110}, {2400, 170}, {3200, 250}};
    Rng rng(0x4a4a4a);
    Wave w(length);
    double pitch = firstPitch, level = 1.0;
    for (int s = 0; s < 4; ++s) {
        const double span = spans[s];
        Voice voice;
        voice.pitch = [=](double t) { return pitch * (1.0 - glide * t / span); };
        voice.loudness = [=](double t) {
            return level * SmoothStep(0.04, 0.09, t) * (1.0 - SmoothStep(0.3 * span, span, t));
        };
        voice.breath = [=](double t) {
            return 0.5 * level * SmoothStep(0.0, 0.02, t) * (1.0 - SmoothStep(0.04, 0.1, t));
        };
        voice.vowel = ah;
        AddVoice(w, onsets[s], span, voice, rng);
        pitch *= pitchFall;
        level *= 0.9;
    }
    AddReverb(w, 1.0, 0.18);
    Finish(w, 0.005, 0.1, eventPeakDb);
    return w;
}

Wave Owl() {
    // "Hoo ... hoo-oo": a short higher note, then a longer lower one that quavers.
    constexpr double length = 1.5;
    constexpr double firstNote = 410, secondNote = 340;
    constexpr double quaverRate = 9.0;
    const Vowel oo = {{320, 80}, {800, 120}};
    Rng rng(0x0001);
    Wave w(length);
    struct Note {
        double start, span, pitch, quaver;
    };
    for (const Note& n : {Note{0.05, 0.40, firstNote, 0.0}, Note{0.68, 0.70, secondNote, 0.4}}) {
        Voice voice;
        voice.pitch = [=](double t) {
            return n.pitch * Curve({{0.0, 0.95}, {0.1, 1.0}, {n.span, 0.94}}, t);
        };
        voice.loudness = [=](double t) {
            return Swell(t, n.span, 0.07, 0.2) *
                   (1.0 - n.quaver * (0.5 - 0.5 * Cos(twoPi * quaverRate * t)));
        };
        voice.breath = [=](double t) { return 0.05 * Swell(t, n.span, 0.05, 0.1); };
        voice.vowel = oo;
        voice.tilt = 2.0;
        AddVoice(w, n.start, n.span, voice, rng);
    }
    AddReverb(w, 1.2, 0.15);
    Finish(w, 0.01, 0.05, ambientPeakDb);
    return w;
}

Wave Wolf() {
    // A long "ooo-ooo": up an octave, held with a slow waver, and down as it fades,
    // ringing on through the night.
    constexpr double length = 3.0;
    static constexpr double lowPitch = 300, topPitch = 620, endPitch = 360;
    static constexpr double riseEnd = 0.75, holdEnd = 1.9, howlEnd = 2.7;
    const Vowel oo = {{600, 150}, {1000, 200}, {2600, 300}};
    Rng rng(0x3011);
    Wave w(length);
    auto loudness = [=](double t) {
        return Curve({{0.0, 0.0}, {0.3, 0.8}, {riseEnd, 1.0}, {holdEnd, 0.9}, {howlEnd, 0.0}}, t);
    };
    Voice voice;
    voice.pitch = [=](double t) {
        return Curve({{0.0, lowPitch},
                      {riseEnd, topPitch},
                      {holdEnd, 0.97 * topPitch},
                      {howlEnd, endPitch}},
                     t) *
               (1.0 + 0.012 * Sin(twoPi * 5.0 * t));
    };
    voice.loudness = loudness;
    voice.breath = [=](double t) { return 0.1 * loudness(t); };
    voice.vowel = oo;
    voice.tilt = 1.6;
    AddVoice(w, 0.02, howlEnd, voice, rng);
    AddReverb(w, 1.5, 0.18);
    Finish(w, 0.01, 0.15, ambientPeakDb);
    return w;
}

Wave Cricket() {
    // Two crickets: each chirp is a few quick pulses of a high, pure tone.
    constexpr double length = 2.0;
    struct Singer {
        double pitch, chirpPeriod, firstChirp, level;
        int pulses;
    };
    constexpr double pulsePeriod = 0.034;
    constexpr double pulseLength = 0.02;
    Wave w(length);
    for (const Singer& c : {Singer{4400, 0.42, 0.05, 1.0, 4}, Singer{3900, 0.57, 0.25, 0.45, 3}}) {
        for (double chirp = c.firstChirp; chirp + c.pulses * pulsePeriod < length - 0.05;
             chirp += c.chirpPeriod) {
            for (int p = 0; p < c.pulses; ++p) {
                const std::size_t first = w.index(chirp + p * pulsePeriod);
                const std::size_t last = w.index(chirp + p * pulsePeriod + pulseLength);
                for (std::size_t i = first; i < last; ++i) {
                    const double t = static_cast<double>(i - first) / sampleRate;
                    const double shape = Sin(pi * t / pulseLength);
                    // Each pulse drops a little in pitch as the wing closes.
                    const double phase = twoPi * c.pitch * (t - 1.5 * t * t);
                    w.samples[i] +=
                        c.level * shape * shape * (Sin(phase) + 0.12 * Sin(2.0 * phase));
                }
            }
        }
    }
    Finish(w, 0.005, 0.05, ambientPeakDb - 2.0);
    return w;
}

}  // namespace

std::vector<SoundCue> SoundCues() {
    return {{"putthit.wav", PuttHit},
            {"hitwall.wav", HitWall},
            {"ballincup.wav", BallInCup},
            {"applausesmall.wav", ApplauseSmall},
            {"crowdcheer.wav", CrowdCheer},
            {"evillaugh.wav", EvilLaugh},
            {"owl.wav", Owl},
            {"wolf.wav", Wolf},
            {"cricket.wav", Cricket}};
}

}  // namespace assetgen
