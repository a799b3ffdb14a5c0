// The process the game runs in (a Win32 program is started with its standard
// handles in order and is not ended by signals). POSIX; no window system.
#pragma once

// Opens any of descriptors 0 to 2 that is closed on /dev/null, so that no file
// opened later takes its number, and ignores SIGPIPE, so that a write to a
// closed pipe fails instead of ending the game. First thing in main.
void keepStandardStreams();
// From then on SIGTERM, SIGINT and SIGHUP (unless ignored) ask the program to
// end: the next peek yields WM_QUIT with 128 + the signal's number, a box on
// screen is taken down, later boxes go to standard error, and a read that
// blocks returns early. A handler that cannot be installed is said on
// standard error.
void endOnSignals();
// The first signal that asked the program to end, or 0.
int endingSignal();
