#include "kit/window/WindowPlacement.h"

namespace {

// Start of a span of the given length centred on [low, high), kept in the area.
int CentredStart(int low, int high, int length, int offset, int areaLow, int areaHigh) {
    // Both halves truncate toward zero on their own, as the callers expect.
    int start = (low + high) / 2 - length / 2 + offset;
    if (start < areaLow)
        start = areaLow;
    else if (start + length > areaHigh)
        start = areaHigh - length;
    return start;
}

}  // namespace

void CenterWindowInArea(HWND window, const RECT& area, POINT offset) {
    RECT own = {};
    if (!::GetWindowRect(window, &own)) return;
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;

    RECT centre = area;
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (owner != nullptr) ::GetWindowRect(owner, &centre);

    const int x = CentredStart(centre.left, centre.right, width, offset.x, area.left, area.right);
    const int y = CentredStart(centre.top, centre.bottom, height, offset.y, area.top, area.bottom);
    ::SetWindowPos(window, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
