#pragma once
// The window side of a paint manager (see IWindowSide): the messages it
// handles on its native window, painting through one back buffer (kept from
// frame to frame) into the window or a layered update, the rounded window
// region, and the pre-message filters; it leaves input to CInputRouter,
// timers to CControlTimers and the tooltip to CToolTip.
//
// Frames of a layered window are the kit's own (the system keeps what the
// last update gave): invalidations gather into one dirty rectangle, and one
// frame is due for them, at most one per CFramePacer::kFrameMs. A pending
// frame always lands, with the tree as it is then; it is never dropped. Only
// the dirty part is painted and handed to the system. An ordinary window
// paints on WM_PAINT, whose invalidations the system gathers.
#include <windows.h>

#include <vector>

#include "kit/core/WindowSide.h"
#include "kit/render/RenderBitmap.h"
#include "kit/window/ControlTimers.h"
#include "kit/window/FramePacer.h"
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
    void EnterMessage() override;
    void LeaveMessage() override { --handlerDepth_; }
    void Invalidate(const RECT* rc) override;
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
    void SendWindowInitOnce();
    void OnPaint();
    // A frame is to come: posted when due now, else timed.
    void ScheduleFrame();
    void TimeFrame();  // the timer for the end of the display frame
    bool PaintFrameIfDue();
    void PaintFrame();
    bool ResizeBackBuffer(const RECT& client);
    void Present(const RECT& dirty);
    void UpdateWindowRegion();

    CPaintManagerUI& manager_;
    CToolTip toolTip_;
    CInputRouter input_;
    CControlTimers timers_;
    HWND hWnd_ = nullptr;
    bool layered_ = false;
    bool windowInitSent_ = false;
    unsigned paintCount_ = 0;
    CRenderBitmap backBuffer_;
    // Layered frames: what waits to be painted, and whether a frame is due.
    RECT dirty_{};
    bool framePending_ = false;
    bool sizePresented_ = false;  // the system knows the back buffer's size
    CFramePacer pacer_;
    int handlerDepth_ = 0;        // the window's messages on the stack
    std::vector<IMessageFilterUI*> preFilters_;
};
