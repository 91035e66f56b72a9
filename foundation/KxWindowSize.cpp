#include "foundation/KxWindowSize.h"

#include "core/PaintManagerUI.h"
#include "foundation/KXObjectWnd.h"
#include "window/ResourceManager.h"
#include "window/WindowPlacement.h"

SIZE CKXObjectWnd::GetSkinWindowSize() {
    return m_PaintManager.GetInitSize();
}

void CKXObjectWnd::CenterInArea(RECT area, POINT offset) {
    if (GetHWND() != nullptr) CenterWindowInArea(GetHWND(), area, offset);
}

void InitSkinFolderResource() {
    CPaintManagerUI::SetResourceType(1);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin\\");
    CResourceManager::GetInstance()->LoadResource(L"res.xml", nullptr);
}
