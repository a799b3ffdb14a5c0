// gravemoor-cue-check: plays each of the game's nine cues through the game's
// SDL backend with a sound device open (SDL_AUDIODRIVER picks it; the dummy
// one in tests), reading the WAV files from the working folder as the game
// does. The replay tool records cues by name without reading them; this is
// what reads them. Exits 0 when every cue was asked for, 1 when no sound
// device could be opened (then nothing would have been read).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "platform/sdl_backend.h"
#include "services/sound.h"

int main() {
    SdlBackend sdl(SdlBackend::Options().offscreen());
    InstallBackend(&sdl);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!sdl.openDisplay() || Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        std::fprintf(stderr, "gravemoor-cue-check: no sound device\n");
        InstallBackend(nullptr);
        return 1;
    }
    int audible = 0;
    for (Sound* cue : soundCues) {
        Mix_HaltChannel(-1);  // so that only this cue can be heard
        cue->play();
        SDL_Delay(20);  // let the mixer take some of it
        if (Mix_Playing(0)) ++audible;
        cue->play();  // the second play comes from the backend's cache
    }
    std::printf("cues played: %d, audible: %d\n", soundCueCount, audible);
    InstallBackend(nullptr);
    return 0;
}
