// The process: closed standard streams, broken pipes, and the signals that
// end the game, with a box up or not.
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "support/recording_backend.h"

namespace {

// Runs body in a child process and returns its exit status (-1 if it did not exit).
template <typename Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs body in a child process with standard error on `fd`; the child's exit
// status, -1 if it did not exit, or -2 if it was still running after
// `seconds` (and was killed).
template <typename Body>
int InChildWithin(double seconds, int fd, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        dup2(fd, STDERR_FILENO);
        _exit(body());
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// All a descriptor has for reading now, without waiting.
std::string Drain(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    return got;
}

// Fills what writing to `fd` goes into, until one more byte would wait.
void Fill(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "x", 1) > 0) {
    }
    fcntl(fd, F_SETFL, flags);
}

std::size_t Count(const std::string& in, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
    return n;
}

bool IsDevNull(int fd) {
    struct stat st, null;
    return fstat(fd, &st) == 0 && stat("/dev/null", &null) == 0 && st.st_rdev == null.st_rdev &&
           S_ISCHR(st.st_mode);
}

TEST(StandardStreams, ClosedOnesAreOpenedOnDevNullSoNoFileTakesTheirNumber) {
    for (int closed : {0, 1, 2}) {
        const int status = InChild([closed] {
            close(closed);
            if (closed == 1) close(2);  // two at once as well
            KeepStandardStreams();
            for (int fd : {0, 1, 2})
                if (fcntl(fd, F_GETFD) == -1) return 10 + fd;
            if (!IsDevNull(closed)) return 20;
            if (closed == 1 && !IsDevNull(2)) return 21;
            const int file = open("/proc/self/stat", O_RDONLY);
            return file > 2 ? 0 : 30;
        });
        EXPECT_EQ(status, 0) << "descriptor " << closed << " closed at start";
    }
}

TEST(StandardStreams, AWriteToABrokenPipeFailsInsteadOfEndingTheGame) {
    const int status = InChild([] {
        KeepStandardStreams();
        int ends[2];
        if (pipe(ends) != 0) return 10;
        close(ends[0]);
        const ssize_t n = write(ends[1], "70", 2);
        return n == -1 && errno == EPIPE ? 0 : 11;
    });
    EXPECT_EQ(status, 0) << "141 would be SIGPIPE's default";
}

class EndingSignalTest : public ::testing::Test {
  protected:
    void SetUp() override { EndOnSignals(); }
    void TearDown() override {
        for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
    }
    RecordingBackend backend;
    BackendScope scope{backend};
};

TEST_F(EndingSignalTest, ASignalIsAQuitWithTheShellsStatusAndLaterBoxesGoToStandardError) {
    const struct {
        int signal;
        WPARAM status;
    } cases[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        ResetPlatformState();
        raise(c.signal);
        EXPECT_EQ(EndingSignal(), c.signal);
        Message m;
        ASSERT_TRUE(peekMessage(m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_QUIT);
        EXPECT_EQ(m.wParam, c.status);
        testing::internal::CaptureStderr();
        messageBox(nullptr, "Number of strokes: 2", "You Quit: ", MB_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "You Quit: \nNumber of strokes: 2\n");
    }
    EXPECT_TRUE(backend.boxes.empty()) << "no box once the game is asked to end";
}

TEST_F(EndingSignalTest, OnlyTheFirstSignalCountsAndAnIgnoredOneStaysIgnored) {
    raise(SIGINT);
    raise(SIGTERM);
    EXPECT_EQ(EndingSignal(), SIGINT);
    ResetPlatformState();
    signal(SIGHUP, SIG_IGN);  // as under nohup
    EndOnSignals();
    raise(SIGHUP);
    EXPECT_EQ(EndingSignal(), 0);
}

// A box the way the window system shows one: in a process of its own, waited
// for until it ends. This one never ends by itself, and asks for the signal.
class ForkedBoxBackend : public RecordingBackend {
  public:
    bool showMessageBox(const char*, const char*) override {
        const pid_t box = fork();
        if (box == 0) {
            alarm(10);  // should nothing take it down, the test fails instead of hanging
            kill(getppid(), SIGTERM);
            for (;;) pause();
        }
        pid_t got;
        do {
            got = waitpid(box, &boxStatus, 0);
        } while (got == -1 && errno == EINTR);
        return got == box && WIFEXITED(boxStatus) && WEXITSTATUS(boxStatus) == 0;
    }
    int boxStatus = 0;
};

TEST_F(EndingSignalTest, ABoxOnScreenIsTakenDownAndItsWordsGoToStandardError) {
    ForkedBoxBackend boxes;
    BackendScope boxScope(boxes);
    testing::internal::CaptureStderr();
    messageBox(nullptr, "Welcome", "Gravemoor", MB_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gravemoor\nWelcome\n");
    EXPECT_EQ(EndingSignal(), SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(boxes.boxStatus) && WTERMSIG(boxes.boxStatus) == SIGKILL)
        << "the box's process was ended, not left behind (status " << boxes.boxStatus << ")";
}

// The end box's words with no box to show them in, and then the end the
// watchdog takes (or a display gone): said once, not twice.
std::string QuitWords() {
    return BoxWords("You Quit: ", "Number of strokes: 2");
}

TEST_F(EndingSignalTest, TheEndWordsAreSaidOnceWhicheverWayTheGameEnds) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int status = InChildWithin(10, ends[1], [] {
        EndOnSignals();  // the game's process now
        SetEndWords(QuitWords);
        raise(SIGTERM);  // no box shows
        messageBox(nullptr, "Number of strokes: 2", "You Quit: ", MB_OK);
        EndWithWords(143);
        return 0;
    });
    close(ends[1]);
    const std::string said = Drain(ends[0]);
    close(ends[0]);
    EXPECT_EQ(status, 143);
    EXPECT_EQ(Count(said, QuitWords()), 1u) << "standard error: " << said;
}

// Standard error that takes nothing (a pipe nobody reads, a terminal stopped
// with Ctrl+S, a socket whose reader has stopped) holds the box's words half
// a second at most; one that takes them gets them whole.
TEST_F(EndingSignalTest, ABoxsWordsOnAStandardErrorThatTakesNothingHoldTheGameHalfASecond) {
    int full[2], open[2], sockets[2];
    ASSERT_EQ(pipe(full), 0);
    ASSERT_EQ(pipe(open), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int stopped = ::open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(stopped, 0);
    ASSERT_EQ(tcflow(stopped, TCOOFF), 0);
    Fill(full[1]);
    Fill(sockets[0]);
    const struct {
        const char* what;
        int fd;
        int reader;  // for the words once it ended, or -1
    } cases[] = {{"a full pipe", full[1], -1},
                 {"a stopped terminal", stopped, -1},
                 {"a full socket", sockets[0], -1},
                 {"a pipe with room", open[1], open[0]}};
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const int status = InChildWithin(10, c.fd, [] {
            EndOnSignals();
            raise(SIGTERM);  // no box shows
            messageBox(nullptr, "Welcome to Gravemoor!", "Gravemoor", MB_OK);
            return 0;
        });
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(status, 0) << c.what << ": the box's words held the game for good";
        EXPECT_LT(took, 2.0) << c.what;
        if (c.reader >= 0) {
            EXPECT_EQ(Drain(c.reader), "Gravemoor\nWelcome to Gravemoor!\n") << c.what;
        }
    }
    tcflow(stopped, TCOON);
    for (int fd : {full[0], full[1], open[0], open[1], sockets[0], sockets[1], terminal, stopped})
        close(fd);
}

}  // namespace
