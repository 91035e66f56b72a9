#pragma once
// The window side of a paint manager (see IWindowSide): the messages it
// handles on its native window, painting through one back buffer (kept from
// frame to frame) into the window or a layered update, the rounded window
// region, and the pre-message filters; it leaves input to CInputRouter,
// timers to CControlTimers and the tooltip to CToolTip.
//
// Frames of a layered window are the kit's own (the system keeps what the
// last update gave): invalidations gather into one dirty rectangle, and one
// frame is due for them, at most one per CFramePacer::kFrameMs (a fixed
// 16 ms), besides the one a window gets as it appears. Frames land only
// between the window's messages (see CPaintManagerUI::MessageScope), or by
// the frame message and timer, which come from a message loop: the window's
// own or one that a handler runs, such as a modal dialog's. A frame lays the
// tree out first when the client rectangle is not the one it was laid out
// in. Only the dirty part is rendered; where UpdateLayeredWindowIndirect
// exists only that part is handed to the system, elsewhere the whole back
// buffer is. A pending frame is not dropped (unless no back buffer can be
// made): while the window cannot be seen (hidden, iconic, or of no size) it
// is held, dirty rectangle and all, and lands as the window is shown (before
// the system shows it) or restored or grown (as its new place is set). An
// ordinary window paints on WM_PAINT, whose invalidations the system gathers.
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
    // A layered frame: none owed; owed and coming (posted or timed); owed and
    // held while the window cannot be seen.
    enum class Frame { kNone, kComing, kHeld };

    void SendWindowInitOnce();
    void OnPaint();
    // Lays the tree out when it asks for it or the client rectangle has changed.
    void LayOut(const RECT& client);
    // A frame is to come: posted when due now, else timed.
    void ScheduleFrame();
    void TimeFrame();  // the timer for the end of the frame time
    void PaintFrameIfDue();
    // Paints the owed frame, or holds it while the window cannot be seen
    // (`beingShown`: it is about to be shown).
    void PaintFrame(bool beingShown = false);
    // The window appears (shown, restored, grown) with a frame owed: it lands
    // now, or after the handler that made the window appear.
    void LandFrameAsItAppears(bool beingShown);
    bool ResizeBackBuffer(const RECT& client);
    void Present(const RECT& dirty);
    void UpdateWindowRegion();
    // The message being handled is the only one of the window open: no
    // handler of the window is halfway through.
    bool IsOutermostMessage() const;

    CPaintManagerUI& manager_;
    CToolTip toolTip_;
    CInputRouter input_;
    CControlTimers timers_;
    HWND hWnd_ = nullptr;
    bool layered_ = false;
    bool windowInitSent_ = false;
    unsigned paintCount_ = 0;
    CRenderBitmap backBuffer_;
    // Layered frames: what waits to be painted, and the frame owed for it.
    RECT dirty_{};
    Frame frame_ = Frame::kNone;
    bool sizePresented_ = false;  // the system knows the back buffer's size
    CFramePacer pacer_;
    std::vector<IMessageFilterUI*> preFilters_;
};
