/*
 * Points the kit at a skin folder first, then at the archive in the module's resources if that can
 * be found and loaded and is not empty.
 */
#include "KxInstall/KxSkinResource.h"

#include <windows.h>

#include "kit/core/PaintManagerUI.h"
#include "resources/KxResourceIds.h"

void InitSkinResource() {
    CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
    CKitString folder = CPaintManagerUI::GetInstancePath();
    folder += L"installSkin\\";
    CPaintManagerUI::SetResourcePath(folder);

    // The folder is already set here, so each early return below leaves the kit with somewhere to
    // read from.
    HINSTANCE module = CPaintManagerUI::GetResourceDll();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(KX_IDR_SKIN_ZIP), L"KXZIPRES");
    if (resource == nullptr) return;
    HGLOBAL loaded = ::LoadResource(module, resource);
    if (loaded == nullptr) return;
    const DWORD size = ::SizeofResource(module, resource);
    if (size == 0) return;
    // A running module's resources stay mapped: the kit reads them in place.
    CPaintManagerUI::SetResourceZip(::LockResource(loaded), size, nullptr);
}
