// Replay scripts: one instruction a line, `<frames> <mouseX> <right> [key ...]`,
// holding the mouse x, the right button and the listed keys for that many
// frames. The replay tool plays them; tests play the same scripts.
#pragma once

#include <set>
#include <string>

#include "platform/platform.h"

struct Instruction {
    long frames = 0;
    int mouseX = 0;
    bool right = false;
    std::set<unsigned> keys;  // virtual-key codes
};

// Whether the line holds no instruction: blank, or a comment starting with '#'.
bool IsBlankOrComment(const std::string& line);
// False, with the reason, for a line that is not an instruction.
bool ParseInstruction(const std::string& line, Instruction& out, std::string& error);

// Puts an instruction's input in place as the window procedure would have
// recorded it: a key held before and not now gets its key-up first.
class ScriptInput {
    std::set<unsigned> held;  // the keys of the instruction before

  public:
    void apply(const Instruction& in, WindowHandle window);
};
