/* spawn_signal MS SIGNAL COMMAND [ARG]...: starts COMMAND, sends it SIGNAL (a number)
 * MS milliseconds after it was spawned, waits for it, and says how it ended on standard
 * output: "exit STATUS", or "signal NUMBER" for a death by a signal, which a shell
 * would report as 128 + NUMBER as well. posix_spawn returns once the new program runs
 * (exec done), so the time counts from the program's first moment. Status 2 if
 * COMMAND cannot be started.
 */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: spawn_signal MS SIGNAL COMMAND [ARG]...\n");
        return 2;
    }
    const double ms = atof(argv[1]);
    const int signal = atoi(argv[2]);
    pid_t child;
    const int error = posix_spawn(&child, argv[3], NULL, NULL, argv + 3, environ);
    if (error != 0) {
        fprintf(stderr, "spawn_signal: %s: %s\n", argv[3], strerror(error));
        return 2;
    }
    struct timespec start, until;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long ns = start.tv_nsec + (long long)(ms * 1e6);
    until.tv_sec = start.tv_sec + (time_t)(ns / 1000000000LL);
    until.tv_nsec = (long)(ns % 1000000000LL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) != 0) {
    }
    kill(child, signal);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 2;
    if (WIFSIGNALED(status))
        printf("signal %d\n", WTERMSIG(status));
    else
        printf("exit %d\n", WEXITSTATUS(status));
    return 0;
}
