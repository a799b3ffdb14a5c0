// gravemoor-replay: plays a script of input through the game's own scene
// set-up and frame driver, one frame after another as fast as it can, with no
// visible window, and prints what each frame left behind.
//
// Script (standard input), one instruction a line; blank lines and lines
// starting with '#' are skipped:
//     <frames> <mouseX> <right> [key ...]
// holds mouseX, the right button (0 or 1) and the listed keys (space left up
// right down F G F1) for that many frames. A key held in one line and not in
// the next is released, as the window procedure releases it, before the next
// frame. Message boxes are recorded as "box:<caption>" instead of shown, and
// sound cues by file name.
//
// SIGTERM or SIGINT (or SIGHUP) stops it after the frame being played, with
// the lines printed so far whole, and exit status 128 + the signal's number.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/frame.h"
#include "shell/scene.h"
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

void PrintFrame(long n, const std::vector<std::string>& events) {
    Point p = ball.getPosition();
    Vector v = ball.getVelocity();
    std::printf(
        "%ld ball %.9g %.9g %.9g vel %.9g %.9g %.9g power %.9g club %.17g cam %.17g eye %.9g %.9g "
        "%.9g strokes %d moving %d over %d won %d events ",
        n, p[0], p[1], p[2], v[0], v[1], v[2], power, clubAngle, cameraAngle, camera.eyeX(),
        camera.eyeY(), camera.eyeZ(), strokeCount, ballMoving ? 1 : 0, gameOver ? 1 : 0,
        gameWon ? 1 : 0);
    if (events.empty()) std::fputs("-", stdout);
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) std::fputc(',', stdout);
        std::fputs(events[i].c_str(), stdout);
    }
    std::fputc('\n', stdout);
}

}  // namespace

int main() {
    endOnSignals();
    ReplayBackend backend;
    installBackend(&backend);
    WindowHandle window = OpenGameWindow(nullptr);
    if (!window) return 1;
    if (InitScene() != 0) {
        std::fprintf(stderr, "gravemoor-replay: the scene could not be set up\n");
        return 1;
    }

    ScriptInput input;
    long frame = 0, lineNumber = 0;
    std::string line;
    Instruction in;
    // A signal also ends a read of the script that waits.
    while (!gameOver && !endingSignal() && std::getline(std::cin, line)) {
        ++lineNumber;
        if (IsBlankOrComment(line)) continue;
        std::string error;
        if (!ParseInstruction(line, in, error)) {
            std::fprintf(stderr, "gravemoor-replay: line %ld: %s\n", lineNumber, error.c_str());
            return 2;
        }
        input.apply(in, window);

        for (long i = 0; i < in.frames && !gameOver && !endingSignal(); ++i) {
            backend.events.clear();
            RenderFrame();
            PrintFrame(++frame, backend.events);
        }
    }
    if (int signal = endingSignal()) {
        std::fflush(stdout);
        std::fprintf(stderr, "gravemoor-replay: stopped by signal %d after frame %ld\n", signal,
                     frame);
        installBackend(nullptr);
        return 128 + signal;
    }
    std::printf("end %s strokes %d\n", gameWon ? "won" : "quit", strokeCount);
    std::fflush(stdout);
    installBackend(nullptr);
    return 0;
}
