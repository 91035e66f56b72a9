#pragma once
// Writes a part of a rendered bitmap as an 8-bit RGBA PNG (alpha taken out
// of the premultiplied pixels), for people and test logs to look at.
#include <windows.h>

#include "kit/render/RenderBitmap.h"

// False when the area is empty or the file cannot be written.
bool WritePng(const CRenderBitmap& bitmap, const RECT& area, const wchar_t* path);
