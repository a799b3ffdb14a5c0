// Sound cues through the SDL backend, heard on SDL's disk audio driver: the
// mixed output is written to a file that the test reads back.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/notices.h"
#include "platform/sdl_backend.h"
#include "platform/wav.h"

namespace {

// Plays generated WAV files through SdlBackend and judges the recording by numbers. WriteTone
// makes the sine files, SDL's disk driver stores what the mixer puts out, and CrossingRate and
// Peak measure pitch and loudness over a stretch of frames. The driver is picked through
// environment variables, so these are set before openDisplay, and the recording is read only after
// the backend has gone out of scope. Both tests end by naming the dummy driver for whatever runs
// later in the process.
void WriteTone(const std::string& path, double hertz, double seconds) {
    const int rate = 22050;
    const int n = static_cast<int>(rate * seconds);
    std::vector<std::int16_t> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hertz * i / rate));
    const std::vector<unsigned char> file = EncodeMonoWav(samples, rate);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

// Zero crossings per second of the first channel over a stretch of frames.
double CrossingRate(const std::vector<std::int16_t>& pcm, int channels, int rate, size_t from,
                    size_t frames) {
    // A sine changes sign twice per cycle, so a tone of 300 Hz counts as about 600 per second.
    int crossings = 0;
    for (size_t i = from + 1; i < from + frames; ++i)
        if ((pcm[(i - 1) * channels] < 0) != (pcm[i * channels] < 0)) ++crossings;
    return crossings * static_cast<double>(rate) / frames;
}

int Peak(const std::vector<std::int16_t>& pcm, int channels, size_t from, size_t frames) {
    int peak = 0;
    // Nothing checks the end here or in CrossingRate: the caller must keep from + frames within
    // the recording.
    for (size_t i = from; i < from + frames; ++i)
        peak = std::max(peak, std::abs(pcm[i * channels]));
    return peak;
}

TEST(Sound, ACueIsHeardAndTheNextReplacesItAndAnUnusableOneSoundsTheDefaultTone) {
    char dir[] = "/tmp/gravemoor-sound-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string low = std::string(dir) + "/low.wav", high = std::string(dir) + "/high.wav";
    const std::string out = std::string(dir) + "/out.raw";
    WriteTone(low, 300, 3);
    WriteTone(high, 2400, 3);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);

    int rate = 0, channels = 0;
    {
        SdlBackend backend(SdlBackend::Options().offscreen());
        SdlAudio& sound = backend.sound();
        ASSERT_TRUE(backend.windowSystem().openDisplay()) << LastPlatformError();
        ASSERT_TRUE(sound.waitForDevice(10000)) << "no audio device opened";
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "no audio device opened";
        ASSERT_EQ(format, AUDIO_S16SYS);

        const std::string missing = std::string(dir) + "/missing.wav";
        testing::internal::CaptureStderr();
        sound.load(missing.c_str());
        sound.play(missing.c_str());  // told once, at the load
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("missing.wav"), std::string::npos) << told;
        EXPECT_NE(told.find("default tone"), std::string::npos) << told;
        EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line: " << told;
        SDL_Delay(400);
        sound.play(low.c_str());
        SDL_Delay(400);
        sound.play(high.c_str());  // at once, while the low tone plays
        SDL_Delay(600);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream f(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    const size_t frames = pcm.size() / channels;
    ASSERT_GT(frames, static_cast<size_t>(rate)) << "the device wrote too little to judge";

    // Sound from the start: the default tone for the missing file, a quarter
    // of a second of it, then quiet until the low tone.
    auto onset = [&](size_t from) {
        while (from < frames && std::abs(pcm[from * channels]) < 200) ++from;
        return from;
    };
    const size_t tone = onset(0);
    ASSERT_LT(tone, static_cast<size_t>(rate / 5)) << "the missing file played no default tone";
    EXPECT_GT(Peak(pcm, channels, tone, rate / 20), 2000);
    EXPECT_NEAR(CrossingRate(pcm, channels, rate, tone, rate / 10), 1760, 900);
    const size_t quiet = tone + rate * 3 / 10;
    EXPECT_LT(Peak(pcm, channels, quiet, rate / 20), 200) << "the default tone is short";
    const size_t start = onset(quiet);
    ASSERT_LT(start, frames) << "no cue after the default tone";

    // The low tone, then (about 0.4 s later) only the high one.
    const size_t window = static_cast<size_t>(rate / 10);
    const size_t lowAt = start + rate / 20, highAt = start + rate * 6 / 10;
    ASSERT_LT(highAt + window, frames);
    EXPECT_GT(Peak(pcm, channels, lowAt, window), 4000);
    EXPECT_NEAR(CrossingRate(pcm, channels, rate, lowAt, window), 600, 60);
    EXPECT_NEAR(CrossingRate(pcm, channels, rate, highAt, window), 4800, 300);
    // Replaced, not mixed: two tones together would reach nearly twice the peak.
    EXPECT_LT(Peak(pcm, channels, highAt, window), Peak(pcm, channels, lowAt, window) * 13 / 10);
    std::remove(low.c_str());
    std::remove(high.c_str());
    std::remove(out.c_str());
    rmdir(dir);
}

TEST(Sound, WithoutADeviceTheGameSaysSoOnceAndPlaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlBackend backend(SdlBackend::Options().offscreen());
        ASSERT_TRUE(backend.windowSystem().openDisplay())
            << "no sound is no reason to stop: " << LastPlatformError();
        EXPECT_FALSE(backend.sound().waitForDevice(10000));
        backend.sound().play("putthit.wav");  // silent, and nothing said of it
    }
    const std::string told = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // What was tried, in the game's words.
    EXPECT_EQ(told.rfind("gravemoor: no sound server or device (tried no-such-driver: ", 0), 0u)
        << told;
    EXPECT_NE(told.find("): the game plays silent\n"), std::string::npos) << told;
    EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line: " << told;
}

}  // namespace
