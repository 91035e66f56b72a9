#pragma once
// A 32-bit premultiplied DIB section selected into its own memory DC: what
// the kit paints into, and what a layered window is updated from.
#include <windows.h>

#include "kit/base/ScopedHandle.h"
#include "kit/render/RenderTarget.h"

class CRenderBitmap {
public:
    CRenderBitmap() = default;
    ~CRenderBitmap();
    CRenderBitmap(const CRenderBitmap&) = delete;
    CRenderBitmap& operator=(const CRenderBitmap&) = delete;

    // A new bitmap of that size, all transparent; false when it cannot be made.
    bool Create(int width, int height);
    HDC GetDC() const { return dc_.Get(); }
    HBITMAP GetBitmap() const { return bitmap_.Get(); }
    int GetWidth() const { return target_.width; }
    int GetHeight() const { return target_.height; }
    // The whole bitmap as a render target.
    const CRenderTarget& GetTarget() const { return target_; }
    // The premultiplied 0xAARRGGBB pixel, 0 outside the bitmap.
    DWORD GetPixel(int x, int y) const;

    // The pixels of the 32-bit DIB section (either row order) selected into the DC.
    static bool TargetFromDc(HDC dc, CRenderTarget& target);
    // Sets the target's clip rectangle to transparent.
    static void Clear(const CRenderTarget& target);

private:
    void Release();

    CScopedMemoryDc dc_;
    CScopedGdiObject<HBITMAP> bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    CRenderTarget target_;
};
