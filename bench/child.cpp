/*
 * Spawns a program with its standard output tied to a pipe, gathers the output until end of file,
 * then reaps the process. Success means only that it was started and waited for; callers judge the
 * exit status themselves. There is no time limit.
 */
#include "child.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "summary.h"

extern char** environ;

namespace {

// The pointers lead into the strings passed in, which must outlive the result and stay unchanged.
// The null marks the end of the array for the spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(&s[0]);
    out.push_back(nullptr);
    return out;
}

}  // namespace

bool RunChild(const std::vector<std::string>& argv, const std::vector<std::string>* environment,
              ChildRun& run, std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe";
        return false;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment ? *environment : std::vector<std::string>();
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // If the pipe's write end already is descriptor 1, closing it would take away the child's
    // output.
    if (out[1] != STDOUT_FILENO) posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    run.started = Seconds(CLOCK_MONOTONIC);
    const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(),
                                     environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop would never see end of file.
    close(out[1]);
    run.output.clear();
    char buffer[256];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (spawned != 0) {
        error = "cannot start " + argv[0];
        return false;
    }
    // Waiting before the pipe is drained could hang both sides once the child fills it.
    if (waitpid(pid, &run.status, 0) != pid) {
        error = "cannot wait for " + argv[0];
        return false;
    }
    return true;
}
