// The process the game runs in (a Win32 program is started with its standard
// handles in order and is not ended by signals). POSIX; no window system.
#pragma once

#include <string>

// Opens any of descriptors 0 to 2 that is closed on /dev/null, so that no file
// opened later takes its number, and ignores SIGPIPE, so that a write to a
// closed pipe fails instead of ending the game. First thing in main.
void KeepStandardStreams();
// From then on SIGTERM, SIGINT and SIGHUP (unless ignored) ask the program to
// end: the next peek yields WM_QUIT with 128 + the signal's number, a box on
// screen is taken down, later boxes go to standard error, and a read that
// blocks returns early. Should the program not end within two seconds (a
// driver that never returns, a box shown in the game's own process, standard
// error blocked), a watchdog says the game's end words (SetEndWords) on
// standard error and ends it with that status itself. The three are let
// through here, should they have been held back until now; one that came
// meanwhile counts at once. What cannot be set up is said on standard error.
void EndOnSignals();
// What the game says at its end, made on demand and from another thread
// (the watchdog's): the end box's caption and words. Null once said.
using EndWordsMaker = std::string (*)();
void SetEndWords(EndWordsMaker words);
// A box's words as standard error gets them when no box can show them: the
// caption, then the text, each on a line.
std::string BoxWords(const std::string& caption, const std::string& text);
// Says a box's words (BoxWords) on standard error, for a box that cannot show
// them, holding the caller half a second at most: what a pipe nobody reads,
// a terminal stopped by Ctrl+S or a slow reader does not take by then is
// lost. Should they be the end words (SetEndWords), they are said once,
// whether here, by the watchdog or by EndWithWords.
void SayBoxWords(const std::string& caption, const std::string& text);
// The first signal that asked the program to end, or 0.
int EndingSignal();
// Says the end words (SetEndWords), if not said yet, on standard error as
// SayBoxWords does, and ends the process with that status at once: for a game
// that can go no further (the watchdog's end, a display gone). Safe from any
// thread.
[[noreturn]] void EndWithWords(int status);

// Marks a message box as on screen (or being put there) or gone, so that a
// signal asking the program to end can take it down.
void MarkBoxOnScreen(bool open);
// Puts back what a run changes (an ending signal that came, a box marked, the
// end words said), for ResetPlatformState.
void ResetProcessState();
