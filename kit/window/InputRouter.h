#pragma once
// Mouse input of one window's control tree: hit testing, the hot and pushed
// controls, focus on press, the hand cursor, tooltips on hover, clicks, and
// the caption band that moves the window.
#include <windows.h>

class CControlUI;
class CPaintManagerUI;
class CToolTip;

class CInputRouter {
public:
    CInputRouter(CPaintManagerUI& manager, CToolTip& toolTip)
        : manager_(manager), toolTip_(toolTip) {}

    void Attach(HWND hWnd) { hWnd_ = hWnd; }
    // Forgets the window and the input states.
    void Release();
    // True when the message is taken; `result` then holds its value.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void ForgetControl(CControlUI* control);

    CControlUI* GetHot() const { return hot_; }
    CControlUI* GetPushed() const { return pushed_; }
    POINT GetLastMousePos() const { return lastMousePos_; }
    // Whether a press at the point (client coordinates) moves the window.
    bool IsCaptionPoint(POINT pt) const;

private:
    CControlUI* ClickableAt(POINT pt);
    void SetHot(CControlUI* control);

    CPaintManagerUI& manager_;
    CToolTip& toolTip_;
    HWND hWnd_ = nullptr;
    bool mouseTracking_ = false;
    CControlUI* hot_ = nullptr;
    CControlUI* pushed_ = nullptr;
    POINT lastMousePos_{};
};
