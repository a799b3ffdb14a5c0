/*
 * Compresses RGBA pixels to a PNG in memory through libpng's simplified API, with an empty result
 * as the sign of failure.
 */
#include "png.h"

#include <png.h>

#include <cstdio>

namespace assetgen {

Bytes EncodePng(int width, int height, const Bytes& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    Bytes out;
    // libpng gets only a pointer, so the length is checked here: 16 x 16 needs exactly 1024 bytes.
    if (rgba.size() == PNG_IMAGE_SIZE(image)) {
        // The first call measures, the second writes.
        png_alloc_size_t size = 0;
        if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
            out.resize(size);
            const bool written =
                png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
            // A failed write empties the buffer, which also triggers the report below.
            out.resize(written ? size : 0);
        }
    }
    if (out.empty())
        std::fprintf(stderr, "gravemoor-assets: cannot encode a %d x %d PNG: %s\n", width, height,
                     image.message[0] ? image.message : "the pixels do not fill it");
    png_image_free(&image);
    return out;
}

}  // namespace assetgen
