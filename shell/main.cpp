// Gravemoor: The Haunted House. The game runs on the SDL backend of the
// window-system layer.
#include <cstdio>

#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/window_icon.h"
#include "shell/winmain.h"

int main() {
    // Before any library opens a file: one that took a closed stream's number
    // would receive the key codes or the sound library's complaints.
    KeepStandardStreams();
    EndOnSignals();
    SetApplicationIcon(windowIcons, windowIconCount);
    SdlBackend sdl;
    InstallBackend(sdl.interfaces());
    char noCommandLine[] = "";
    int status = WinMain(nullptr, nullptr, noCommandLine, 0);
    InstallBackend({});
    // Ended by a signal, wherever the game was: the status a shell expects.
    if (int signal = EndingSignal()) status = 128 + signal;
    // A sound server that does not answer holds SDL's audio thread, and SDL's
    // end would wait for it: the game ends without.
    if (!sdl.sound().close()) {
        std::fflush(nullptr);
        EndWithWords(status);
    }
    return status;
}
