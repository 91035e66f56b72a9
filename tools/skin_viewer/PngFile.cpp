/*
 * Writes a part of a bitmap as a PNG file. The pixels are unpacked into rows, compressed by zlib
 * and wrapped in chunks, all in memory; the file is opened last, so a failed compression leaves
 * the path untouched. Pixel colours are taken as premultiplied by alpha, and Straight undoes that
 * because PNG stores them unmultiplied.
 */
#include "PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PutBigEndian(std::string& out, unsigned long value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum covers type and data; IEND therefore
    // has length 0 but still a checksum.
    PutBigEndian(out, static_cast<unsigned long>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(
        out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

unsigned char Straight(DWORD channel, DWORD alpha) {
    // Half of alpha is added to round to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
    // = 128. A channel must not exceed its alpha, or the result passes 255.
    return static_cast<unsigned char>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
}

}  // namespace

bool WritePng(const CRenderBitmap& bitmap, const RECT& area, const wchar_t* path) {
    RECT rc;
    const RECT whole{0, 0, bitmap.GetWidth(), bitmap.GetHeight()};
    // An area wholly outside the bitmap is refused, so width and height are at least 1 below.
    if (!IntersectRect(&rc, &area, &whole)) return false;
    const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;

    std::vector<unsigned char> rows;
    // Each row is one filter byte and four bytes a pixel: 10 by 2 pixels take 82 bytes.
    rows.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        rows.push_back(0);  // no filter
        for (LONG x = rc.left; x < rc.right; ++x) {
            const DWORD p = bitmap.GetPixel(x, y), a = p >> 24;
            rows.push_back(Straight((p >> 16) & 0xFF, a));
            rows.push_back(Straight((p >> 8) & 0xFF, a));
            rows.push_back(Straight(p & 0xFF, a));
            rows.push_back(static_cast<unsigned char>(a));
        }
    }
    // Starts as the worst-case size; compress2 replaces it with the real one, to which packed is
    // then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, rows.data(),
                  static_cast<uLong>(rows.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<unsigned long>(width));
    PutBigEndian(header, static_cast<unsigned long>(height));
    // The explicit length is needed because the literal holds NULs and would otherwise end after
    // two bytes.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());

    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) return false;
    const bool written = fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return fclose(file) == 0 && written;
}
