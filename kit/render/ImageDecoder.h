#pragma once
#include <cstddef>

#include "kit/render/ImageData.h"

// Decodes a PNG (or another format stb_image reads) into premultiplied
// pixels; pixels whose red, green and blue equal the mask's become
// transparent (a mask of 0 masks nothing). False when it cannot be decoded.
bool DecodeImage(const unsigned char* bytes, std::size_t size, DWORD mask, CImageData& image);
