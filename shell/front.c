/* gravemoor: the game's first program, beside its data files. The game itself
 * (../libexec/gravemoor) loads some seventy libraries before any code of its own
 * runs, which takes ten milliseconds and more, and SIGTERM, SIGINT or SIGHUP coming
 * meanwhile would end it by the signal's default action: no end text, and not the
 * status a shell expects of it. This program is linked statically and starts in a
 * fraction of a millisecond: it holds the three back and becomes the game, which
 * takes one that came as soon as it can (EndOnSignals). Installed, the launcher
 * does the same.
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "shell/hold_signals.h"

static const char gameBelow[] = "/libexec/gravemoor";

/* The folder above this program's own, the real file's (symbolic links followed). */
static int TopFolder(char* path, size_t size) {
    ssize_t n = readlink("/proc/self/exe", path, size - sizeof gameBelow);
    if (n <= 0 || (size_t)n >= size - sizeof gameBelow) return 0;
    path[n] = '\0';
    for (int up = 0; up < 2; ++up) {
        char* slash = strrchr(path, '/');
        if (!slash) return 0;
        *slash = '\0';
    }
    return 1;
}

int main(int argc, char** argv) {
    HoldEndingSignals();

    char game[PATH_MAX];
    if (!TopFolder(game, sizeof game)) {
        fprintf(stderr, "gravemoor: cannot find the game program: /proc/self/exe: %s\n",
                strerror(errno ? errno : ENAMETOOLONG));
        return 1;
    }
    strcat(game, gameBelow);
    char* alone[] = {game, NULL};
    execv(game, argc > 0 ? argv : alone);
    fprintf(stderr, "gravemoor: cannot start the game program %s: %s\n", game, strerror(errno));
    return 1;
}
