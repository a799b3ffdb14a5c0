/* The signals that end the game, held back from a program's first line: the
 * game's first program (front.c) and the installed launcher both hold them and
 * then become the game, which takes one that came meanwhile (EndOnSignals). */
#pragma once

#include <signal.h>
#include <stddef.h>

static inline void HoldEndingSignals(void) {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, NULL);
}
