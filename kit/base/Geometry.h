#pragma once
// The rectangle, size and point of the kit's geometry: Windows' own types in
// the product; a native build (the layout maths and its tests) gets
// look-alikes with the same members, so that code compiles unchanged.
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>

using LONG = std::int32_t;
struct RECT {
    LONG left, top, right, bottom;
};
struct SIZE {
    LONG cx, cy;
};
struct POINT {
    LONG x, y;
};
#endif
