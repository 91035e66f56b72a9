#include "kit/window/PaintWindow.h"

#include "kit/base/ScopedHandle.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/render/RenderBitmap.h"

namespace {

using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                            BLENDFUNCTION*, DWORD);

// Looked up at run time: systems without it keep drawing normally.
UpdateLayeredWindowFn FindUpdateLayeredWindow() {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<UpdateLayeredWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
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
    LONG exStyle = ::GetWindowLongW(hWnd_, GWL_EXSTYLE);
    exStyle = layered ? (exStyle | WS_EX_LAYERED) : (exStyle & ~WS_EX_LAYERED);
    ::SetWindowLongW(hWnd_, GWL_EXSTYLE, exStyle);
    ::InvalidateRect(hWnd_, nullptr, FALSE);
}

void CPaintWindow::UpdateWindowRegion() {
    const SIZE corner = manager_.GetRoundCorner();
    if (::IsIconic(hWnd_) || (corner.cx == 0 && corner.cy == 0)) return;
    RECT window = {};
    ::GetWindowRect(hWnd_, &window);
    CScopedGdiObject<HRGN> region(::CreateRoundRectRgn(0, 0, window.right - window.left + 1,
                                                       window.bottom - window.top + 1, corner.cx,
                                                       corner.cy));
    // On success the window owns the region.
    if (region && ::SetWindowRgn(hWnd_, region.Get(), TRUE)) region.Release();
}

void CPaintWindow::OnPaint() {
    if (!windowInitSent_ && manager_.GetRoot() != nullptr) {
        windowInitSent_ = true;
        manager_.SendNotify(manager_.GetRoot(), L"windowinit");
    }
    RECT client = {};
    ::GetClientRect(hWnd_, &client);
    if (layered_) {
        ::ValidateRect(hWnd_, nullptr);
        PaintLayered(client);
        return;
    }
    // Painted off screen, then copied: the kit paints only into its own
    // premultiplied bitmaps.
    PAINTSTRUCT ps = {};
    HDC hdc = ::BeginPaint(hWnd_, &ps);
    CRenderBitmap bitmap;
    if (hdc != nullptr && bitmap.Create(client.right, client.bottom)) {
        const RECT& dirty = ps.rcPaint;
        manager_.Render(bitmap.GetTarget().ClippedTo(dirty));
        ::BitBlt(hdc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
                 bitmap.GetDC(), dirty.left, dirty.top, SRCCOPY);
        ++paintCount_;
    }
    ::EndPaint(hWnd_, &ps);
}

void CPaintWindow::PaintLayered(const RECT& client) {
    // The whole window goes in one update, with its per-pixel alpha.
    UpdateLayeredWindowFn update = FindUpdateLayeredWindow();
    CRenderBitmap bitmap;
    if (update == nullptr || !bitmap.Create(client.right, client.bottom)) return;
    manager_.Render(bitmap.GetTarget());
    RECT window = {};
    ::GetWindowRect(hWnd_, &window);
    POINT position = {window.left, window.top};
    SIZE size = {client.right, client.bottom};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = ::GetDC(nullptr);
    update(hWnd_, screen, &position, &size, bitmap.GetDC(), &origin, 0, &blend, ULW_ALPHA);
    ++paintCount_;
    ::ReleaseDC(nullptr, screen);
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

    switch (message) {
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                RECT client = {};
                ::GetClientRect(hWnd_, &client);
                manager_.DoLayout(client);
                UpdateWindowRegion();
            }
            return false;
        case WM_TIMER:
            if (timers_.Fire(wParam, manager_)) {
                result = 0;
                return true;
            }
            return false;
        default:
            return input_.Handle(message, wParam, lParam, result);
    }
}
