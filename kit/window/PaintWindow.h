#pragma once
// The window side of a paint manager (see IWindowSide): the messages it
// handles on its native window, painting through an off-screen bitmap or a
// layered update, the rounded window region, and the pre-message filters; it
// leaves input to CInputRouter, timers to CControlTimers and the tooltip to CToolTip.
#include <windows.h>

#include <vector>

#include "kit/core/WindowSide.h"
#include "kit/window/ControlTimers.h"
#include "kit/window/InputRouter.h"
#include "kit/window/ToolTip.h"

class CPaintManagerUI;

class CPaintWindow : public IWindowSide {
public:
    explicit CPaintWindow(CPaintManagerUI& manager)
        : manager_(manager), input_(manager, toolTip_) {}

    void Attach(HWND hWnd) override;
    void Release() override;
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool AddPreMessageFilter(IMessageFilterUI* filter) override;
    bool RemovePreMessageFilter(IMessageFilterUI* filter) override;
    void SetLayered(bool layered) override;
    bool IsLayered() const override { return layered_; }
    bool SetTimer(CControlUI* control, UINT id, UINT elapse) override {
        return timers_.Set(control, id, elapse);
    }
    bool KillTimer(CControlUI* control, UINT id) override { return timers_.Kill(control, id); }
    void KillAllTimers() override { timers_.KillAll(); }
    void ForgetControl(CControlUI* control) override;
    CControlUI* GetHotControl() const override { return input_.GetHot(); }
    CControlUI* GetPushedControl() const override { return input_.GetPushed(); }
    HWND GetToolTipWindow() const override { return toolTip_.GetWindow(); }
    bool IsCaptionPoint(POINT pt) const override { return input_.IsCaptionPoint(pt); }
    POINT GetLastMousePos() const override { return input_.GetLastMousePos(); }
    unsigned GetPaintCount() const override { return paintCount_; }

private:
    void OnPaint();
    void PaintLayered(const RECT& client);
    void UpdateWindowRegion();

    CPaintManagerUI& manager_;
    CToolTip toolTip_;
    CInputRouter input_;
    CControlTimers timers_;
    HWND hWnd_ = nullptr;
    bool layered_ = false;
    bool windowInitSent_ = false;
    unsigned paintCount_ = 0;
    std::vector<IMessageFilterUI*> preFilters_;
};
