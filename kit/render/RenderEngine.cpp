/*
 * Draws colours, images and text into a render target's pixel memory, within its clip rectangle;
 * one DrawColor overload draws to a DC instead. Colours go through GDI+, images through a
 * nine-part stretch, and text through a temporary bitmap whose coverage is tinted. Images and text
 * are blended by Over, which expects premultiplied pixels.
 */
#include "kit/render/RenderEngine.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "kit/render/RenderBitmap.h"

namespace {

// Premultiplied source over destination.
DWORD Over(DWORD source, DWORD destination) {
    // Example: 0x80800000 over 0xFF0000FF has an inverse of 127 and gives 0xFF80007F.
    const DWORD inverse = 255 - (source >> 24);
    if (inverse == 0) return source;
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const DWORD s = (source >> shift) & 0xFF, d = (destination >> shift) & 0xFF;
        // The cap keeps a channel from spilling into the next one when the source is not properly
        // premultiplied.
        result |= std::min<DWORD>(255, s + (d * inverse + 127) / 255) << shift;
    }
    return result;
}

// Nearest-neighbour stretch of one source rectangle onto one destination rectangle.
void Stretch(const CRenderTarget& target, const RECT& dest, const CImageData& image,
             const RECT& source) {
    const LONG dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const LONG sw = source.right - source.left, sh = source.bottom - source.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    RECT area;
    if (!IntersectRect(&area, &dest, &target.clip)) return;
    // The source column of each destination column, worked out once for all rows.
    std::vector<LONG> columns(static_cast<std::size_t>(area.right - area.left));
    // Samples at pixel centres, doubled to stay in integers: 2 source columns over 4 destination
    // columns give 0, 0, 1, 1. The offset stays below sw, and counting from dest.left rather than
    // area.left keeps the picture in place when clipping cuts it.
    for (LONG x = area.left; x < area.right; ++x)
        columns[static_cast<std::size_t>(x - area.left)] =
            source.left + static_cast<LONG>((2LL * (x - dest.left) + 1) * sw / (2LL * dw));
    for (LONG y = area.top; y < area.bottom; ++y) {
        const LONG sy =
            source.top + static_cast<LONG>((2LL * (y - dest.top) + 1) * sh / (2LL * dh));
        const DWORD* row = image.pixels.data() + static_cast<std::size_t>(sy) * image.width;
        DWORD* pixels = &target.At(area.left, y);
        for (const LONG sx : columns) {
            *pixels = Over(row[sx], *pixels);
            ++pixels;
        }
    }
}

void FillWithBrush(Gdiplus::Graphics& graphics, const RECT& rect, DWORD argb) {
    const Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    graphics.FillRectangle(&brush, static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                           static_cast<INT>(rect.right - rect.left),
                           static_cast<INT>(rect.bottom - rect.top));
}

}  // namespace

void CRenderEngine::DrawColor(HDC hdc, const RECT& rect, DWORD argb) {
    Gdiplus::Graphics graphics(hdc);
    FillWithBrush(graphics, rect, argb);
}

void CRenderEngine::DrawColor(const CRenderTarget& target, const RECT& rect, DWORD argb) {
    RECT area;
    if (target.bits == nullptr || !IntersectRect(&area, &rect, &target.clip)) return;
    // Wraps the target's memory without copying; GDI+ takes the stride in bytes, negative for
    // bottom-up rows.
    Gdiplus::Bitmap pixels(target.width, target.height, target.stride * 4, PixelFormat32bppPARGB,
                           reinterpret_cast<BYTE*>(target.bits));
    Gdiplus::Graphics graphics(&pixels);
    FillWithBrush(graphics, area, argb);
}

// Cuts source and destination into three by three parts, so corners keep their size, edges stretch
// along one axis and the middle along both. The source is first cut to the image, which keeps
// Stretch from reading outside the pixels.
void CRenderEngine::DrawImage(const CRenderTarget& target, const RECT& dest,
                              const CImageData& image, const RECT& source, const RECT& corner) {
    RECT src = IsRectEmpty(&source) ? RECT{0, 0, image.width, image.height} : source;
    const RECT bounds{0, 0, image.width, image.height};
    if (target.bits == nullptr || !IntersectRect(&src, &src, &bounds)) return;

    // Borders may not be wider than the source or the destination allows.
    const LONG dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const LONG sw = src.right - src.left, sh = src.bottom - src.top;
    const auto fit = [](LONG a, LONG b, LONG room) {
        a = std::max<LONG>(0, a), b = std::max<LONG>(0, b);
        // Both borders are dropped together when they do not fit: 10 and 10 in a room of 15 become
        // 0 and 0.
        return (a + b > room) ? std::pair<LONG, LONG>{0, 0} : std::pair<LONG, LONG>{a, b};
    };
    const auto [l, r] = fit(corner.left, corner.right, std::min(dw, sw));
    const auto [t, b] = fit(corner.top, corner.bottom, std::min(dh, sh));

    // For a destination from 0 to 100, a source from 0 to 20 and borders of 4, dx is 0, 4, 96, 100
    // and sx is 0, 4, 16, 20, so 12 source columns fill 92.
    const LONG dx[4] = {dest.left, dest.left + l, dest.right - r, dest.right};
    const LONG dy[4] = {dest.top, dest.top + t, dest.bottom - b, dest.bottom};
    const LONG sx[4] = {src.left, src.left + l, src.right - r, src.right};
    const LONG sy[4] = {src.top, src.top + t, src.bottom - b, src.bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Stretch(target, RECT{dx[col], dy[row], dx[col + 1], dy[row + 1]}, image,
                    RECT{sx[col], sy[row], sx[col + 1], sy[row + 1]});
}

void CRenderEngine::DrawTextLine(const CRenderTarget& target, const RECT& rect, const wchar_t* text,
                                 DWORD argb, HFONT font, UINT style) {
    RECT area;
    if (target.bits == nullptr || text == nullptr || *text == 0 ||
        !IntersectRect(&area, &rect, &target.clip))
        return;
    // White text on black gives the coverage of every pixel.
    CRenderBitmap coverage;
    if (!coverage.Create(area.right - area.left, area.bottom - area.top)) return;
    const HGDIOBJ oldFont = SelectObject(coverage.GetDC(), font);
    SetTextColor(coverage.GetDC(), RGB(255, 255, 255));
    SetBkMode(coverage.GetDC(), TRANSPARENT);
    // The full rectangle is shifted, not the clipped area, so centring and other alignment do not
    // change when part of the text is clipped.
    RECT local = rect;
    OffsetRect(&local, -area.left, -area.top);
    ::DrawTextW(coverage.GetDC(), text, -1, &local, style | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(coverage.GetDC(), oldFont);
    GdiFlush();

    const DWORD red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            // Coverage is taken from the green byte, since GDI text drawing does not put it into
            // the alpha byte.
            const DWORD alpha = (coverage.GetPixel(x - area.left, y - area.top) >> 8) & 0xFF;
            if (alpha == 0) continue;
            // Premultiplies the text colour by the coverage, as Over needs: 255 at alpha 128 gives
            // 128.
            const auto scale = [alpha](DWORD channel) { return (channel * alpha + 127) / 255; };
            DWORD& pixel = target.At(x, y);
            pixel =
                Over((alpha << 24) | (scale(red) << 16) | (scale(green) << 8) | scale(blue), pixel);
        }
    }
}
