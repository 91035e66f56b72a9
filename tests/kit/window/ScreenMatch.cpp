#include "ScreenMatch.h"

#include "kit/core/PaintManagerUI.h"
#include "kit/render/RenderBitmap.h"

#include <cstdio>
#include <string>

namespace {

std::string Colour(DWORD rgb) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%06lX", static_cast<unsigned long>(rgb & 0xFFFFFF));
    return text;
}

}  // namespace

::testing::AssertionResult ScreenShowsTheTree(HWND hWnd, CPaintManagerUI& manager) {
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    CRenderBitmap render, screen;
    if (!render.Create(client.right, client.bottom) || !screen.Create(client.right, client.bottom))
        return ::testing::AssertionFailure() << "no bitmaps of the client's size";
    manager.Render(render.GetTarget());
    HDC desktop = ::GetDC(nullptr);
    ::BitBlt(screen.GetDC(), 0, 0, client.right, client.bottom, desktop, origin.x, origin.y,
             SRCCOPY);
    ::ReleaseDC(nullptr, desktop);

    int differing = 0;
    RECT where = {};
    POINT first = {};
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const DWORD wanted = render.GetPixel(x, y);
            if (wanted >> 24 != 0xFF)
                return ::testing::AssertionFailure()
                       << "the tree is not opaque at (" << x << "," << y << ")";
            if (((screen.GetPixel(x, y) ^ wanted) & 0xFFFFFF) == 0) continue;
            const RECT pixel = {x, y, x + 1, y + 1};
            if (differing++ == 0) first = POINT{x, y};
            ::UnionRect(&where, &where, &pixel);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the screen differs from the render at " << differing << " pixels within ("
           << where.left << "," << where.top << ")-(" << where.right << "," << where.bottom
           << ") of the " << client.right << "x" << client.bottom << " client area; first at ("
           << first.x << "," << first.y << "): screen " << Colour(screen.GetPixel(first.x, first.y))
           << ", render " << Colour(render.GetPixel(first.x, first.y));
}
