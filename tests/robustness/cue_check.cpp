// gravemoor-cue-check: plays each of the game's nine cues through the game's
// SDL backend with a sound device open (SDL_AUDIODRIVER picks it; the dummy
// one in tests), reading the WAV files from the working folder as the game
// does. The replay tool records cues by name without reading them; this is
// what reads them. Exits 0 when every cue was asked for, 1 when no sound
// device could be opened (then nothing would have been read).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sdl_backend.h"
#include "services/sound.h"

int main() {
    SdlBackend sdl(SdlBackend::Options().offscreen());
    InstallBackend(sdl.interfaces());
    if (!sdl.windowSystem().openDisplay() || !sdl.sound().waitForDevice(10000)) {
        std::fprintf(stderr, "gravemoor-cue-check: no sound device\n");
        InstallBackend({});
        return 1;
    }
    int audible = 0;
    for (Sound* cue : soundCues) {
        cue->play();
        // The sound thread starts it within a buffer or two: it is audible
        // once the mixer plays it (a damaged one as the default tone).
        bool heard = false;
        for (int waited = 0; waited < 1000 && !heard; waited += 5) {
            SDL_Delay(5);
            heard = sdl.sound().sounding() == cue->fileName;
        }
        if (heard) ++audible;
        cue->play();  // the second play comes from the backend's cache
    }
    std::printf("cues played: %d, audible: %d\n", soundCueCount, audible);
    InstallBackend({});
    return 0;
}
