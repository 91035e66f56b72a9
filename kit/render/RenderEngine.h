#pragma once
// Drawing primitives of the kit. Colours are 32-bit ARGB (alpha in the top byte).
#include <windows.h>

#include "kit/render/ImageData.h"
#include "kit/render/RenderTarget.h"

class CRenderEngine {
public:
    // Fills the rectangle with the colour through GDI+, blended by its alpha.
    static void DrawColor(HDC hdc, const RECT& rect, DWORD argb);
    // The same into premultiplied pixels, inside the target's clip.
    static void DrawColor(const CRenderTarget& target, const RECT& rect, DWORD argb);

    // Draws the source part of the image (all of it when `source` is empty)
    // stretched over `dest`; the corner borders keep their size.
    static void DrawImage(const CRenderTarget& target, const RECT& dest, const CImageData& image,
                          const RECT& source, const RECT& corner);

    // Draws one line of text (DrawText's DT_ alignment flags) in the font, in
    // the colour taken as opaque, anti-aliased with exact coverage as alpha.
    static void DrawTextLine(const CRenderTarget& target, const RECT& rect, const wchar_t* text,
                             DWORD argb, HFONT font, UINT style);
};
