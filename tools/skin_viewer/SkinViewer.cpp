// The skin viewer: renders each wizard page, and each of its buttons hovered
// and pressed, through the kit into PNG files, from the skin archive that this
// executable embeds exactly as setup.exe does.
//
// usage: skin_viewer <output folder>
#include <windows.h>

#include <cstdio>
#include <vector>

#include "PngFile.h"
#include "SkinScene.h"
#include "resources/KxSkinNames.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/ContainerUI.h"
#include "kit/render/GdiplusSession.h"

namespace {

// Walks the tree depth first, adding a button before anything inside it. GetInterface gives null
// for a control that is no container, which ends the recursion there. The control itself must not
// be null.
void CollectButtons(CControlUI* control, std::vector<CControlUI*>& buttons) {
    if (control->GetClass() == L"ButtonUI") buttons.push_back(control);
    if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container")))
        for (int i = 0; i < container->GetCount(); ++i)
            CollectButtons(container->GetItemAt(i), buttons);
}

// A page mid-way through the installation shows a moving bar and its text.
void ShowProgress(CSkinScene& scene) {
    // The bar and the text are set separately, so the 42 here and the 42.0% below have to be
    // changed together.
    if (auto* bar = static_cast<CProgressUI*>(scene.Find(KX_SKIN_INSTALL_PRG))) bar->SetValue(42);
    if (CControlUI* text = scene.Find(KX_SKIN_INSTALLPROGLAB))
        text->SetText(L"正在安装，请不要关闭 42.0%");
}

bool Save(const CRenderBitmap& bitmap, const RECT& area, const CKitString& path) {
    const bool saved = WritePng(bitmap, area, path);
    // A variadic call does not convert the string object, hence the explicit GetData for %ls.
    fwprintf(saved ? stdout : stderr, L"%ls %ls\n", saved ? L"wrote" : L"cannot write",
             path.GetData());
    return saved;
}

int Run(const CKitString& folder) {
    CSkinScene scene;
    if (!BuildEmbeddedScene(scene)) return 1;
    ShowProgress(scene);
    CreateDirectoryW(folder, nullptr);
    bool ok = true;
    for (int page = 0; page < KX_PAGE_COUNT; ++page) {
        scene.ShowPage(page);
        CKitString name;
        name.Format(L"%ls\\page%d.png", folder.GetData(), page);
        ok &= Save(scene.Render(), RECT{0, 0, 700, 420}, name);

        std::vector<CControlUI*> buttons;
        CollectButtons(scene.Page(page), buttons);
        for (CControlUI* button : buttons) {
            const UINT normal = button->GetState();
            const struct {
                const wchar_t* suffix;
                UINT state;
            } states[] = {{L"hot", UISTATE_HOT}, {L"pushed", UISTATE_HOT | UISTATE_PUSHED}};
            for (const auto& s : states) {
                button->SetState(normal | s.state);
                RECT around = button->GetPos();
                InflateRect(&around, 8, 8);
                name.Format(L"%ls\\page%d_%ls_%ls.png", folder.GetData(), page,
                            button->GetName().GetData(), s.suffix);
                ok &= Save(scene.Render(), around, name);
            }
            button->SetState(normal);
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fwprintf(stderr, L"usage: skin_viewer <output folder>\n");
        return 2;
    }
    // Declared here so that GDI+ outlives the scene, which is destroyed when Run returns.
    const CGdiplusSession gdiplus;
    return Run(argv[1]);
}
