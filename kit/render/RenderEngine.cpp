#include "render/RenderEngine.h"

#include <gdiplus.h>

void CRenderEngine::DrawColor(HDC hdc, const RECT& rect, DWORD argb) {
    Gdiplus::Graphics graphics(hdc);
    const Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    graphics.FillRectangle(&brush, static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                           static_cast<INT>(rect.right - rect.left),
                           static_cast<INT>(rect.bottom - rect.top));
}
