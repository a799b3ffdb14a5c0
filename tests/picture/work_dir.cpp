/*
 * Switches the whole process into a fresh temporary directory and back, and turns a colour
 * function into a bitmap file.
 */
#include "work_dir.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/bitmap_file.h"

namespace picture {

ScopedWorkDir::ScopedWorkDir() {
    std::error_code ec;
    previous = std::filesystem::current_path(ec).string();
    if (ec) return;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "gravemoor-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (ec || !mkdtemp(pattern.data())) return;
    // Set before entering, so the destructor removes the directory even if the change fails.
    dir = pattern;
    std::filesystem::current_path(dir, ec);
    entered = !ec;
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ec;
    // Leave first, or the process would stand in a deleted directory.
    if (entered) std::filesystem::current_path(previous, ec);
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

bool WriteBitmap(const std::string& path, int width, int height,
                 const std::function<Rgb(int x, int y)>& colour) {
    auto bytes = testfiles::BitmapBytes(width, height, [&](int x, int y) {
        const Rgb c = colour(x, y);
        // Channels outside 0..255 wrap: 256 becomes 0.
        return testfiles::RgbBytes{static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                   static_cast<unsigned char>(c.b)};
    });
    return testfiles::WriteBytes(path, bytes);
}

}  // namespace picture
