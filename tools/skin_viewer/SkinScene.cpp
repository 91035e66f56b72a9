#include "SkinScene.h"

#include <windows.h>

#include <cstdio>

#include "resources/KxResourceIds.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/ControlUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "kit/builder/DialogBuilder.h"

namespace {
const wchar_t kDefaultFolder[] = L"C:\\Program Files (x86)\\kx";
}  // namespace

bool UseEmbeddedSkin() {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(KX_IDR_SKIN_ZIP), L"KXZIPRES");
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    // A resource that is not found leaves a null handle and size 0, so this one test covers both
    // missing and empty.
    if (loaded == nullptr || size == 0) return false;
    CPaintManagerUI::SetInstance(module);
    CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
    // The kit gets a pointer into the loaded module, so there is no buffer here to free.
    return CPaintManagerUI::SetResourceZip(LockResource(loaded), size);
}

bool BuildEmbeddedScene(CSkinScene& scene) {
    if (!UseEmbeddedSkin()) {
        fwprintf(stderr, L"no skin archive in this executable\n");
        return false;
    }
    CKitString error;
    if (scene.Build(error)) return true;
    fwprintf(stderr, L"the skin cannot be built: %ls\n", error.GetData());
    return false;
}

bool CSkinScene::Build(CKitString& error) {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(L"KXMainFrame.xml", nullptr, nullptr, &manager_);
    if (root == nullptr) {
        error = builder.GetLastError();
        return false;
    }
    manager_.AttachDialog(root);
    for (int page = 0; page < KX_PAGE_COUNT; ++page)
        if (CControlUI* container = Page(page))
            container->SetBkImage(KX_SKIN_PAGES[page].background);
    if (CControlUI* path = Find(KX_SKIN_PATH_LAB)) path->SetText(kDefaultFolder);
    if (auto* bar = static_cast<CProgressUI*>(Find(KX_SKIN_INSTALL_PRG))) bar->SetValue(0);
    const SIZE size = manager_.GetInitSize();
    return bitmap_.Create(size.cx, size.cy);
}

bool CSkinScene::ShowPage(int page) {
    auto* tab = static_cast<CTabLayoutUI*>(Find(KX_SKIN_TAB_INSTALL));
    return tab != nullptr && tab->SelectItem(page);
}

CControlUI* CSkinScene::Find(const wchar_t* name) const {
    return manager_.FindControl(name);
}

CControlUI* CSkinScene::Page(int page) const {
    // An index outside the table gives null instead of reading past its end.
    return page >= 0 && page < KX_PAGE_COUNT ? Find(KX_SKIN_PAGES[page].root) : nullptr;
}

const CRenderBitmap& CSkinScene::Render() {
    // Every call paints over the same bitmap, so save the returned pixels before rendering again.
    manager_.Render(bitmap_.GetDC(), RECT{0, 0, bitmap_.GetWidth(), bitmap_.GetHeight()});
    return bitmap_;
}
