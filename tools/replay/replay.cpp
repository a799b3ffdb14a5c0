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
// the lines printed so far whole, and exit status 128 + the signal's number
// (a write the signal cuts short, to a reader that has stopped reading, may
// leave its last line short).
// A trace that cannot be written (a full disk, standard output closed) is
// said on standard error with status 3; a reader that goes away ends it with
// SIGPIPE (141), as a pipeline expects.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/sdl_backend.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "shell/scene.h"
#include "shell/start.h"
#include "shell/winmain.h"
#include "tools/replay/script.h"

namespace {

// SDL's offscreen window, GL and clock; the boxes and the cues are recorded.
class ReplayBackend : public MessageBoxes, public SoundDevice {
  public:
    bool showMessageBox(const char* caption, const char*) override {
        events.push_back(std::string("box:") + caption);
        return true;
    }
    void play(const char* fileName) override { events.push_back(fileName); }
    void load(const char*) override {}
    Backend interfaces() {
        Backend parts = sdl.interfaces();
        parts.boxes = this;
        parts.sound = this;
        return parts;
    }

    std::vector<std::string> events;  // of the frame being played

  private:
    SdlBackend sdl{SdlBackend::Options().offscreen().silent()};
};

constexpr int cannotWriteStatus = 3;  // the trace could not be written

int CannotWrite(int error) {
    std::fprintf(stderr, "gravemoor-replay: cannot write the trace: %s\n", std::strerror(error));
    return cannotWriteStatus;
}

// The stream keeps only that a write failed: its errno is read at once.
// A write that a signal ending the run interrupted is no failure of the output.
enum class Written { yes, stopped, failed };

Written Outcome(bool failed, int& error) {
    if (!failed) return Written::yes;
    if (errno == EINTR && EndingSignal()) return Written::stopped;
    error = errno ? errno : EIO;
    return Written::failed;
}

Written Put(const std::string& text, int& error) {
    errno = 0;
    return Outcome(std::fputs(text.c_str(), stdout) == EOF, error);
}

// Everything so far pushed out to the file.
Written Flush(int& error) {
    errno = 0;
    return Outcome(std::fflush(stdout) != 0, error);
}

}  // namespace

int main() {
    // A closed standard output would hand its number to the first file opened.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) return CannotWrite(errno);
    EndOnSignals();
    ReplayBackend backend;
    InstallBackend(backend.interfaces());
    StartGame();
    WindowHandle window = OpenGameWindow(nullptr);
    if (!window) return 1;
    if (InitScene() != 0) {
        std::fprintf(stderr, "gravemoor-replay: the scene cannot be set up: %s\n",
                     SetupFailure().c_str());
        return 1;
    }

    long frame = 0;
    int writeError = 0;
    bool writeFailed = false;
    std::string error;
    // A signal also ends a read of the script that waits.
    const Played played = PlayScript(
        std::cin, window,
        [&](long n) {
            backend.events.clear();
            RenderFrame();
            frame = n;
            writeFailed = Put(FrameLine(n, backend.events), writeError) == Written::failed;
            return !writeFailed;
        },
        error, [] { return !EndingSignal(); });
    if (played == Played::badLine) {
        std::fprintf(stderr, "gravemoor-replay: %s\n", error.c_str());
        return 2;
    }
    if (writeFailed) return CannotWrite(writeError);
    if (!EndingSignal() && Put(EndLine(), writeError) == Written::failed)
        return CannotWrite(writeError);
    if (Flush(writeError) == Written::failed) return CannotWrite(writeError);
    if (int signal = EndingSignal()) {
        std::fprintf(stderr, "gravemoor-replay: stopped by signal %d after frame %ld\n", signal,
                     frame);
        InstallBackend({});
        return 128 + signal;
    }
    InstallBackend({});
    return 0;
}
