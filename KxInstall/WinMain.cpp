// setup.exe's entry: COM and GDI+ around one modal run of the wizard.
#include <windows.h>
#include <gdiplus.h>

#include "KxInstall/KXMainFrame.h"
#include "KxInstall/KxDllSearch.h"
#include "KxInstall/KxSkinResource.h"
#include "kit/core/PaintManagerUI.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before anything loads a library: nothing beside setup.exe may be loaded.
    RestrictDllSearch();
    if (FAILED(::CoInitialize(nullptr))) return 0;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    CPaintManagerUI::SetInstance(instance);
    InitSkinResource();
    CreateMainWindow(nullptr, nullptr, true, L"Tavimo", {}, {}, 0x10CC0000, WS_EX_WINDOWEDGE, true);
    Gdiplus::GdiplusShutdown(token);
    ::CoUninitialize();
    return 0;
}
