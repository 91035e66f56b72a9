/*
 * The bitmap functions draw through a temporary memory device context and hand the bitmap to the
 * caller. The window search starts at the desktop and descends through child windows under the
 * cursor. The time functions convert between SYSTEMTIME and a count of seconds through the C
 * run-time's local time rules.
 */
#include "foundation/KxScreen.h"

#include "kit/base/ScopedHandle.h"
#include "kit/render/RenderEngine.h"

namespace {

const DWORD kShadeColor = 0x8F000000;  // black, alpha 0x8F

}  // namespace

HBITMAP CaptureScreen(const RECT& area) {
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    const CScopedMemoryDc memory(CreateCompatibleDC(screen));
    // Made from the screen context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    {
        const CScopedSelection selection(memory.Get(), bitmap);
        // CAPTUREBLT takes layered windows into the copy.
        BitBlt(memory.Get(), 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY | CAPTUREBLT);
    }
    ReleaseDC(desktop, screen);
    return bitmap;
}

HBITMAP CreateShadeBitmap(HWND window, const RECT& area) {
    const CScopedMemoryDc memory(CreateCompatibleDC(nullptr));
    HDC windowDc = GetDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, area.right, area.bottom);
    ReleaseDC(window, windowDc);
    // Declared after the memory context, so it is destroyed first, while that context still
    // exists.
    const CScopedSelection selection(memory.Get(), bitmap);
    CRenderEngine::DrawColor(memory.Get(), area, kShadeColor);
    return bitmap;
}

HWND GetWindowUnderCursor(RECT& rect) {
    POINT point;
    GetCursorPos(&point);
    HWND current =
        ChildWindowFromPointEx(GetDesktopWindow(), point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!current) return nullptr;
    // One level down per step; disabled and transparent children count.
    for (;;) {
        // ScreenToClient overwrites the point with coordinates relative to the current window, so
        // each step needs a fresh screen position.
        GetCursorPos(&point);
        ScreenToClient(current, &point);
        HWND child = ChildWindowFromPointEx(current, point, CWP_SKIPINVISIBLE);
        // The call returns the window itself when the point lies in none of its children, and null
        // when it lies outside; both end the descent here.
        if (!child || child == current) break;
        current = child;
    }
    GetWindowRect(current, &rect);
    return current;
}

__time64_t SystemTimeToTime64(const SYSTEMTIME& time) {
    tm broken = {};
    broken.tm_sec = time.wSecond;
    broken.tm_min = time.wMinute;
    broken.tm_hour = time.wHour;
    broken.tm_mday = time.wDay;
    // tm counts months from 0 and years from 1900, so March 2024 becomes tm_mon 2 and tm_year 124.
    broken.tm_mon = time.wMonth - 1;
    broken.tm_year = time.wYear - 1900;
    broken.tm_wday = time.wDayOfWeek;
    // _mktime64 ignores the incoming tm_wday and tm_yday and works both out from the date.
    broken.tm_yday = 0;
    broken.tm_isdst = 0;  // standard time, whatever the season
    return _mktime64(&broken);
}

SYSTEMTIME& Time64ToSystemTime(SYSTEMTIME& record, __time64_t time) {
    // The result points to a buffer the run-time reuses on the thread's next time conversion, so
    // the fields are copied out at once.
    const tm* local = _localtime64(&time);
    if (!local) {
        record = SYSTEMTIME{};
        return record;
    }
    record.wYear = static_cast<WORD>(local->tm_year + 1900);
    record.wMonth = static_cast<WORD>(local->tm_mon + 1);
    record.wDayOfWeek = static_cast<WORD>(local->tm_wday);
    record.wDay = static_cast<WORD>(local->tm_mday);
    record.wHour = static_cast<WORD>(local->tm_hour);
    record.wMinute = static_cast<WORD>(local->tm_min);
    record.wSecond = static_cast<WORD>(local->tm_sec);
    record.wMilliseconds = 0;
    return record;
}
