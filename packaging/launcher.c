/* gravemoor: the launcher on the PATH. The game reads its textures and sounds from its
 * working directory, so this enters the game's data folder and becomes the game program.
 *
 * Both folders are written into this file when the game is installed (InstallConfigured.cmake
 * finds the text below in the installed copy and overwrites it), so nothing from the
 * environment or the command line chooses where it goes or what it runs. It is a program
 * and not a shell script because a shell reads start-up files the environment names, and
 * says "getcwd() failed" before its first line runs when started in a folder that has been
 * deleted.
 *
 * The game takes a few milliseconds to load its libraries before it can take SIGTERM,
 * SIGINT or SIGHUP itself; they are held back from the first moment here, so that one
 * coming meanwhile ends the game as one coming later does (the build's own first
 * program, shell/front.c, does the same).
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/hold_signals.h"

/* As built: the text the install looks for. Installed: the tag line, the data folder and the
 * program, each ended by a newline (an install prefix never holds one). Volatile, so that the
 * compiler reads the installed bytes rather than the text it was given. */
#define GRAVEMOOR_UNSET "gravemoor launcher: no folders until it is installed\n"
#define GRAVEMOOR_TAG "gravemoor launcher folders\n"
enum { folderTextSize = 2 * 4096 + 64 };
__attribute__((used)) static volatile const char folderText[folderTextSize] = GRAVEMOOR_UNSET;

/* Copies the installed folders out of folderText; 0 when it holds none. */
static int ReadFolders(char* text, char** dataDir, char** program) {
    for (size_t i = 0; i < folderTextSize; ++i) text[i] = folderText[i];
    text[folderTextSize - 1] = '\0';
    if (strncmp(text, GRAVEMOOR_TAG, strlen(GRAVEMOOR_TAG)) != 0) return 0;
    *dataDir = text + strlen(GRAVEMOOR_TAG);
    char* end = strchr(*dataDir, '\n');
    if (!end) return 0;
    *end = '\0';
    *program = end + 1;
    end = strchr(*program, '\n');
    if (!end) return 0;
    *end = '\0';
    return **dataDir == '/' && **program == '/';
}

int main(int argc, char** argv) {
    HoldEndingSignals();
    static char text[folderTextSize];
    char* dataDir = NULL;
    char* program = NULL;
    if (!ReadFolders(text, &dataDir, &program)) {
        fputs(
            "gravemoor: this launcher names no installed game: install it with cmake --install.\n",
            stderr);
        return 1;
    }
    struct stat info;
    if (stat(dataDir, &info) != 0 || !S_ISDIR(info.st_mode)) {
        fprintf(stderr, "gravemoor: the data folder %s is missing; reinstall the game.\n", dataDir);
        return 1;
    }
    if (access(program, X_OK) != 0) {
        fprintf(stderr, "gravemoor: the game program %s is missing; reinstall the game.\n",
                program);
        return 1;
    }
    if (chdir(dataDir) != 0) {
        fprintf(stderr, "gravemoor: cannot enter the data folder %s: %s.\n", dataDir,
                strerror(errno));
        return 1;
    }
    /* The game takes over this process: signals reach it, and its exit status is ours. */
    char* alone[] = {program, NULL};
    if (argc > 0) argv[0] = program;
    execv(program, argc > 0 ? argv : alone);
    fprintf(stderr, "gravemoor: cannot start the game program %s: %s.\n", program, strerror(errno));
    return 1;
}
