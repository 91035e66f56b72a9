#include "KxInstall/KxDllSearch.h"

#include <windows.h>

bool RestrictDllSearch() {
    // Looked up at run time: Windows 7 has it only with an update.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (restrict != nullptr&& restrict(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */)) return true;
    ::SetDllDirectoryW(L"");
    return false;
}
