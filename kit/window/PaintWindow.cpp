#include "kit/window/PaintWindow.h"

#include "kit/base/ScopedHandle.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/window/RoundRegion.h"

namespace {

using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                            BLENDFUNCTION*, DWORD);
using UpdateLayeredWindowIndirectFn = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);

// Looked up at run time: systems without them keep drawing normally, or
// update the whole layered window each time.
template <typename Fn>
Fn FindUser32(const char* name) {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

UpdateLayeredWindowFn FindUpdateLayeredWindow() {
    return FindUser32<UpdateLayeredWindowFn>("UpdateLayeredWindow");
}

// Beside the kit's control timers (from 0xB000 up) and the small ids of windows.
constexpr UINT_PTR kFrameTimerId = 0xAFFF;

// Asks the window for its next frame; registered, so no window's own message collides.
UINT FrameMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"KitLayeredFrame");
    return message;
}

}  // namespace

void CPaintWindow::Attach(HWND hWnd) {
    hWnd_ = hWnd;
    windowInitSent_ = false;
    paintCount_ = 0;
    input_.Attach(hWnd);
    timers_.Attach(hWnd);
}

void CPaintWindow::Release() {
    if (hWnd_ != nullptr) ::KillTimer(hWnd_, kFrameTimerId);
    frame_ = Frame::kNone;
    sizePresented_ = false;
    dirty_ = RECT{};
    timers_.KillAll();
    toolTip_.Destroy();
    input_.Release();
    timers_.Attach(nullptr);
    hWnd_ = nullptr;
}

void CPaintWindow::ForgetControl(CControlUI* control) {
    input_.ForgetControl(control);
    timers_.KillAllOf(control);
}

bool CPaintWindow::AddPreMessageFilter(IMessageFilterUI* filter) {
    for (IMessageFilterUI* known : preFilters_)
        if (known == filter) return false;
    preFilters_.push_back(filter);
    return true;
}

bool CPaintWindow::RemovePreMessageFilter(IMessageFilterUI* filter) {
    for (auto it = preFilters_.begin(); it != preFilters_.end(); ++it) {
        if (*it == filter) {
            preFilters_.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintWindow::SetLayered(bool layered) {
    if (hWnd_ == nullptr || (::GetWindowLongW(hWnd_, GWL_STYLE) & WS_CHILD) != 0) return;
    if (layered && FindUpdateLayeredWindow() == nullptr) return;
    layered_ = layered;
    sizePresented_ = false;
    if (!layered) {
        ::KillTimer(hWnd_, kFrameTimerId);
        frame_ = Frame::kNone;
        dirty_ = RECT{};
    }
    LONG exStyle = ::GetWindowLongW(hWnd_, GWL_EXSTYLE);
    exStyle = layered ? (exStyle | WS_EX_LAYERED) : (exStyle & ~WS_EX_LAYERED);
    ::SetWindowLongW(hWnd_, GWL_EXSTYLE, exStyle);
    // One painting takes over from the other, with all of the window.
    if (layered) {
        ::ValidateRect(hWnd_, nullptr);
        Invalidate(nullptr);
    } else {
        ::InvalidateRect(hWnd_, nullptr, FALSE);
    }
}

void CPaintWindow::UpdateWindowRegion() {
    if (::IsIconic(hWnd_)) return;
    RECT window = {};
    ::GetWindowRect(hWnd_, &window);
    CScopedGdiObject<HRGN> region(CreateRoundCornerRegion(
        window.right - window.left, window.bottom - window.top, manager_.GetRoundCorner()));
    // On success the window owns the region.
    if (region && ::SetWindowRgn(hWnd_, region.Get(), TRUE)) region.Release();
}

void CPaintWindow::SendWindowInitOnce() {
    if (windowInitSent_ || manager_.GetRoot() == nullptr) return;
    windowInitSent_ = true;
    manager_.SendNotify(manager_.GetRoot(), L"windowinit");
}

void CPaintWindow::Invalidate(const RECT* rc) {
    // InvalidateRect without a window would repaint every window on the desktop.
    if (hWnd_ == nullptr) return;
    if (!layered_) {
        ::InvalidateRect(hWnd_, rc, FALSE);
        return;
    }
    // Within the client and the rectangle the tree is laid out in: an
    // iconic window's client is not the one its next frame is painted at.
    RECT bounds = {}, area = {};
    ::GetClientRect(hWnd_, &bounds);
    UnionRect(&bounds, &bounds, &manager_.GetLayoutRect());
    if (!IntersectRect(&area, rc != nullptr ? rc : &bounds, &bounds)) return;
    UnionRect(&dirty_, &dirty_, &area);
    ScheduleFrame();
}

void CPaintWindow::ScheduleFrame() {
    if (frame_ != Frame::kNone) return;
    frame_ = Frame::kComing;
    // Due now: posted, to come after what is queued (a full queue takes no
    // post: the timer then). Otherwise timed for the end of the frame time.
    if (pacer_.IsDue() && ::PostMessageW(hWnd_, FrameMessage(), 0, 0)) return;
    TimeFrame();
}

void CPaintWindow::TimeFrame() {
    ::SetTimer(hWnd_, kFrameTimerId, pacer_.MsUntilDue(), nullptr);
}

void CPaintWindow::PaintFrameIfDue() {
    if (frame_ == Frame::kComing && pacer_.IsDue()) PaintFrame();
}

void CPaintWindow::PaintFrame(bool beingShown) {
    ::KillTimer(hWnd_, kFrameTimerId);
    RECT client = {};
    ::GetClientRect(hWnd_, &client);
    if (!(beingShown || ::IsWindowVisible(hWnd_)) || ::IsIconic(hWnd_) || IsRectEmpty(&client)) {
        // Nobody would see it: kept, dirty rectangle and all.
        frame_ = Frame::kHeld;
        return;
    }
    SendWindowInitOnce();
    // The layout goes first: what it moves joins this frame.
    LayOut(client);
    frame_ = Frame::kNone;
    RECT dirty = dirty_;
    dirty_ = RECT{};
    if (ResizeBackBuffer(client)) dirty = client;
    if (backBuffer_.GetDC() == nullptr || !IntersectRect(&dirty, &dirty, &client)) return;
    const CRenderTarget target = backBuffer_.GetTarget().ClippedTo(dirty);
    CRenderBitmap::Clear(target);
    manager_.Render(target);
    Present(dirty);
    pacer_.FramePainted();
    ++paintCount_;
}

bool CPaintWindow::ResizeBackBuffer(const RECT& client) {
    if (backBuffer_.GetWidth() == client.right && backBuffer_.GetHeight() == client.bottom)
        return false;
    sizePresented_ = false;
    return backBuffer_.Create(client.right, client.bottom);
}

void CPaintWindow::Present(const RECT& dirty) {
    // The position stays the window's own; the size is told when it changes.
    const SIZE size = {backBuffer_.GetWidth(), backBuffer_.GetHeight()};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    static const auto indirect =
        FindUser32<UpdateLayeredWindowIndirectFn>("UpdateLayeredWindowIndirect");
    if (indirect != nullptr) {
        UPDATELAYEREDWINDOWINFO info = {};
        info.cbSize = sizeof(info);
        info.psize = sizePresented_ ? nullptr : &size;
        info.hdcSrc = backBuffer_.GetDC();
        info.pptSrc = &origin;
        info.pblend = &blend;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = sizePresented_ ? &dirty : nullptr;
        sizePresented_ = indirect(hWnd_, &info) != FALSE;
        return;
    }
    // Without the dirty rectangle: the whole window goes.
    UpdateLayeredWindowFn update = FindUpdateLayeredWindow();
    if (update == nullptr) return;
    SIZE whole = size;
    update(hWnd_, nullptr, nullptr, &whole, backBuffer_.GetDC(), &origin, 0, &blend, ULW_ALPHA);
}

void CPaintWindow::LandFrameAsItAppears(bool beingShown) {
    if (IsOutermostMessage()) {
        PaintFrame(beingShown);
        return;
    }
    // A handler that shows its window gets the frame when it is done.
    if (frame_ == Frame::kHeld) {
        frame_ = Frame::kNone;
        ScheduleFrame();
    }
}

void CPaintWindow::LayOut(const RECT& client) {
    if (manager_.IsUpdateNeeded() || !EqualRect(&client, &manager_.GetLayoutRect()))
        manager_.DoLayout(client);
}

void CPaintWindow::OnPaint() {
    SendWindowInitOnce();
    if (layered_) {
        // The system's own requests join the layered frames.
        ::ValidateRect(hWnd_, nullptr);
        Invalidate(nullptr);
        return;
    }
    RECT client = {};
    ::GetClientRect(hWnd_, &client);
    // Painted off screen, then copied: the kit paints only into its own
    // premultiplied bitmaps.
    PAINTSTRUCT ps = {};
    HDC hdc = ::BeginPaint(hWnd_, &ps);
    ResizeBackBuffer(client);
    if (hdc != nullptr && backBuffer_.GetDC() != nullptr) {
        const RECT& dirty = ps.rcPaint;
        const CRenderTarget target = backBuffer_.GetTarget().ClippedTo(dirty);
        CRenderBitmap::Clear(target);
        manager_.Render(target);
        ::BitBlt(hdc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
                 backBuffer_.GetDC(), dirty.left, dirty.top, SRCCOPY);
        ++paintCount_;
    }
    ::EndPaint(hWnd_, &ps);
}

void CPaintWindow::EnterMessage() {
    // A timer waits while posted messages keep coming: a due frame then lands
    // with the next message, unless that one comes from inside another.
    if (IsOutermostMessage()) PaintFrameIfDue();
}

bool CPaintWindow::IsOutermostMessage() const {
    return CPaintManagerUI::MessageScope::OpenFor(hWnd_) == 1;
}

bool CPaintWindow::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (hWnd_ == nullptr) return false;
    // Copied: a filter may remove itself while it runs.
    const std::vector<IMessageFilterUI*> filters = preFilters_;
    for (IMessageFilterUI* filter : filters) {
        bool handled = false;
        const LRESULT filtered = filter->MessageHandler(message, wParam, lParam, handled);
        if (handled) {
            result = filtered;
            return true;
        }
    }

    if (message == FrameMessage()) {
        // Painted already, held, or not due yet: the timer has it then. From
        // a handler's modal loop (a dialog) too, where the frames go on.
        PaintFrameIfDue();
        if (frame_ == Frame::kComing) TimeFrame();
        result = 0;
        return true;
    }
    switch (message) {
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_SHOWWINDOW:
            // Before it appears: the system would show the last frame it got.
            if (wParam != FALSE && frame_ != Frame::kNone) LandFrameAsItAppears(true);
            return false;
        case WM_WINDOWPOSCHANGED:
            // Shown, restored or grown from nothing: the held frame lands.
            if (frame_ == Frame::kHeld) LandFrameAsItAppears(false);
            return false;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                RECT client = {};
                ::GetClientRect(hWnd_, &client);
                LayOut(client);
                UpdateWindowRegion();
            }
            return false;
        case WM_TIMER:
            if (wParam == kFrameTimerId) {
                ::KillTimer(hWnd_, kFrameTimerId);
                if (frame_ == Frame::kComing) PaintFrame();
                result = 0;
                return true;
            }
            if (timers_.Fire(wParam, manager_)) {
                result = 0;
                return true;
            }
            return false;
        default:
            return input_.Handle(message, wParam, lParam, result);
    }
}
