// The process the game runs in: its standard streams, and the signals that
// ask it to end. POSIX; no SDL.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/notices.h"

namespace {

volatile sig_atomic_t ending = 0;   // the first signal that asked us to end; 0 for none
volatile sig_atomic_t boxOpen = 0;  // a message box is on screen, or about to be
pid_t gamePid = 0;                  // ours; a box's own process is a fork of it
char childrenPath[64] = "";         // /proc/<pid>/task/<pid>/children, made before any signal
bool forkWatched = false;           // the fork hook is installed, once for the process
sem_t watchdogWake;                 // posted by the handler, for the watchdog
bool watchdogRuns = false;          // started, once for the process
std::atomic<EndWordsMaker> endWords{nullptr};  // what the game says at its end
enum EndSaid { unsaid, saying, said };
std::atomic<int> endSaid{unsaid};  // the end words, by whichever thread says them first

// The signals that ask the game to end.
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// How long the main loop has to act on an ending signal before the watchdog
// ends the process itself.
constexpr time_t watchdogSeconds = 2;
// How long words for standard error may hold the thread that says them.
constexpr int sayingMilliseconds = 500;

long long NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// How a descriptor is written without waiting on it.
enum class Way {
    own,     // a description of our own that does not block
    socket,  // a send that does not wait
    polled,  // a write only once poll says there is room, a short one
    file,    // as it is: a file does not hold a writer for long
};

// Writes what it can of the text before the deadline, waiting in poll for
// room between writes. Async-signal-safe.
void WriteUntil(int fd, Way way, const char* text, std::size_t size, long long deadline) {
    while (size > 0) {
        if (way == Way::polled) {
            const long long left = deadline - NowMs();
            pollfd room = {fd, POLLOUT, 0};
            if (left <= 0) return;
            const int ready = poll(&room, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || !(room.revents & POLLOUT)) return;
        }
        // Short, once there is room: a pipe with room takes that much whole
        // (up to PIPE_BUF), a terminal with room a line as a rule.
        const std::size_t most = way == Way::polled ? 128 : size;
        const ssize_t n = way == Way::socket ? send(fd, text, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                                             : write(fd, text, size < most ? size : most);
        if (n > 0) {
            text += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || way == Way::polled) return;
        const long long left = deadline - NowMs();
        if (left <= 0) return;
        pollfd room = {fd, POLLOUT, 0};
        if (poll(&room, 1, static_cast<int>(left)) < 0 && errno != EINTR) return;
    }
}

// Says the text on standard error, holding the caller at most
// sayingMilliseconds: a pipe nobody reads, a terminal stopped by Ctrl+S or a
// reader slower than that loses what is left. A pipe or a terminal is written
// through a description of its own, opened anew: one that does not block,
// without making the one it shares with the shell (a terminal's) non-blocking
// too. Async-signal-safe.
void SayBounded(const char* text, std::size_t size) {
    const long long deadline = NowMs() + sayingMilliseconds;
    struct stat info {};
    if (fstat(STDERR_FILENO, &info) != 0) return;
    if (S_ISSOCK(info.st_mode)) {
        WriteUntil(STDERR_FILENO, Way::socket, text, size, deadline);
    } else if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        const int own = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (own >= 0) {
            WriteUntil(own, Way::own, text, size, deadline);
            close(own);
        } else if (errno != ENXIO) {  // ENXIO: a pipe whose reader has gone
            WriteUntil(STDERR_FILENO, Way::polled, text, size, deadline);
        }
    } else {
        WriteUntil(STDERR_FILENO, Way::file, text, size, deadline);
    }
}

// Says the end words unless another thread has or is: that one is waited for
// (as long as its saying may take), so that the process does not end halfway
// through them.
void SayEndWordsOnce(const std::string& words) {
    int before = unsaid;
    if (endSaid.compare_exchange_strong(before, saying)) {
        SayBounded(words.data(), words.size());
        endSaid.store(said);
        return;
    }
    const long long until = NowMs() + sayingMilliseconds + 100;
    while (endSaid.load() == saying && NowMs() < until) {
        const timespec slice = {0, 10 * 1000000};
        nanosleep(&slice, nullptr);
    }
}

// The window system shows a box in a process of its own, forked by the main
// thread, and waits for it: the only way out of that wait is to end the box.
// Async-signal-safe: no allocation, no stdio.
void EndBoxProcesses() {
    const int fd = open(childrenPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char list[512];
    const ssize_t n = read(fd, list, sizeof list);
    close(fd);
    // Only numbers that end in their separator: a list cut short must not
    // leave half a process id to kill.
    pid_t pid = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (list[i] >= '0' && list[i] <= '9') {
            pid = pid * 10 + (list[i] - '0');
        } else {
            if (pid > 0) kill(pid, SIGKILL);
            pid = 0;
        }
    }
}

void OnEndingSignal(int signal) {
    const int savedErrno = errno;
    // In a box's own process (a Ctrl+C reaches the whole process group): it just goes.
    if (getpid() != gamePid) _exit(128 + signal);
    if (!ending) ending = signal;
    if (boxOpen) EndBoxProcesses();
    if (watchdogRuns) sem_post(&watchdogWake);
    errno = savedErrno;
}

// The main loop acts on an ending signal within a frame as a rule, but not
// when it cannot run: a driver that never returns from a swap, a box the
// window system shows in the game's own process. Then this thread says the
// game's end, as the loop would have, and ends the process.
void* Watchdog(void*) {
    for (;;) {
        while (sem_wait(&watchdogWake) != 0 && errno == EINTR) {
        }
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += watchdogSeconds;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
        const int signal = ending;
        if (!signal) continue;  // forgotten meanwhile (a test's)
        EndWithWords(128 + signal);
    }
    return nullptr;
}

void StartWatchdog() {
    if (watchdogRuns) return;
    const auto cannot = [](int error) {
        TellPlayer(std::string("cannot start the signal watchdog (") + std::strerror(error) +
                   "): a game stuck in its driver cannot be ended by a signal");
    };
    if (sem_init(&watchdogWake, 0, 0) != 0) {
        cannot(errno);
        return;
    }
    // Its signals blocked: they go to the threads whose waits they must cut short.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    pthread_t thread;
    const int error = pthread_create(&thread, nullptr, Watchdog, nullptr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (error != 0) {
        cannot(error);
        sem_destroy(&watchdogWake);
        return;
    }
    pthread_detach(thread);
    watchdogRuns = true;
}

// A box's process, just forked: it dies with the game, and one forked after
// the game was asked to end never shows. 255: a box run by an outside
// program (zenity) takes any status under 128 for the player's answer.
void InNewProcess() {
    if (!boxOpen) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (ending || getppid() != gamePid) _exit(255);
}

}  // namespace

void KeepStandardStreams() {
    // In order, so each open takes the number just found closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0) continue;
        if (null != fd) {
            dup2(null, fd);
            close(null);
        } else {
            fcntl(fd, F_SETFD, 0);  // a standard stream stays open across exec
        }
    }
    signal(SIGPIPE, SIG_IGN);
}

void EndOnSignals() {
    gamePid = getpid();
    std::snprintf(childrenPath, sizeof childrenPath, "/proc/%ld/task/%ld/children",
                  static_cast<long>(gamePid), static_cast<long>(gamePid));
    if (!forkWatched) {
        const int error = pthread_atfork(nullptr, nullptr, InNewProcess);
        if (error != 0)
            TellPlayer(std::string("cannot watch the message boxes' processes (") +
                       std::strerror(error) + "): a box may outlive the game");
        forkWatched = true;
    }
    StartWatchdog();

    struct sigaction action = {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int s : endingSignals) sigaddset(&action.sa_mask, s);
    // No SA_RESTART: a read that blocks returns, so its caller can look at EndingSignal.
    action.sa_flags = 0;
    for (int s : endingSignals) {
        struct sigaction old = {};
        // One the caller ignores stays ignored (nohup, a background job's SIGINT).
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        if (sigaction(s, &action, nullptr) != 0)
            TellPlayer(std::string("cannot take ") + strsignal(s) + " (" + std::strerror(errno) +
                       "): it ends the game at once, without the end text");
    }
    // The game's first program holds them back until now (front.c): one that
    // came meanwhile is taken here.
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : endingSignals) sigaddset(&ending, s);
    pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

int EndingSignal() {
    return ending;
}

std::string BoxWords(const std::string& caption, const std::string& text) {
    return caption + "\n" + text + "\n";
}

void SetEndWords(EndWordsMaker words) {
    if (words) endSaid.store(unsaid);
    endWords.store(words);
}

void SayBoxWords(const std::string& caption, const std::string& text) {
    const std::string words = BoxWords(caption, text);
    // The end box's words are the end words: said once, whichever way the game ends.
    const EndWordsMaker end = endWords.load();
    if (end && end() == words) {
        SayEndWordsOnce(words);
        return;
    }
    SayBounded(words.data(), words.size());
}

void EndWithWords(int status) {
    if (const EndWordsMaker words = endWords.load()) SayEndWordsOnce(words());
    _exit(status);
}

void MarkBoxOnScreen(bool open) {
    boxOpen = open ? 1 : 0;
}

void ResetProcessState() {
    ending = 0;
    boxOpen = 0;
    endSaid.store(unsaid);
}
