#pragma once
// Window base of the product's skinned top-level windows: the kit's window
// base plus the event base, with the two names the kit asks a window for. A
// derived window sets both in its constructor, before the native window exists.
#include "foundation/KxBase.h"
#include "kit/base/KitString.h"
#include "kit/window/WindowImplBase.h"

class CKXObjectWnd : public WindowImplBase, public KxBase {
public:
    CKXObjectWnd() = default;
    // The native window must already be gone.
    ~CKXObjectWnd() override = default;

    // No copy: the pointer stays valid while the object lives and the field
    // is not reassigned.
    LPCWSTR GetWindowClassName() const override { return windowClassName.GetData(); }
    // A copy of the skin file name.
    CKitString GetSkinFile() override { return skinFile; }

    // Initial window size of the skin (the paint manager's), (0, 0) before it
    // is known.
    SIZE GetSkinWindowSize();
    // Centres the window on its owner, or on the area without one, shifted by
    // the offset and kept inside the area; the size is kept.
    void CenterInArea(RECT area, POINT offset);

    KIT_DECLARE_NOTIFY_MAP()

protected:
    CKitString skinFile;
    CKitString windowClassName;
};
