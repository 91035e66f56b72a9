/*
 * Decodes image bytes with stb_image, whose implementation is compiled in here, and converts the
 * RGBA bytes into premultiplied 0xAARRGGBB pixels. The output image is touched only after decoding
 * succeeded.
 */
#include "kit/render/ImageDecoder.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

bool DecodeImage(const unsigned char* bytes, std::size_t size, DWORD mask, CImageData& image) {
    if (bytes == nullptr || size == 0 || size > INT_MAX) return false;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (rgba == nullptr) return false;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const DWORD maskRgb = mask & 0x00FFFFFF;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        const DWORD rgb = (DWORD{p[0]} << 16) | (DWORD{p[1]} << 8) | p[2];
        // The mask is compared before premultiplying, while colours are still as decoded. Its top
        // byte is left out of the comparison but counts for mask != 0, so 0xFF000000 masks black.
        const DWORD a = (mask != 0 && rgb == maskRgb) ? 0 : p[3];
        // Adding 127 rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 = 100.
        const auto premultiply = [a](DWORD channel) { return (channel * a + 127) / 255; };
        image.pixels[i] =
            (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
    stbi_image_free(rgba);
    return true;
}
