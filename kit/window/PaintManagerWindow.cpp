// The paint manager's window side: the native window it paints into, the
// messages it handles there, layered drawing, the rounded region and timers.
// Mouse input lives in PaintManagerInput.cpp.
#include "core/PaintManagerUI.h"

#include "core/ControlUI.h"
#include "render/RenderBitmap.h"

namespace {

// Kit timers get native ids from this range so that they stay apart from the
// small ids that windows pick for their own timers.
constexpr UINT_PTR kFirstKitTimerId = 0xB000;

using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                            BLENDFUNCTION*, DWORD);

// Looked up at run time: systems without it keep drawing normally.
UpdateLayeredWindowFn FindUpdateLayeredWindow() {
    // The module handle is not reference counted, so there is nothing to free.
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<UpdateLayeredWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
}

}  // namespace

// Must come before timers, layered mode or messages, which are refused while hWndPaint_ is null.
// Resetting windowInitSent_ lets windowinit go out again for the new window.
void CPaintManagerUI::Init(HWND hWnd, const wchar_t* name) {
    hWndPaint_ = hWnd;
    windowName_ = name != nullptr ? name : L"";
    windowInitSent_ = false;
}

// The window handle is cleared last, because killing the native timers and naming the tooltip's
// tool both need it.
void CPaintManagerUI::ReleaseWindow() {
    KillAllTimers();
    HideToolTip();
    if (hWndToolTip_ != nullptr) ::DestroyWindow(hWndToolTip_);
    hWndToolTip_ = nullptr;
    // Goes with the tooltip window: a new one would otherwise be told to update a tool it was
    // never given.
    toolTipAdded_ = false;
    hot_ = nullptr;
    pushed_ = nullptr;
    SetFocus(nullptr);
    hWndPaint_ = nullptr;
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    // A filter is listed once, since a second entry would run it twice for the same message. The
    // caller learns of the duplicate from the false.
    for (IMessageFilterUI* known : preFilters_)
        if (known == filter) return false;
    preFilters_.push_back(filter);
    return true;
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    for (auto it = preFilters_.begin(); it != preFilters_.end(); ++it) {
        if (*it == filter) {
            preFilters_.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::SetLayered(bool layered) {
    if (hWndPaint_ == nullptr || (::GetWindowLongW(hWndPaint_, GWL_STYLE) & WS_CHILD) != 0) return;
    // Only switching on needs the function; switching off works without it.
    if (layered && FindUpdateLayeredWindow() == nullptr) return;
    layered_ = layered;
    LONG exStyle = ::GetWindowLongW(hWndPaint_, GWL_EXSTYLE);
    // The style and layered_ must change together: layered_ picks the painting path, and the
    // layered update works only on a window that has the style. The invalidation then repaints
    // everything along the new path.
    exStyle = layered ? (exStyle | WS_EX_LAYERED) : (exStyle & ~WS_EX_LAYERED);
    ::SetWindowLongW(hWndPaint_, GWL_EXSTYLE, exStyle);
    InvalidateWindow();
}

void CPaintManagerUI::LayoutIfNeeded() {
    // Brings a waiting layout forward, so that a hit test need not wait for the next paint.
    if (hWndPaint_ != nullptr && IsUpdateNeeded()) DoLayout();
}

void CPaintManagerUI::InvalidateWindow() {
    // FALSE asks for no background erase, as painting covers the whole dirty area.
    if (hWndPaint_ != nullptr) ::InvalidateRect(hWndPaint_, nullptr, FALSE);
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse) {
    if (hWndPaint_ == nullptr || control == nullptr) return false;
    // Controls choose ids on their own, so a timer is known by control and id together. Setting a
    // known pair again restarts its native timer with the new interval and adds no second entry.
    for (const WindowTimer& timer : timers_) {
        if (timer.control == control && timer.id == id)
            return ::SetTimer(hWndPaint_, timer.nativeId, elapse, nullptr) != 0;
    }
    // The counter moves on even if the system refuses the timer and does not go back when one is
    // killed. With nextTimer_ at 2 the id is 0xB002, and the next new timer gets 0xB003.
    const UINT_PTR nativeId = kFirstKitTimerId + nextTimer_++;
    if (::SetTimer(hWndPaint_, nativeId, elapse, nullptr) == 0) return false;
    timers_.push_back({control, id, nativeId});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->control == control && it->id == id) {
            // Without a window the entry is still removed; the system ends a window's timers along
            // with it.
            if (hWndPaint_ != nullptr) ::KillTimer(hWndPaint_, it->nativeId);
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::KillAllTimers() {
    if (hWndPaint_ != nullptr) {
        for (const WindowTimer& timer : timers_) ::KillTimer(hWndPaint_, timer.nativeId);
    }
    timers_.clear();
}

// Drops the hot, pushed and timer entries that point to the control, so later input and timer
// messages cannot reach it through them. Its state bits are left alone, unlike in SetHot.
void CPaintManagerUI::ForgetWindowState(CControlUI* control) {
    if (hot_ == control) hot_ = nullptr;
    if (pushed_ == control) pushed_ = nullptr;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->control != control) {
            ++it;
            continue;
        }
        if (hWndPaint_ != nullptr) ::KillTimer(hWndPaint_, it->nativeId);
        // A control may own several timers, so the loop runs to the end. The erase already yields
        // the next entry, which is why only the other branch advances.
        it = timers_.erase(it);
    }
}

bool CPaintManagerUI::OnTimer(UINT_PTR nativeId) {
    for (const WindowTimer& timer : timers_) {
        if (timer.nativeId == nativeId) {
            // Copied out: a receiver may kill the timer.
            CControlUI* control = timer.control;
            const UINT id = timer.id;
            SendNotify(control, L"timer", id, 0);
            // Leaves the loop at once, because a receiver that sets or kills timers may have
            // invalidated its iterator.
            return true;
        }
    }
    // Not a kit timer: false lets the message go on to the window that set it.
    return false;
}

void CPaintManagerUI::UpdateWindowRegion() {
    const SIZE corner = GetRoundCorner();
    // A minimized window's rectangle is not its normal size, so no region is cut from it. With no
    // rounding the window keeps the region it has.
    if (::IsIconic(hWndPaint_) || (corner.cx == 0 && corner.cy == 0)) return;
    RECT window = {};
    ::GetWindowRect(hWndPaint_, &window);
    // Region coordinates count from the window's own corner, hence the zeros. The right and bottom
    // edges are left out of a region, so a window of 300 by 200 passes 301 and 201.
    HRGN region = ::CreateRoundRectRgn(0, 0, window.right - window.left + 1,
                                       window.bottom - window.top + 1, corner.cx, corner.cy);
    // On success the window owns the region.
    if (region != nullptr && !::SetWindowRgn(hWndPaint_, region, TRUE)) ::DeleteObject(region);
}

void CPaintManagerUI::OnPaint() {
    if (!windowInitSent_ && GetRoot() != nullptr) {
        // Set before sending, so that a receiver that causes another paint does not get windowinit
        // twice.
        windowInitSent_ = true;
        SendNotify(GetRoot(), L"windowinit");
    }
    RECT client = {};
    ::GetClientRect(hWndPaint_, &client);
    // This path never calls BeginPaint, so the window must be validated by hand or WM_PAINT would
    // keep coming.
    if (layered_) {
        ::ValidateRect(hWndPaint_, nullptr);
        PaintLayered(client);
        return;
    }
    // Painted off screen, then copied: the kit paints only into its own
    // premultiplied bitmaps.
    PAINTSTRUCT ps = {};
    HDC hdc = ::BeginPaint(hWndPaint_, &ps);
    CRenderBitmap bitmap;
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. If the
    // bitmap cannot be made nothing is drawn, but EndPaint must still match BeginPaint.
    if (hdc != nullptr && bitmap.Create(client.right, client.bottom)) {
        // Bitmap and window share coordinates: a dirty rectangle of {10, 20, 110, 70} copies 100
        // by 50 pixels from (10, 20) to (10, 20).
        const RECT& dirty = ps.rcPaint;
        Render(bitmap.GetTarget().ClippedTo(dirty));
        ::BitBlt(hdc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
                 bitmap.GetDC(), dirty.left, dirty.top, SRCCOPY);
    }
    ::EndPaint(hWndPaint_, &ps);
}

void CPaintManagerUI::PaintLayered(const RECT& client) {
    // The whole window goes in one update, with its per-pixel alpha.
    UpdateLayeredWindowFn update = FindUpdateLayeredWindow();
    CRenderBitmap bitmap;
    if (update == nullptr || !bitmap.Create(client.right, client.bottom)) return;
    Render(bitmap.GetTarget());
    RECT window = {};
    ::GetWindowRect(hWndPaint_, &window);
    // The current position is handed back, so the update does not move the window.
    POINT position = {window.left, window.top};
    SIZE size = {client.right, client.bottom};
    POINT origin = {0, 0};
    // The constant alpha of 255 adds no fading of its own; AC_SRC_ALPHA takes the transparency
    // from the bitmap's premultiplied pixels.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = ::GetDC(nullptr);
    update(hWndPaint_, screen, &position, &size, bitmap.GetDC(), &origin, 0, &blend, ULW_ALPHA);
    ::ReleaseDC(nullptr, screen);
}

bool CPaintManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (hWndPaint_ == nullptr) return false;
    // Copied: a filter may remove itself while it runs.
    const std::vector<IMessageFilterUI*> filters = preFilters_;
    // Filters run in the order they were added and ahead of the manager's own handling. The first
    // to set handled ends the search, and the return values of the others are dropped.
    for (IMessageFilterUI* filter : filters) {
        bool handled = false;
        const LRESULT filtered = filter->MessageHandler(message, wParam, lParam, handled);
        if (handled) {
            result = filtered;
            return true;
        }
    }

    switch (message) {
        case WM_ERASEBKGND:
            // Nonzero reports the background as erased, which avoids a flash before the off-screen
            // copy arrives.
            result = 1;
            return true;
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_SIZE:
            // A minimized window has no useful client size, and laying out for it would squeeze
            // the controls.
            if (wParam != SIZE_MINIMIZED) {
                RECT client = {};
                ::GetClientRect(hWndPaint_, &client);
                DoLayout(client);
                UpdateWindowRegion();
            }
            // False although the layout is done, so that the window can still react to its new
            // size.
            return false;
        case WM_TIMER:
            if (OnTimer(wParam)) {
                result = 0;
                return true;
            }
            return false;
        default:
            return HandleInput(message, wParam, lParam, result);
    }
}
