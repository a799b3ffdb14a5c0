#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "platform/backend.h"
#include "platform/data_file.h"
#include "platform/wav.h"

namespace {

// Cues are short: a few seconds of CD-quality sound fit with room to spare.
constexpr std::size_t cueFileCap = 4 * 1024 * 1024;

Mix_Chunk* DecodeWav(const std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

}  // namespace

SdlAudio::~SdlAudio() {
    for (auto& entry : chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    if (defaultTone) Mix_FreeChunk(defaultTone);
    if (up) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::open() {
    // Its own subsystem: a bad audio driver must not take the video down with it.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellPlayer(std::string("no sound (") + SDL_GetError() + "): the game plays silent");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        TellPlayer(std::string("no sound device (") + Mix_GetError() + "): the game plays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);  // one cue at a time
    up = true;
}

Mix_Chunk* SdlAudio::cue(const char* fileName) {
    auto found = chunks.find(fileName);
    if (found != chunks.end()) return found->second;
    // Read and decoded once and kept; an unusable file is reported once and
    // not read again at every bounce.
    std::vector<unsigned char> bytes;
    std::string why;
    Mix_Chunk* chunk = nullptr;
    if (ReadDataFile(fileName, cueFileCap, bytes, why)) {
        chunk = DecodeWav(bytes);
        if (!chunk) why = std::string("not a sound the mixer can play: ") + Mix_GetError();
    }
    if (!chunk) ReportUnusableFile(fileName, why, "a short default tone plays in its place");
    return chunks.emplace(fileName, chunk).first->second;
}

void SdlAudio::load(const char* fileName) {
    if (up) cue(fileName);
}

void SdlAudio::play(const char* fileName) {
    if (!up) return;
    Mix_Chunk* chunk = cue(fileName);
    if (!chunk) {
        if (!defaultTone) defaultTone = DecodeWav(DefaultToneWav());
        chunk = defaultTone;
    }
    if (chunk) Mix_PlayChannel(0, chunk, 0);  // replaces the cue playing
}
