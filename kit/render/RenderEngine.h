#pragma once
// Drawing primitives of the kit. Colours are 32-bit ARGB (alpha in the top byte).
#include <windows.h>

class CRenderEngine {
public:
    // Fills the rectangle with the colour through GDI+, blended by its alpha.
    static void DrawColor(HDC hdc, const RECT& rect, DWORD argb);
};
