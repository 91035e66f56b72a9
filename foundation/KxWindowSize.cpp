/*
 * Reports a window's initial size from its paint manager, centres it once it has a handle, and
 * sets up the skin folder for the window kit.
 */
#include "foundation/KxWindowSize.h"

#include "foundation/KXObjectWnd.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/resources/ResourceManager.h"
#include "kit/window/WindowPlacement.h"

SIZE CKXObjectWnd::GetSkinWindowSize() {
    return m_PaintManager.GetInitSize();
}

void CKXObjectWnd::CenterInArea(RECT area, POINT offset) {
    if (GetHWND() != nullptr) CenterWindowInArea(GetHWND(), area, offset);
}

void InitSkinFolderResource() {
    // Type and folder are set before loading, because "res.xml" is passed without a folder.
    CPaintManagerUI::SetResourceType(1);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin\\");
    CResourceManager::GetInstance()->LoadResource(L"res.xml", nullptr);
}
