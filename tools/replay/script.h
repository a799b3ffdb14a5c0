// A replay script and the trace of its frames: what gravemoor-replay reads and
// prints, shared with the tests that replay the goldens in their own process.
//
// Script lines are `<frames> <mouseX> <right 0|1> [key ...]`, keys among
// space left up right down F G F1; blank lines and lines starting with '#'
// are skipped.
#pragma once

#include <functional>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

// One script line: hold mouseX, the right button and the keys for that many frames.
struct Instruction {
    long frames = 0;
    int mouseX = 0;
    bool right = false;
    std::set<unsigned> keys;  // virtual-key codes
};

// True for a line with nothing to play: blank, or a comment.
bool SkippedLine(const std::string& line);
// False, with the reason, for a line that is not an instruction.
bool ParseInstruction(const std::string& line, Instruction& out, std::string& error);
// Records the instruction's input as the window procedure of `window` would
// have: a key in `held` and not in the instruction is let go through it (so
// letting go of F1 allows help again), the instruction's keys are down, and
// the mouse x and the right button are set. `held` becomes the instruction's keys.
void HoldInput(WindowHandle window, const Instruction& in, std::set<unsigned>& held);
// What frame n left behind, then its events ("-" for none), as one line with its newline.
std::string FrameLine(long n, const std::vector<std::string>& events);
// The last line of a game that ended or ran out of script.
std::string EndLine();

// Plays a script on `window`'s input, line after line, until the game is over or
// the script ends: each line's input is held (HoldInput), then frame(n) is called
// for each of its frames, numbered from 1, and runs it. goOn() is asked before each
// line and each frame. Stopped: frame or goOn said no. A line that is not an
// instruction stops it too, with "line N: why" in error.
enum class Played { out, stopped, badLine };
Played PlayScript(
    std::istream& script, WindowHandle window, const std::function<bool(long frame)>& frame,
    std::string& error, const std::function<bool()>& goOn = [] { return true; });
