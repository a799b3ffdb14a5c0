#include "tools/replay/script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "shell/services/input.h"
#include "shell/wndproc.h"

namespace {

const struct {
    const char* name;
    unsigned code;
} keyNames[] = {{"space", VK_SPACE}, {"left", VK_LEFT}, {"up", VK_UP}, {"right", VK_RIGHT},
                {"down", VK_DOWN},   {"F", VK_F},       {"G", VK_G},   {"F1", VK_F1}};

bool ParseInteger(const std::string& word, long low, long high, long& value) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace

bool IsBlankOrComment(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

bool ParseInstruction(const std::string& line, Instruction& out, std::string& error) {
    std::istringstream words(line);
    std::string frames, x, right, key;
    words >> frames >> x >> right;
    long value = 0;
    if (!ParseInteger(frames, 1, LONG_MAX, value)) {
        error = "frames must be a positive integer";
        return false;
    }
    out.frames = value;
    if (!ParseInteger(x, INT_MIN, INT_MAX, value)) {
        error = "mouseX must be an integer";
        return false;
    }
    out.mouseX = static_cast<int>(value);
    if (right != "0" && right != "1") {
        error = "right must be 0 or 1";
        return false;
    }
    out.right = right == "1";
    out.keys.clear();
    while (words >> key) {
        unsigned code = 0;
        for (const auto& k : keyNames)
            if (key == k.name) code = k.code;
        if (!code) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        out.keys.insert(code);
    }
    return true;
}

void ScriptInput::apply(const Instruction& in, WindowHandle window) {
    for (unsigned key : held)
        if (!in.keys.count(key)) WndProc(window, WM_KEYUP, key, 0);
    for (unsigned key : in.keys) KeyState[key] = 1;
    held = in.keys;
    mouseX = in.mouseX;
    rightButtonDown = in.right;
}
