/*
 * Hands a path to the shell and returns its answer unchanged.
 */
#include "foundation/KxShellOpen.h"

#include <shellapi.h>

HINSTANCE ShellOpen(const wchar_t* path) {
    return ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOW);
}
