#pragma once
// Interim declaration until the selection dialogs land.
#include <windows.h>

#include "kit/base/KitString.h"

CKitString ChooseFolder(HWND owner, const CKitString& startFolder);
