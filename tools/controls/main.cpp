// gravemoor-controls: the controls of the help box (F1), one line a line, as the
// box shows them: each control after its tab, each heading between them alone.
//
//   gravemoor-controls        to standard output
//   gravemoor-controls FILE   into FILE
//
// The build keeps them for the man page's CONTROLS section, so the page and the
// game say the same; the install tests compare the rendered page with this.
#include <cstdio>
#include <string>

#include "shell/frame.h"
#include "shell/words.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: gravemoor-controls [FILE]\n");
        return 2;
    }
    // The help text's lines after its "Controls:" heading, without the blanks the text
    // leaves around them.
    std::string out, line;
    bool inControls = false;
    const std::string text = std::string(helpText) + "\n";
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const bool control = !line.empty() && line[0] == '\t';
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_last_not_of(" \t");
        const std::string words =
            first == std::string::npos ? "" : line.substr(first, last - first + 1);
        line.clear();
        if (!inControls) {
            inControls = words == "Controls:";
        } else if (!words.empty()) {
            out += (control ? "\t" : "") + words + "\n";
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "gravemoor-controls: the help text lists no controls\n");
        return 1;
    }
    std::FILE* f = argc == 2 ? std::fopen(argv[1], "w") : stdout;
    if (!f || std::fputs(out.c_str(), f) < 0 || std::fflush(f) != 0 ||
        (argc == 2 && std::fclose(f) != 0)) {
        std::perror(argc == 2 ? argv[1] : "standard output");
        return 1;
    }
    return 0;
}
