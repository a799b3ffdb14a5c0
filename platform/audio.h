// The SDL backend's sound: one mixer channel, the cues read and decoded once,
// and the default tone for a cue that cannot be played.
#pragma once

#include <map>
#include <string>

struct Mix_Chunk;

class SdlAudio {
    bool up = false;                           // a device is open
    std::map<std::string, Mix_Chunk*> chunks;  // decoded cues by file name; null: unusable
    Mix_Chunk* defaultTone = nullptr;          // what an unusable cue plays; made when first needed

  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device; without one the game plays silent, which standard
    // error says once.
    void open();
    // Starts the named WAV file, replacing any cue still playing.
    void play(const char* fileName);
    // Reads and decodes the named WAV file for later plays, reporting it if unusable.
    void load(const char* fileName);

  private:
    Mix_Chunk* cue(const char* fileName);  // decoded, or null when unusable (reported)
};
