#include "WindowTestSupport.h"

#include "kit/core/PaintManagerUI.h"

#include <string>

std::wstring UseSkinFolder(const char* fileName, const char* markup) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder =
        std::wstring(temp) + L"kit-window-skin-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);

    wchar_t name[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, fileName, -1, name, MAX_PATH);
    HANDLE file = ::CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, markup, static_cast<DWORD>(strlen(markup)), &written, nullptr);
    ::CloseHandle(file);

    CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    CPaintManagerUI::SetResourceType(1);
    CPaintManagerUI::SetResourcePath(folder.c_str());
    return folder;
}

void PumpMessages(DWORD quietMs) {
    DWORD quietSince = ::GetTickCount();
    while (::GetTickCount() - quietSince < quietMs) {
        MSG msg;
        bool any = false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (any)
            quietSince = ::GetTickCount();
        else
            ::Sleep(1);
    }
}

POINT CentreOf(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT CentreOf(CControlUI* control) {
    return CentreOf(control->GetPos());
}

void PostMouse(HWND hWnd, UINT message, POINT pt) {
    const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    ::PostMessageW(hWnd, message, keys, MAKELPARAM(pt.x, pt.y));
}

void PostClick(HWND hWnd, POINT pt) {
    PostMouse(hWnd, WM_MOUSEMOVE, pt);
    PostMouse(hWnd, WM_LBUTTONDOWN, pt);
    PostMouse(hWnd, WM_LBUTTONUP, pt);
}
