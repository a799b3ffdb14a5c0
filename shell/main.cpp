// Gravemoor: The Haunted House. The game runs on the SDL backend of the
// window-system layer.
#include "platform/sdl_backend.h"
#include "shell/winmain.h"

int main() {
    SdlBackend sdl;
    installBackend(&sdl);
    char noCommandLine[] = "";
    int status = WinMain(nullptr, nullptr, noCommandLine, 0);
    installBackend(nullptr);
    return status;
}
