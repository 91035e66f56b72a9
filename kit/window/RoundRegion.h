#pragma once
// The region a skinned window takes from its skin's round corners (the
// `Window` element's roundcorner), so that what shows a window's shape off
// screen cuts the same pixels as the window does.
#include <windows.h>

// A region of a window of that size with those corner ellipses, or null when
// the corners are not round (or the region cannot be made); the caller owns it.
HRGN CreateRoundCornerRegion(int width, int height, SIZE corner);
