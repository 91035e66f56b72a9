/*
 * Shows one tracking tooltip for a window, creating the native tooltip on the first non-empty text
 * and reusing it afterwards. Show registers a single tool the first time and later only replaces
 * its text, then positions and activates it; Hide deactivates it but keeps the window for the next
 * Show.
 */
#include "kit/window/ToolTip.h"

#include <commctrl.h>

#include "kit/resources/ResourceSettings.h"

namespace {

TOOLINFOW ToolInfo(HWND owner) {
    TOOLINFOW info = {};
    // The smallest size every common-controls version accepts.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(owner);
    return info;
}

}  // namespace

void CToolTip::Show(HWND owner, const CKitString& text, POINT pt) {
    if (text.IsEmpty()) return;
    if (window_ == nullptr) {
        window_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                    CResourceSettings::GetInstance(), nullptr);
        if (window_ == nullptr) return;
        // Fixed together with the window: later calls take the tool and the coordinates from
        // owner_, not from their argument, until Destroy clears both.
        owner_ = owner;
    }
    text_ = text;
    TOOLINFOW info = ToolInfo(owner_);
    info.lpszText = const_cast<LPWSTR>(text_.GetData());
    ::SendMessageW(window_, added_ ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                   reinterpret_cast<LPARAM>(&info));
    added_ = true;
    POINT screen = pt;
    ::ClientToScreen(owner_, &screen);
    ::SendMessageW(window_, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x + 12, screen.y + 20));
    ::SendMessageW(window_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void CToolTip::Hide() {
    if (window_ == nullptr || !added_) return;
    TOOLINFOW info = ToolInfo(owner_);
    ::SendMessageW(window_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

void CToolTip::Destroy() {
    // Needs window_ and owner_, so it runs before they are cleared. A second Destroy finds null
    // and does nothing.
    Hide();
    if (window_ != nullptr) ::DestroyWindow(window_);
    window_ = nullptr;
    owner_ = nullptr;
    added_ = false;
}
