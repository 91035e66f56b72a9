/*
 * Maps (control, id) pairs to native window timers and turns native firings back into
 * notifications. Set creates or restarts a timer, the Kill methods stop it and drop its entry, and
 * Fire looks the entry up by native id. A window must be attached before Set can succeed.
 */
#include "kit/window/ControlTimers.h"

#include "kit/core/PaintManagerUI.h"

namespace {

// Kit timers get native ids from this range so that they stay apart from the
// small ids that windows pick for their own timers.
constexpr UINT_PTR kFirstKitTimerId = 0xB000;

}  // namespace

bool CControlTimers::Set(CControlUI* control, UINT id, UINT elapse) {
    if (hWnd_ == nullptr || control == nullptr) return false;
    for (const Timer& timer : timers_) {
        // SetTimer with the same window and native id replaces the running timer, so the pair
        // keeps its single entry.
        if (timer.control == control && timer.id == id)
            return ::SetTimer(hWnd_, timer.nativeId, elapse, nullptr) != 0;
    }
    // The counter only moves forward, giving 0xB000, then 0xB001, and a killed timer's id is not
    // handed out next. A timer message still queued for it therefore finds no entry in Fire.
    const UINT_PTR nativeId = kFirstKitTimerId + nextTimer_++;
    if (::SetTimer(hWnd_, nativeId, elapse, nullptr) == 0) return false;
    timers_.push_back({control, id, nativeId});
    return true;
}

bool CControlTimers::Kill(CControlUI* control, UINT id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->control == control && it->id == id) {
            if (hWnd_ != nullptr) ::KillTimer(hWnd_, it->nativeId);
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void CControlTimers::KillAll() {
    if (hWnd_ != nullptr) {
        for (const Timer& timer : timers_) ::KillTimer(hWnd_, timer.nativeId);
    }
    timers_.clear();
}

void CControlTimers::KillAllOf(CControlUI* control) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->control != control) {
            ++it;
            continue;
        }
        if (hWnd_ != nullptr) ::KillTimer(hWnd_, it->nativeId);
        it = timers_.erase(it);
    }
}

bool CControlTimers::Fire(UINT_PTR nativeId, CPaintManagerUI& manager) const {
    for (const Timer& timer : timers_) {
        if (timer.nativeId == nativeId) {
            // Copied out: a receiver may kill the timer.
            CControlUI* control = timer.control;
            const UINT id = timer.id;
            // The receiver may change the vector, so the loop ends right after this call and does
            // not advance its iterator.
            manager.SendNotify(control, L"timer", id, 0);
            return true;
        }
    }
    return false;
}
