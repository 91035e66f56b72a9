#pragma once
// Centring of a top-level window without resizing it, shared by the kit's own
// centring (work area of the monitor) and callers that give their own area.
#include <windows.h>

// Centres the window on its owner, or on the area when it has no owner,
// shifted by the offset and then pushed back inside the area. Where the window
// would start left of (above) the area it is placed at its left (top) edge,
// even when it then reaches beyond the other edge.
void CenterWindowInArea(HWND window, const RECT& area, POINT offset);
