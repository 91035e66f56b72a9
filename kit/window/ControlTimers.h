#pragma once
// Controls' timers on one window: each (control, id) pair gets a native timer
// of its own, and each firing sends the control a "timer" notification.
#include <windows.h>

#include <vector>

class CControlUI;
class CPaintManagerUI;

class CControlTimers {
public:
    void Attach(HWND hWnd) { hWnd_ = hWnd; }
    // Setting a pair again restarts its timer with the new period.
    bool Set(CControlUI* control, UINT id, UINT elapse);
    bool Kill(CControlUI* control, UINT id);
    void KillAll();
    void KillAllOf(CControlUI* control);
    // Sends "timer" for a native timer of ours; false for any other timer.
    bool Fire(UINT_PTR nativeId, CPaintManagerUI& manager) const;

private:
    struct Timer {
        CControlUI* control;
        UINT id;
        UINT_PTR nativeId;
    };
    HWND hWnd_ = nullptr;
    std::vector<Timer> timers_;
    UINT_PTR nextTimer_ = 0;
};
