#pragma once
// Screen, window and calendar-time helpers of the library; each call stands
// alone and keeps no state.
#include <windows.h>

#include <ctime>

// The screen from (0, 0) to the rectangle's bottom-right corner; left and top
// are not used. The caller deletes the bitmap (null when it cannot be made).
HBITMAP CaptureScreen(const RECT& area);
// A bitmap compatible with the window's device context, as large as the
// rectangle's bottom-right corner, with the rectangle filled in translucent
// black (ARGB 0x8F000000). The caller deletes the bitmap.
HBITMAP CreateShadeBitmap(HWND window, const RECT& area);
// The deepest visible window under the cursor and its screen rectangle; null
// (the rectangle untouched) when nothing is found at the cursor.
HWND GetWindowUnderCursor(RECT& rect);

// Local clock time read as standard time in every season; -1 outside
// 1970-01-01 00:00:00 UTC .. 3000-12-31 23:59:59 UTC.
__time64_t SystemTimeToTime64(const SYSTEMTIME& time);
// Local time of the count of seconds, milliseconds 0. Outside the range the
// record is all zeros (month 0 marks it as no time).
SYSTEMTIME& Time64ToSystemTime(SYSTEMTIME& record, __time64_t time);
