// The replay scripts and golden traces in tests/replay, for the tests that play
// them in their own process.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A file's whole text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path ReplayFolder() {
    return std::filesystem::path(GRAVEMOOR_SOURCE_DIR) / "tests/replay";
}

// Every file there with that extension, in name order.
inline std::vector<std::filesystem::path> ReplayFiles(const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayFolder()))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every script there (each beside its golden .trace), in name order.
inline std::vector<std::filesystem::path> ReplayScripts() {
    return ReplayFiles(".script");
}
