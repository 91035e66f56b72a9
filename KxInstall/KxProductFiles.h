#pragma once
// The installed application's files and the names its links carry.
#include "kit/base/KitString.h"

// Display name: the links' description and file name.
extern const wchar_t KX_PRODUCT_NAME[];

// The installed application in the install state's folder.
CKitString GetInstalledAppPath();
// The links' icon, shipped beside the installer.
CKitString GetShortcutIconPath();
