#pragma once
// Opens a file, folder or web address with its default handler (verb "open",
// SW_SHOW, no owner, parameters or working folder). The shell's result comes
// back unjudged: above 32 is success, 32 or less an error code.
#include <windows.h>

HINSTANCE ShellOpen(const wchar_t* path);
