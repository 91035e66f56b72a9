#pragma once
// A block of 32-bit premultiplied pixels (B, G, R, A in memory, top row first)
// that the kit paints into, with the rectangle painting may touch.
#include <windows.h>

struct CRenderTarget {
    HDC hdc = nullptr;        // a memory DC holding the pixels as its bitmap
    DWORD* bits = nullptr;    // width * height pixels, 0xAARRGGBB premultiplied
    int width = 0;
    int height = 0;
    RECT clip{};

    // The same pixels with the clip narrowed to `rc`.
    CRenderTarget ClippedTo(const RECT& rc) const {
        CRenderTarget narrowed = *this;
        if (!IntersectRect(&narrowed.clip, &clip, &rc)) narrowed.clip = RECT{};
        return narrowed;
    }
    bool IsClipEmpty() const { return clip.right <= clip.left || clip.bottom <= clip.top; }
};
