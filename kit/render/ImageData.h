#pragma once
// A decoded image: premultiplied 0xAARRGGBB pixels, top row first.
#include <windows.h>

#include <vector>

struct CImageData {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
};
