// libFuzzer target: the texture reader must survive any bytes.
#include <cstdint>
#include <cstdlib>

#include "services/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BitmapInfoHeader info;
    std::string why;
    auto pixels = ReadBitmap(data, size, info, &why);
    if (pixels) {
        // Touch the whole buffer: a short one would show up here.
        unsigned sum = 0;
        for (std::size_t i = 0; i < bitmapBufferSize; ++i) sum += pixels[i];
        if (sum == 0xFFFFFFFFu) std::abort();
    } else if (why.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
