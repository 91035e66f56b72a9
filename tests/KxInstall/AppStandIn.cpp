// Stands in for the installed KXApp.exe: on start it writes "started.txt"
// beside itself, saying whether the uninstall entry was there and whether
// the wizard's window still existed and was visible at that moment.
#include <windows.h>

#include <fstream>
#include <string>

#include "foundation/KxUninstall.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HKEY key = nullptr;
    const bool entry = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, GetUninstallEntryPath(), 0, KEY_READ,
                                       &key) == ERROR_SUCCESS;
    if (key != nullptr) ::RegCloseKey(key);
    HWND wizard = ::FindWindowW(L"kxmainframe", nullptr);

    wchar_t own[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring marker(own);
    marker = marker.substr(0, marker.rfind(L'\\')) + L"\\started.txt";
    std::ofstream out(marker.c_str());
    out << "entry=" << entry << " window=" << (wizard != nullptr)
        << " visible=" << (wizard != nullptr && ::IsWindowVisible(wizard));
    return 0;
}
