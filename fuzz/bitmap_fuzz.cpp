// libFuzzer target: the texture reader must survive any bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/bitmap.h"

namespace {

std::string FixturePath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/gravemoor-fuzz-" + std::to_string(getpid()) + ".bmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FixturePath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    BitmapInfoHeader info;
    auto pixels = ReadBitmapFile(path.c_str(), info);
    if (pixels) {
        // Touch the whole buffer: a short one would show up here.
        unsigned sum = 0;
        for (std::size_t i = 0; i < bitmapBufferSize; ++i) sum += pixels[i];
        if (sum == 0xFFFFFFFFu) std::abort();
    }
    return 0;
}
