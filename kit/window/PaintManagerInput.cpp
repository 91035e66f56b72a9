// The paint manager's mouse input: hit testing, hot and pushed states, focus
// on press, the hand cursor, tooltips, clicks, and the caption drag band.
#include "core/PaintManagerUI.h"

#include "core/ControlUI.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

POINT PointOf(LPARAM lParam) {
    // The macros sign-extend each half. On a monitor left of the primary one a coordinate can be
    // negative, and LOWORD would turn -5 into 65531.
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Changes only the given bits, so hot and pushed come and go without disturbing each other or the
// rest of the state.
void AddState(CControlUI* control, UINT bits) {
    control->SetState(control->GetState() | bits);
}

void RemoveState(CControlUI* control, UINT bits) {
    control->SetState(control->GetState() & ~bits);
}

// Buttons (options among them) and progress bars keep their presses; every
// other control lets the caption band move the window.
bool BlocksCaptionDrag(CControlUI* control) {
    // Walks up the parents, so a point on a child inside a button counts as the button. A null
    // control, where nothing was hit, falls through to false and the band stays draggable.
    for (; control != nullptr; control = control->GetParent()) {
        if (control->GetInterface(L"Button") != nullptr ||
            control->GetInterface(L"Option") != nullptr ||
            control->GetInterface(L"Progress") != nullptr)
            return true;
    }
    return false;
}

TOOLINFOW ToolInfo(HWND owner) {
    TOOLINFOW info = {};
    // The smallest size every common-controls version accepts.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // The owner window itself identifies the tool, TTF_TRACK leaves showing and hiding to
    // TTM_TRACKACTIVATE, and TTF_ABSOLUTE keeps the tip exactly where it is put. Adding, updating
    // and activating must name the same hwnd and uId, so they all start from here.
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(owner);
    return info;
}

}  // namespace

CControlUI* CPaintManagerUI::ClickableAt(POINT pt) {
    // Hit tests see the layout as it will be painted. Hidden controls are
    // never found; disabled ones take no input.
    LayoutIfNeeded();
    CControlUI* control = FindControl(pt);
    return control != nullptr && control->IsEnabled() ? control : nullptr;
}

bool CPaintManagerUI::IsCaptionPoint(POINT pt) const {
    RECT client = {};
    ::GetClientRect(hWndPaint_, &client);
    const RECT& caption = GetCaptionRect();
    // Left and right are margins from the client edges, while top and bottom are plain y values.
    // With a client 400 wide and a caption of {10, 0, 50, 30}, x from 10 to 349 and y from 0 to 29
    // lie in the band.
    const bool inBand = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                        pt.y >= caption.top && pt.y < caption.bottom;
    // Asks FindControl and not ClickableAt, so a disabled button still keeps its spot from
    // dragging the window.
    return inBand && !BlocksCaptionDrag(FindControl(pt));
}

void CPaintManagerUI::SetHot(CControlUI* control) {
    // Moves within one control end here: its tooltip stays up and nothing is repainted.
    if (control == hot_) return;
    HideToolTip();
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

void CPaintManagerUI::ShowToolTip(CControlUI* control, POINT pt) {
    if (control->GetToolTip().IsEmpty()) return;
    if (hWndToolTip_ == nullptr) {
        hWndToolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWndPaint_,
                                         nullptr, GetInstance(), nullptr);
        // The handle stays null after a failure, so the next hover tries again.
        if (hWndToolTip_ == nullptr) return;
    }
    // Copied into the manager, so the pointer passed below does not depend on the control's own
    // string.
    toolTipText_ = control->GetToolTip();
    TOOLINFOW info = ToolInfo(hWndPaint_);
    info.lpszText = const_cast<LPWSTR>(toolTipText_.GetData());
    ::SendMessageW(hWndToolTip_, toolTipAdded_ ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                   reinterpret_cast<LPARAM>(&info));
    toolTipAdded_ = true;
    // Tracking positions are screen coordinates, while pt is a client point. If pt maps to (100,
    // 200), the tip is placed at (112, 220).
    POINT screen = pt;
    ::ClientToScreen(hWndPaint_, &screen);
    ::SendMessageW(hWndToolTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x + 12, screen.y + 20));
    ::SendMessageW(hWndToolTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void CPaintManagerUI::HideToolTip() {
    if (hWndToolTip_ == nullptr || !toolTipAdded_) return;
    TOOLINFOW info = ToolInfo(hWndPaint_);
    ::SendMessageW(hWndToolTip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

// True means the message is answered and result holds the reply. False passes it on, which moves,
// hovers and leaves do even after they have been acted on here.
bool CPaintManagerUI::HandleInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_NCHITTEST: {
            // Hit-test messages carry screen coordinates, unlike the client mouse messages below.
            POINT pt = PointOf(lParam);
            ::ScreenToClient(hWndPaint_, &pt);
            // HTCAPTION lets the system drag the window from this point, and presses there arrive
            // as non-client messages that the cases below do not see.
            result = IsCaptionPoint(pt) ? HTCAPTION : HTCLIENT;
            return true;
        }
        case WM_MOUSEMOVE: {
            if (!mouseTracking_) {
                TRACKMOUSEEVENT track = {};
                track.cbSize = sizeof(track);
                track.dwFlags = TME_HOVER | TME_LEAVE;
                track.hwndTrack = hWndPaint_;
                track.dwHoverTime = HOVER_DEFAULT;
                // Armed once for both hover and leave. If the call fails the flag stays false and
                // the next move tries again.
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
            // The layout run by ClickableAt may have put another control under the pointer since
            // the last move; only the control that is already hot gets its tooltip.
            if (control != nullptr && control == hot_) ShowToolTip(control, pt);
            return false;
        }
        case WM_MOUSELEAVE:
            mouseTracking_ = false;
            SetHot(nullptr);
            return false;
        case WM_LBUTTONDOWN:
        // In a window class that takes double clicks, this message replaces the second press, so
        // it has to start a click of its own.
        case WM_LBUTTONDBLCLK: {
            lastMousePos_ = PointOf(lParam);
            CControlUI* control = ClickableAt(lastMousePos_);
            if (control == nullptr) return false;
            HideToolTip();
            SetFocus(control);
            // Remembered until the release, which the capture taken below brings to this window
            // even when the pointer has left it.
            pushed_ = control;
            AddState(control, UISTATE_PUSHED);
            control->Invalidate();
            ::SetCapture(hWndPaint_);
            result = 0;
            return true;
        }
        case WM_LBUTTONUP: {
            lastMousePos_ = PointOf(lParam);
            CControlUI* pushed = pushed_;
            if (pushed == nullptr) return false;
            // Cleared before the capture is released and the control activated, so that code
            // reached from either finds no press under way.
            pushed_ = nullptr;
            if (::GetCapture() == hWndPaint_) ::ReleaseCapture();
            RemoveState(pushed, UISTATE_PUSHED);
            pushed->Invalidate();
            // A release away from the pressed control cancels the click.
            if (FindControl(lastMousePos_) == pushed) pushed->Activate();
            result = 0;
            return true;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && hot_ != nullptr && hot_->GetCursorHand()) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                // TRUE ends the cursor handling; otherwise the default processing would put the
                // class cursor back.
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}
