#pragma once
// A block of 32-bit premultiplied pixels (B, G, R, A in memory) that the kit
// paints into, with the rectangle painting may touch.
#include <windows.h>

#include <cstddef>

struct CRenderTarget {
    HDC hdc = nullptr;      // a memory DC holding the pixels as its bitmap
    DWORD* bits = nullptr;  // the top row of 0xAARRGGBB premultiplied pixels
    int stride = 0;         // pixels from one row to the next (negative: bottom-up)
    int width = 0;
    int height = 0;
    RECT clip{};

    // The same pixels with the clip narrowed to `rc`.
    CRenderTarget ClippedTo(const RECT& rc) const {
        CRenderTarget narrowed = *this;
        if (!IntersectRect(&narrowed.clip, &clip, &rc)) narrowed.clip = RECT{};
        return narrowed;
    }
    DWORD& At(LONG x, LONG y) const { return bits[static_cast<std::ptrdiff_t>(y) * stride + x]; }
    bool IsClipEmpty() const { return clip.right <= clip.left || clip.bottom <= clip.top; }
};
