#pragma once
// Helpers for tests that drive a real skinned window: a skin folder made for
// the test, message pumping and clicks posted at a control's rectangle.
#include "kit/core/ControlUI.h"

#include <windows.h>

#include <string>

// Writes the markup as UTF-8 into a fresh folder under the temp folder, points
// the kit's resource settings at it (plain files), and returns the folder.
std::wstring UseSkinFolder(const char* fileName, const char* markup);

// Dispatches every queued message of this thread, again until the queue stays
// empty for a short while (posted follow-ups and paints included).
void PumpMessages(DWORD quietMs = 30);

// Pumps until the condition holds or the time runs out; true when it held.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs = 3000) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        PumpMessages(10);
    }
    return true;
}

POINT CentreOf(const RECT& rect);
POINT CentreOf(CControlUI* control);
// Posts a move, a press and a release at the point (client coordinates).
void PostClick(HWND hWnd, POINT pt);
void PostMouse(HWND hWnd, UINT message, POINT pt);
