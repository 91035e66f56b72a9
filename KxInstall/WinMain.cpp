// setup.exe's entry: COM and GDI+ around one modal run of the wizard.
#include <windows.h>

#include "KxInstall/KXMainFrame.h"
#include "KxInstall/KxDllSearch.h"
#include "KxInstall/KxSkinResource.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/render/GdiplusSession.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before anything loads a library: nothing beside setup.exe may be loaded.
    RestrictDllSearch();
    if (FAILED(::CoInitialize(nullptr))) return 0;
    {
        const CGdiplusSession gdiplus;  // held until the window object is gone
        CPaintManagerUI::SetInstance(instance);
        InitSkinResource();
        CreateMainWindow(nullptr, nullptr, true, L"Tavimo", {}, {}, 0x10CC0000, WS_EX_WINDOWEDGE,
                         true);
    }
    ::CoUninitialize();
    return 0;
}
