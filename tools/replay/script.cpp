/*
 * Turns lines of script text into held input, runs the frames, and formats the game's state after
 * a frame as trace text. PlayScript drives it: a line is parsed, its input is put in place, then
 * the caller's callback runs each frame. Input and results pass through the game's global state,
 * so one process plays one game at a time. The set of held keys carries over from line to line,
 * which is how a key's release is noticed.
 */
#include "tools/replay/script.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "gameplay/doors.h"
#include "gameplay/motion.h"
#include "gameplay/shot.h"
#include "objects/ball.h"
#include "objects/camera.h"
#include "services/input.h"
#include "shell/wndproc.h"

namespace {

// Names match exactly, case included, so "f" is unknown. No code here may be 0, which
// ParseInstruction takes for no match.
const struct {
    const char* name;
    unsigned code;
} keyNames[] = {{"space", VK_SPACE}, {"left", VK_LEFT}, {"up", VK_UP}, {"right", VK_RIGHT},
                {"down", VK_DOWN},   {"F", VK_F},       {"G", VK_G},   {"F1", VK_F1}};

enum class Number { ok, notOne, outOfRange };

// The whole word as a decimal number: a NUL or anything else after the digits
// makes it no number.
Number ParseInteger(const std::string& word, long low, long high, long& value) {
    if (word.empty()) return Number::notOne;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || end != word.c_str() + word.size()) return Number::notOne;
    // On overflow strtol returns LONG_MAX or LONG_MIN, and LONG_MAX is within the range for
    // frames, so the bounds alone would let it through.
    if (errno == ERANGE || v < low || v > high) return Number::outOfRange;
    value = v;
    return Number::ok;
}

// The reason a field is refused, or empty.
std::string Refused(const char* field, Number number, const char* what, long low, long high) {
    if (number == Number::ok) return "";
    if (number == Number::notOne) return std::string(field) + " must be " + what;
    return std::string(field) + " must be " + what + " from " + std::to_string(low) + " to " +
           std::to_string(high);
}

// A refused word as an error quotes it: its first bytes only (a line may be
// as long as a file), those that would not print as themselves escaped.
std::string Quoted(const std::string& word) {
    constexpr std::size_t most = 32;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < word.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            // Room for a backslash, x, two hex digits and the NUL; the unsigned byte keeps it to
            // two digits, as 0xff gives \xff.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            quoted += escaped;
        }
    }
    quoted += "\"";
    if (word.size() > most)
        quoted += " (its first " + std::to_string(most) + " of " + std::to_string(word.size()) +
                  " bytes)";
    return quoted;
}

}  // namespace

bool SkippedLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

bool ParseInstruction(const std::string& line, Instruction& out, std::string& error) {
    // A missing field leaves its word empty, and the checks below refuse it like any other bad
    // word.
    std::istringstream words(line);
    std::string frames, x, right, key;
    words >> frames >> x >> right;
    long value = 0;
    error = Refused("frames", ParseInteger(frames, 1, LONG_MAX, value), "a positive integer", 1,
                    LONG_MAX);
    if (!error.empty()) return false;
    out.frames = value;
    error =
        Refused("mouseX", ParseInteger(x, INT_MIN, INT_MAX, value), "an integer", INT_MIN, INT_MAX);
    if (!error.empty()) return false;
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
            error = "unknown key " + Quoted(key);
            return false;
        }
        out.keys.insert(code);
    }
    return true;
}

void HoldInput(WindowHandle window, const Instruction& in, std::set<unsigned>& held) {
    // Releases come first, and only for keys that were dropped: from {space, left} to {left}, only
    // space gets a WM_KEYUP.
    for (unsigned key : held)
        if (!in.keys.count(key)) WndProc(window, WM_KEYUP, key, 0);
    for (unsigned key : in.keys) KeyState[key] = 1;
    held = in.keys;
    mouseX = in.mouseX;
    rightButtonDown = in.right;
}

std::string FrameLine(long n, const std::vector<std::string>& events) {
    const Point p = ball.getPosition();
    const Vector v = ball.getVelocity();
    char text[512];
    std::snprintf(
        text, sizeof text,
        "%ld ball %.9g %.9g %.9g vel %.9g %.9g %.9g power %.9g club %.17g cam %.17g eye %.9g %.9g "
        "%.9g strokes %d moving %d over %d won %d events ",
        n, p[0], p[1], p[2], v[0], v[1], v[2], power, clubAngle, cameraAngle, camera.eyeX(),
        camera.eyeY(), camera.eyeZ(), strokeCount, ballMoving ? 1 : 0, gameOver ? 1 : 0,
        gameWon ? 1 : 0);
    // Events are added outside the fixed buffer, so their length is not bound by its size.
    std::string line = text;
    if (events.empty()) line += "-";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i) line += ',';
        line += events[i];
    }
    return line + "\n";
}

std::string EndLine() {
    // A game that ended without a win also says "quit".
    return std::string("end ") + (gameWon ? "won" : "quit") + " strokes " +
           std::to_string(strokeCount) + "\n";
}

Played PlayScript(std::istream& script, WindowHandle window,
                  const std::function<bool(long frame)>& frame, std::string& error,
                  const std::function<bool()>& goOn) {
    std::set<unsigned> held;
    std::string line;
    Instruction in;
    // lineNumber counts skipped lines too, so errors match the script. played runs on across
    // lines: lines of 3 and 2 frames give 1 to 3, then 4 and 5.
    long lineNumber = 0, played = 0;
    while (!gameOver && goOn() && std::getline(script, line)) {
        ++lineNumber;
        if (SkippedLine(line)) continue;
        std::string why;
        if (!ParseInstruction(line, in, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return Played::badLine;
        }
        HoldInput(window, in, held);
        // A frame can end the game, and the rest of the line's frames are then dropped.
        for (long i = 0; i < in.frames && !gameOver; ++i)
            if (!goOn() || !frame(++played)) return Played::stopped;
    }
    // A read cut short by a stop looks like the script's end, so goOn is asked once more; a
    // finished game counts as out either way.
    return gameOver || goOn() ? Played::out : Played::stopped;
}
