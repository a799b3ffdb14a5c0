// The SDL backend's sound: one mixer channel, the cues read and decoded once,
// and the default tone for a cue that cannot be played.
//
// Everything that talks to the sound server runs on a thread of its own, the
// sound thread: SDL opens a device synchronously and closes it by joining an
// audio thread that waits on the server with no timeout, so a server that is
// stopped, suspended or never answers would otherwise hold the game. The game
// only hands the thread its cues and never waits on it, but for a bounded
// time at its end.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"

struct SDL_Thread;
struct SoundLink;

class SdlAudio : public SoundDevice {
    std::shared_ptr<SoundLink> link;   // shared with the sound thread, which may outlive us
    SDL_Thread* thread = nullptr;      // the sound thread, until joined or left to itself
    std::map<std::string, bool> read;  // cue files read and handed on, by name: usable
    std::chrono::steady_clock::time_point started;  // when the sound thread began

  public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts the sound thread, which opens the device; returns at once. Until
    // the device plays, cues are silent; without one, for good, which
    // standard error says once.
    void open();
    // Starts the named WAV file, replacing any cue still playing. Never waits:
    // a cue that cannot start within a short time is dropped.
    void play(const char* fileName) override;
    // Reads the named WAV file for later plays, reporting it if unusable.
    void load(const char* fileName) override;
    // SDL said a playback device went (SDL_AUDIODEVICEREMOVED).
    void deviceRemoved();
    // The player is at the game (a key or a button): the device is opened
    // ahead of the cue that may follow, so that a putt starts at once.
    void warm();
    // Once a frame: says what the sound thread cannot say for itself (a device
    // slow to open, a server that stopped answering, a cue it cannot decode).
    void poll();
    // Ends the sound thread, waiting for it a bounded time. False when it is
    // still held by the sound server: SDL's audio is then left as it is.
    bool close();

    // For tests and tools: waits up to that long for the device to play; false
    // on a timeout, or when the game plays silent for good.
    bool waitForDevice(int milliseconds);
    // The cue sounding as of the last buffer mixed (the one asked, also when
    // the default tone plays for it), or empty.
    std::string sounding() const;
};
