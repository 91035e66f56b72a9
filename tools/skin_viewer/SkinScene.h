#pragma once
// The wizard's skin as the installer shows it, with no window: the archive
// embedded in this executable handed to the kit, the tree built from the
// markup, and the pages prepared as the wizard's code prepares them (their
// backgrounds, the install folder, the bar at 0). Used by the skin viewer and
// the skin's tests.
#include "kit/base/KitString.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/render/RenderBitmap.h"
#include "resources/KxSkinNames.h"

class CControlUI;

// Hands the kit the "KXZIPRES" 112 resource of this executable in place, as
// the installer does; false when it is missing or holds no archive.
bool UseEmbeddedSkin();

class CSkinScene;
// UseEmbeddedSkin and then the scene's Build, for the tools: false, with why
// on stderr, when either fails.
bool BuildEmbeddedScene(CSkinScene& scene);

class CSkinScene {
public:
    // Builds the tree from "KXMainFrame.xml"; false (with the kit's error
    // text in `error`) when it cannot be built.
    bool Build(CKitString& error);
    // Shows the page (a KX_PAGE_ index).
    bool ShowPage(int page);
    CControlUI* Find(const wchar_t* name) const;
    // The page's root container.
    CControlUI* Page(int page) const;
    // Paints the whole window into the bitmap.
    const CRenderBitmap& Render();
    CPaintManagerUI& Manager() { return manager_; }

private:
    CPaintManagerUI manager_;
    CRenderBitmap bitmap_;
};
