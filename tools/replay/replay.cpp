// gravemoor-replay: plays a script of input through the game's own scene
// set-up and frame driver, one frame after another as fast as it can, with no
// visible window, and prints what each frame left behind.
//
// The script (standard input, see script.h) holds input for runs of frames.
// A key held in one line and not in the next is released, as the window
// procedure releases it, before the next frame. Message boxes are recorded as
// "box:<caption>" instead of shown, and sound cues by file name.
//
// SIGTERM or SIGINT (or SIGHUP) stops it after the frame being played, with
// the lines printed so far whole, and exit status 128 + the signal's number.
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "gameplay/doors.h"
#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/winmain.h"
#include "tools/replay/script.h"

namespace {

class ReplayBackend : public SdlBackend {
  public:
    ReplayBackend() : SdlBackend(Options().offscreen().silent()) {}
    bool showMessageBox(const char* caption, const char*) override {
        events.push_back(std::string("box:") + caption);
        return true;
    }
    void playSound(const char* fileName) override { events.push_back(fileName); }

    std::vector<std::string> events;  // of the frame being played
};

}  // namespace

int main() {
    endOnSignals();
    ReplayBackend backend;
    installBackend(&backend);
    StartGame();
    WindowHandle window = OpenGameWindow(nullptr);
    if (!window) return 1;
    if (InitScene() != 0) {
        std::fprintf(stderr, "gravemoor-replay: the scene could not be set up\n");
        return 1;
    }

    std::set<unsigned> held;
    long frame = 0, lineNumber = 0;
    std::string line;
    Instruction in;
    // A signal also ends a read of the script that waits.
    while (!gameOver && !endingSignal() && std::getline(std::cin, line)) {
        ++lineNumber;
        if (SkippedLine(line)) continue;
        std::string error;
        if (!ParseInstruction(line, in, error)) {
            std::fprintf(stderr, "gravemoor-replay: line %ld: %s\n", lineNumber, error.c_str());
            return 2;
        }
        HoldInput(window, in, held);

        for (long i = 0; i < in.frames && !gameOver && !endingSignal(); ++i) {
            backend.events.clear();
            RenderFrame();
            std::fputs(FrameLine(++frame, backend.events).c_str(), stdout);
        }
    }
    if (int signal = endingSignal()) {
        std::fflush(stdout);
        std::fprintf(stderr, "gravemoor-replay: stopped by signal %d after frame %ld\n", signal,
                     frame);
        installBackend(nullptr);
        return 128 + signal;
    }
    std::fputs(EndLine().c_str(), stdout);
    std::fflush(stdout);
    installBackend(nullptr);
    return 0;
}
