/*
 * Joins fixed file names to two folders, reading the install path afresh on each call.
 */
#include "KxInstall/KxProductFiles.h"

#include "KxInstall/KxInstallInfo.h"
#include "foundation/KxFolder.h"

const wchar_t KX_PRODUCT_NAME[] = L"Tavimo";

CKitString GetInstalledAppPath() {
    return KxInstallInfo::Instance().installPath + L"\\KXApp.exe";
}

CKitString GetShortcutIconPath() {
    return GetInstallerFolder() + L"\\kx_shortcut.ico";
}
