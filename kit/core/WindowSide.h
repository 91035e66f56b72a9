#pragma once
// What a paint manager needs of the native window it paints into: its
// messages, mouse input with the hot and pushed controls, control timers, the
// tooltip and layered drawing. The window layer implements it and hands it to
// the manager (the window base does so for its own manager); a manager
// without one lays out and paints on request only.
#include <windows.h>

#include "kit/core/NotifyTypes.h"

class IWindowSide {
public:
    virtual ~IWindowSide() = default;

    virtual void Attach(HWND hWnd) = 0;
    // Kills the timers, hides the tooltip and forgets the input states and the handle.
    virtual void Release() = 0;
    virtual bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    // The window's own handling of one message begins (see
    // CPaintManagerUI::MessageScope, which counts them).
    virtual void EnterMessage() = 0;
    // The rectangle (client coordinates; null: all of it) is to be painted
    // again. The window side chooses when; the newest state of the tree is
    // what it paints. Without a window (before Attach, after Release) nothing is.
    virtual void Invalidate(const RECT* rc) = 0;
    virtual bool AddPreMessageFilter(IMessageFilterUI* filter) = 0;
    virtual bool RemovePreMessageFilter(IMessageFilterUI* filter) = 0;
    virtual void SetLayered(bool layered) = 0;
    virtual bool IsLayered() const = 0;
    virtual bool SetTimer(CControlUI* control, UINT id, UINT elapse) = 0;
    virtual bool KillTimer(CControlUI* control, UINT id) = 0;
    virtual void KillAllTimers() = 0;
    // The control goes away: its input states and timers go with it.
    virtual void ForgetControl(CControlUI* control) = 0;
    virtual CControlUI* GetHotControl() const = 0;
    virtual CControlUI* GetPushedControl() const = 0;
    virtual HWND GetToolTipWindow() const = 0;
    virtual bool IsCaptionPoint(POINT pt) const = 0;
    // Where the mouse was at the last move, press or release (client coordinates).
    virtual POINT GetLastMousePos() const = 0;
    // How many frames have reached the window since it was attached.
    virtual unsigned GetPaintCount() const = 0;
};
