/*
 * Sets up a skin folder for a window test and turns a rectangle's centre into mouse input. The
 * mouse messages are posted, not sent, so a click takes effect only once the test pumps messages.
 */
#include "WindowTestSupport.h"

#include "kit/base/CodePage.h"
#include "kit/core/PaintManagerUI.h"
#include "support/Files.h"

#include <cstring>
#include <string>

std::wstring UseSkinFolder(const char* fileName, const char* markup) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::wstring folder =
        FreshFolder(L"kit-window-skin-" + std::to_wstring(::GetCurrentProcessId())) + L"\\";
    WriteBytes(folder + CodePageToWide(CP_UTF8, fileName, std::strlen(fileName)), markup);

    CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    CPaintManagerUI::SetResourceType(1);
    CPaintManagerUI::SetResourcePath(folder.c_str());
    return folder;
}

POINT CentreOf(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT CentreOf(CControlUI* control) {
    return CentreOf(control->GetPos());
}

void PostMouse(HWND hWnd, UINT message, POINT pt) {
    // Only the press reports the left button as held; the move and the release carry no keys.
    const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    ::PostMessageW(hWnd, message, keys, MAKELPARAM(pt.x, pt.y));
}

void PostClick(HWND hWnd, POINT pt) {
    PostMouse(hWnd, WM_MOUSEMOVE, pt);
    PostMouse(hWnd, WM_LBUTTONDOWN, pt);
    PostMouse(hWnd, WM_LBUTTONUP, pt);
}
