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
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "platform/sdl_backend.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/winmain.h"
#include "shell/wndproc.h"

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

struct Instruction {
    long frames = 0;
    int mouseX = 0;
    bool right = false;
    std::set<unsigned> keys;
};

const struct {
    const char* name;
    unsigned code;
} keyNames[] = {{"space", VK_SPACE}, {"left", VK_LEFT}, {"up", VK_UP}, {"right", VK_RIGHT},
                {"down", VK_DOWN},   {"F", VK_F},       {"G", VK_G},   {"F1", VK_F1}};

bool ParseInteger(const std::string& word, long low, long high, long& value) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// False, with the reason, for a line that is not an instruction.
bool ParseInstruction(const std::string& line, Instruction& out, std::string& error) {
    std::istringstream words(line);
    std::string frames, x, right, key;
    words >> frames >> x >> right;
    long value = 0;
    if (!ParseInteger(frames, 1, LONG_MAX, value)) {
        error = "frames must be a positive integer";
        return false;
    }
    out.frames = value;
    if (!ParseInteger(x, INT_MIN, INT_MAX, value)) {
        error = "mouseX must be an integer";
        return false;
    }
    out.mouseX = static_cast<int>(value);
    if (right != "0" && right != "1") {
        error = "right must be 0 or 1";
        return false;
    }
    out.right = right == "1";
    out.keys.clear();
    while (words >> key) {
        unsigned code = 0;
        for (const auto& k : keyNames)
            if (key == k.name) code = k.code;
        if (!code) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        out.keys.insert(code);
    }
    return true;
}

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
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        if (!ParseInstruction(line, in, error)) {
            std::fprintf(stderr, "gravemoor-replay: line %ld: %s\n", lineNumber, error.c_str());
            return 2;
        }
        for (unsigned key : held)
            if (!in.keys.count(key)) WndProc(window, WM_KEYUP, key, 0);
        for (unsigned key : in.keys) KeyState[key] = 1;
        held = in.keys;
        mouseX = in.mouseX;
        rightButtonDown = in.right;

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
