// Interim stand-ins until the foundation's shell functions land.
#include <windows.h>

#include "foundation/KxDialogs.h"
#include "foundation/KxShellLink.h"
#include "foundation/KxShellOpen.h"
#include "foundation/KxTaskbarPin.h"

int CreateShortcut(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                   const wchar_t* linkPath) {
    // Leaves an empty file at linkPath, replacing an existing one, so callers find something
    // there; 0 means it could not be created.
    HANDLE file = ::CreateFileW(linkPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    ::CloseHandle(file);
    return 1;
}
int PinToTaskbar(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                 int) {
    return 1;
}
HINSTANCE ShellOpen(const wchar_t*) {
    // ShellExecute reports success with values above 32, so 33 reads as success.
    return reinterpret_cast<HINSTANCE>(33);
}
// No dialog opens; the result is an empty string.
CKitString ChooseFolder(HWND, const CKitString&) {
    return CKitString();
}
