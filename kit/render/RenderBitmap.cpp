/*
 * Owns a 32-bit DIB section with its memory DC and describes the pixels as a CRenderTarget, so
 * that GDI and direct pixel access work on the same bits. Create builds and clears them;
 * TargetFromDc makes the same kind of description for a section already selected into a given DC.
 * Strides count pixels, not bytes.
 */
#include "kit/render/RenderBitmap.h"

CRenderBitmap::~CRenderBitmap() {
    Release();
}

void CRenderBitmap::Release() {
    // The bitmap leaves the DC before either goes.
    if (dc_ && oldBitmap_ != nullptr) SelectObject(dc_.Get(), oldBitmap_);
    oldBitmap_ = nullptr;
    dc_.Reset();
    bitmap_.Reset();
    target_ = CRenderTarget();
}

bool CRenderBitmap::Create(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    dc_.Reset(CreateCompatibleDC(nullptr));
    if (!bitmap_ || !dc_ || bits == nullptr) {
        Release();
        return false;
    }
    // Kept so that Release can put it back; a bitmap still selected into a DC cannot be deleted.
    oldBitmap_ = SelectObject(dc_.Get(), bitmap_.Get());
    target_.hdc = dc_.Get();
    target_.bits = static_cast<DWORD*>(bits);
    target_.stride = width;
    target_.width = width;
    target_.height = height;
    target_.clip = RECT{0, 0, width, height};
    Clear(target_);
    return true;
}

DWORD CRenderBitmap::GetPixel(int x, int y) const {
    if (target_.bits == nullptr || x < 0 || y < 0 || x >= target_.width || y >= target_.height)
        return 0;
    return target_.At(x, y);
}

bool CRenderBitmap::TargetFromDc(HDC dc, CRenderTarget& target) {
    DIBSECTION dib{};
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObjectW fills a whole DIBSECTION only for a DIB section; other bitmaps return a smaller
    // size and are refused.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib)) return false;
    if (dib.dsBm.bmBits == nullptr || dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmWidth <= 0 ||
        dib.dsBm.bmHeight <= 0)
        return false;
    // The section does not tell its row order: mark the top-left pixel through
    // GDI (in device units, unclipped) and see which end of the memory changes.
    DWORD* first = static_cast<DWORD*>(dib.dsBm.bmBits);
    DWORD* last = first + static_cast<std::ptrdiff_t>(dib.dsBm.bmHeight - 1) * dib.dsBm.bmWidth;
    // Both pixels are cleared before the probe, so that old contents equal to the mark cannot
    // mislead it, and are put back afterwards.
    const DWORD savedFirst = *first, savedLast = *last;
    *first = 0;
    *last = 0;
    const int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetPixelV(dc, 0, 0, RGB(1, 2, 3));
    // GDI may batch drawing; the mark has to be in memory before it is read.
    GdiFlush();
    RestoreDC(dc, saved);
    const bool topDown = (*first & 0x00FFFFFF) == 0x00010203;
    const bool bottomUp = !topDown && (*last & 0x00FFFFFF) == 0x00010203;
    *first = savedFirst;
    *last = savedLast;
    if (!topDown && !bottomUp) return false;
    target.hdc = dc;
    // A bottom-up section has its top row last in memory, so rows step backwards: with 100 by 50
    // pixels, bits is first + 4900 and the stride -100.
    target.bits = topDown ? first : last;
    target.stride = topDown ? dib.dsBm.bmWidth : -dib.dsBm.bmWidth;
    target.width = dib.dsBm.bmWidth;
    target.height = dib.dsBm.bmHeight;
    target.clip = RECT{0, 0, target.width, target.height};
    return true;
}

void CRenderBitmap::Clear(const CRenderTarget& target) {
    for (LONG y = target.clip.top; y < target.clip.bottom; ++y)
        for (LONG x = target.clip.left; x < target.clip.right; ++x) target.At(x, y) = 0;
}
