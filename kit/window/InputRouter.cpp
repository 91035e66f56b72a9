/*
 * Turns a window's mouse messages into hot, pushed and focus changes, tooltips and clicks on its
 * controls. A move picks the hot control, which hover and cursor messages then rely on; a press
 * records the pushed control, which the button release looks for. Handle's return value tells the
 * caller whether the message was consumed, so moves, hovers and leaves stay open to further
 * handling. Both controls are held as plain pointers, so ForgetControl has to be called before a
 * control goes away.
 */
#include "kit/window/InputRouter.h"

#include <windowsx.h>

#include "kit/core/ControlUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/window/ToolTip.h"

namespace {

// The macros keep the sign, which LOWORD would lose: an x of -10, left of the window during
// capture or on a left-hand monitor, would become 65526.
POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

void AddState(CControlUI* control, UINT bits) {
    control->SetState(control->GetState() | bits);
}

void RemoveState(CControlUI* control, UINT bits) {
    control->SetState(control->GetState() & ~bits);
}

// Buttons (options among them) and progress bars keep their presses; every
// other control lets the caption band move the window.
bool BlocksCaptionDrag(CControlUI* control) {
    // The parents are checked too, so a label placed inside a button blocks dragging like the
    // button itself.
    for (; control != nullptr; control = control->GetParent()) {
        if (control->GetInterface(L"Button") != nullptr ||
            control->GetInterface(L"Option") != nullptr ||
            control->GetInterface(L"Progress") != nullptr)
            return true;
    }
    return false;
}

}  // namespace

// Only the pointers are dropped; the controls are not called, so their state bits stay as they
// were.
void CInputRouter::Release() {
    hWnd_ = nullptr;
    mouseTracking_ = false;
    hot_ = nullptr;
    pushed_ = nullptr;
}

void CInputRouter::ForgetControl(CControlUI* control) {
    if (hot_ == control) hot_ = nullptr;
    if (pushed_ == control) pushed_ = nullptr;
}

CControlUI* CInputRouter::ClickableAt(POINT pt) {
    // Hit tests see the layout as it will be painted. Hidden controls are
    // never found; disabled ones take no input.
    if (manager_.IsUpdateNeeded()) manager_.DoLayout();
    CControlUI* control = manager_.FindControl(pt);
    return control != nullptr && control->IsEnabled() ? control : nullptr;
}

bool CInputRouter::IsCaptionPoint(POINT pt) const {
    RECT client = {};
    ::GetClientRect(hWnd_, &client);
    const RECT& caption = manager_.GetCaptionRect();
    // The caption's left and right are insets from the client edges, while top and bottom are
    // client y positions. With a client width of 800 and a caption of {10, 0, 100, 30}, the band
    // covers x 10 to 699 and y 0 to 29.
    const bool inBand = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                        pt.y >= caption.top && pt.y < caption.bottom;
    // The plain hit test is used here, not ClickableAt, so a disabled button still keeps its area
    // from moving the window.
    return inBand && !BlocksCaptionDrag(manager_.FindControl(pt));
}

void CInputRouter::SetHot(CControlUI* control) {
    // Moves within one control end here, which leaves its tooltip showing and avoids repaints.
    if (control == hot_) return;
    toolTip_.Hide();
    if (hot_ != nullptr) {
        RemoveState(hot_, UISTATE_HOT);
        hot_->Invalidate();
    }
    hot_ = control;
    if (hot_ != nullptr) {
        AddState(hot_, UISTATE_HOT);
        hot_->Invalidate();
    }
}

bool CInputRouter::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_NCHITTEST: {
            // This message carries screen coordinates, unlike the client mouse messages below.
            // Answering HTCAPTION makes the system drag the window.
            POINT pt = PointOf(lParam);
            ::ScreenToClient(hWnd_, &pt);
            result = IsCaptionPoint(pt) ? HTCAPTION : HTCLIENT;
            return true;
        }
        case WM_MOUSEMOVE: {
            if (!mouseTracking_) {
                TRACKMOUSEEVENT track = {};
                track.cbSize = sizeof(track);
                track.dwFlags = TME_HOVER | TME_LEAVE;
                track.hwndTrack = hWnd_;
                track.dwHoverTime = HOVER_DEFAULT;
                // A request that fails leaves the flag false, so the next move tries again.
                mouseTracking_ = ::TrackMouseEvent(&track) != FALSE;
            }
            lastMousePos_ = PointOf(lParam);
            SetHot(ClickableAt(lastMousePos_));
            return false;
        }
        case WM_MOUSEHOVER: {
            // Hover tracking ends with each hover; the next move arms it again.
            mouseTracking_ = false;
            const POINT pt = PointOf(lParam);
            CControlUI* control = ClickableAt(pt);
            // The layout may have changed since the last move, so the tip is shown only if the
            // control under the pointer is still the hot one.
            if (control != nullptr && control == hot_)
                toolTip_.Show(hWnd_, control->GetToolTip(), pt);
            return false;
        }
        case WM_MOUSELEAVE:
            mouseTracking_ = false;
            SetHot(nullptr);
            return false;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            lastMousePos_ = PointOf(lParam);
            CControlUI* control = ClickableAt(lastMousePos_);
            if (control == nullptr) return false;
            toolTip_.Hide();
            manager_.SetFocus(control);
            // The release acts on this pointer, and the capture taken below brings that message
            // here even when the button is let go outside the window.
            pushed_ = control;
            AddState(control, UISTATE_PUSHED);
            control->Invalidate();
            ::SetCapture(hWnd_);
            result = 0;
            return true;
        }
        case WM_LBUTTONUP: {
            lastMousePos_ = PointOf(lParam);
            CControlUI* pushed = pushed_;
            if (pushed == nullptr) return false;
            // Cleared before the capture is released and the click runs, because both can send
            // messages that come back into this router; they then find no press pending.
            pushed_ = nullptr;
            if (::GetCapture() == hWnd_) ::ReleaseCapture();
            RemoveState(pushed, UISTATE_PUSHED);
            pushed->Invalidate();
            // A release away from the pressed control cancels the click.
            if (manager_.FindControl(lastMousePos_) == pushed) pushed->Activate();
            result = 0;
            return true;
        }
        case WM_SETCURSOR:
            // The low word is the hit-test code, so borders and the caption band keep their usual
            // cursors. A result of TRUE stops further cursor processing.
            if (LOWORD(lParam) == HTCLIENT && hot_ != nullptr && hot_->GetCursorHand()) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}
