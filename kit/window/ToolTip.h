#pragma once
// The tracking tooltip of one window: made on first use, shown near a point
// with a control's tooltip text, hidden on every change of the hot control.
#include <windows.h>

#include "kit/base/KitString.h"

class CToolTip {
public:
    CToolTip() = default;
    ~CToolTip() { Destroy(); }
    CToolTip(const CToolTip&) = delete;
    CToolTip& operator=(const CToolTip&) = delete;

    // Shows the text below right of the point (client coordinates of the owner).
    void Show(HWND owner, const CKitString& text, POINT pt);
    void Hide();
    void Destroy();
    HWND GetWindow() const { return window_; }

private:
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    bool added_ = false;
    CKitString text_;  // the tooltip window reads it while it shows
};
