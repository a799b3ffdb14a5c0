// The process: closed standard streams, broken pipes, and the signals that
// end the game, with a box up or not.
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

}  // namespace
