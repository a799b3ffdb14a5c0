/*
 * Builds a complete WAV file in memory from 16-bit samples, and computes one fading two-note tone
 * to pass through the same encoder. The encoder sizes its buffer once, then fills it front to back
 * through two lambdas that share one write position, so the order of the calls is the layout of
 * the file.
 */
#include "platform/wav.h"

#include <cmath>

std::vector<unsigned char> EncodeMonoWav(const std::vector<std::int16_t>& samples,
                                         std::uint32_t rate) {
    constexpr std::size_t headerBytes = 44;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> file(headerBytes + dataBytes);
    std::size_t at = 0;
    // Low byte first, as RIFF wants: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at++] = static_cast<unsigned char>(value >> (8 * i));
    };
    auto tag = [&](const char* four) {
        for (int i = 0; i < 4; ++i) file[at++] = static_cast<unsigned char>(four[i]);
    };
    tag("RIFF");
    // The size leaves out the 8 bytes of the tag and itself: 44 - 8 = 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);  // bytes a second
    put(2, 2);         // bytes a frame
    put(16, 2);        // bits a sample
    tag("data");
    put(dataBytes, 4);
    for (std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
    return file;
}

std::vector<unsigned char> DefaultToneWav() {
    constexpr std::uint32_t rate = 22050;
    constexpr int count = rate / 4;
    constexpr double twoPi = 6.283185307179586;
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = i < 64 ? i / 64.0 : 1.0;  // no click at the start
        // The last factor falls to nearly 0, so the end does not click either.
        const double envelope =
            attack * std::exp(-t * 14.0) * (1.0 - static_cast<double>(i) / count);
        const double tone = 0.6 * std::sin(twoPi * 880.0 * t) + 0.4 * std::sin(twoPi * 1320.0 * t);
        // The two weights add up to 1, so no sample passes 9000 either way.
        samples[i] = static_cast<std::int16_t>(9000.0 * envelope * tone);
    }
    return EncodeMonoWav(samples, rate);
}
