#include "work_dir.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace picture {

ScopedWorkDir::ScopedWorkDir() {
    std::error_code ec;
    previous = std::filesystem::current_path(ec).string();
    if (ec) return;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "gravemoor-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return;
    dir = pattern;
    std::filesystem::current_path(dir, ec);
    entered = !ec;
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ec;
    if (entered) std::filesystem::current_path(previous, ec);
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

namespace {

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xff);
}

}  // namespace

bool WriteBitmap(const std::string& path, int width, int height,
                 const std::function<Rgb(int x, int y)>& colour) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + pixelBytes);  // file size
    Put32(out, 0);                     // reserved
    Put32(out, 14 + 40);               // pixel offset
    Put32(out, 40);                    // info header size
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            out.push_back(static_cast<unsigned char>(c.b));  // stored blue, green, red
            out.push_back(static_cast<unsigned char>(c.g));
            out.push_back(static_cast<unsigned char>(c.r));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace picture
