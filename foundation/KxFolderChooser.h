#pragma once
// The shell's folder browser, modal on the calling thread, which must have
// COM initialised as a single-threaded apartment. A cancel, a failed dialog
// and a confirmed item without a file-system path (a network server entry,
// a virtual folder) all give the same "nothing chosen" result.
#include <windows.h>

#include <string>

#include "kit/base/KitString.h"

// Opens at the start folder (sent as the selection even when it names no
// folder; a start folder of 4,096 characters or more preselects nothing),
// lists files beside folders and has an edit box. The chosen path as the
// shell spells it (a drive root ends in a backslash), or empty.
CKitString ChooseFolder(HWND owner, const CKitString& startFolder);

// The browse callback of ChooseFolder: on BFFM_INITIALIZED it selects the
// path text that `data` points to. Always returns 0.
int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM param, LPARAM data);

// Owned by the foreground window, no preselection, virtual folders allowed.
// True and the chosen path in `folder`; false and `folder` untouched.
bool PickFolder(std::wstring& folder);
