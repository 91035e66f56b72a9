/*
 * Ties a native window to a C++ object, so that one static window procedure can serve different
 * window classes through the virtual HandleMessage. Create passes the object as the creation
 * parameter, WindowProc stores it in the window's user data at WM_NCCREATE, and Route removes it
 * at WM_NCDESTROY. m_hWnd is set and cleared at those same two points, and ShowModal pumps
 * messages until it is null. Default handling goes through m_baseProc, which superclassing
 * replaces.
 */
#include "kit/window/WindowWnd.h"

#include "kit/core/PaintManagerUI.h"
#include "kit/window/WindowPlacement.h"

namespace {

bool ClassExists(HINSTANCE instance, LPCWSTR name) {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    return ::GetClassInfoExW(instance, name, &existing) != FALSE;
}

}  // namespace

// Derived parts are already gone here, so a derived class whose members take part in message
// handling must call DestroyOrphanWindow in its own destructor; this call then finds a null handle
// and returns. Icons go last, after the window that shows them.
CWindowWnd::~CWindowWnd() {
    DestroyOrphanWindow();
    ReleaseIcons();
}

void CWindowWnd::DestroyOrphanWindow() {
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    if (hWnd == nullptr || !::IsWindow(hWnd)) return;
    // From here on the class's default handling gets the messages, and the
    // window procedure finds no object.
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_baseProc));
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    // DestroyWindow fails for a window of another thread, so such a window is only detached.
    if (::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId()) ::DestroyWindow(hWnd);
}

bool CWindowWnd::RegisterWindowClass() {
    HINSTANCE instance = CPaintManagerUI::GetInstance();
    WNDCLASSW wc = {};
    wc.style = GetClassStyle();
    wc.lpfnWndProc = &CWindowWnd::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = GetWindowClassName();
    if (::RegisterClassW(&wc) != 0) return true;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ||
           ClassExists(instance, wc.lpszClassName);
}

bool CWindowWnd::RegisterSuperclass() {
    HINSTANCE instance = CPaintManagerUI::GetInstance();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // A null instance finds the system classes; the second lookup covers classes registered by the
    // kit's own module.
    if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
        !::GetClassInfoExW(instance, GetSuperClassName(), &wc))
        return false;
    // The object keeps the system class's procedure as its default handling.
    m_baseProc = wc.lpfnWndProc;
    // The remaining fields stay as copied, above all the extra window bytes, which the original
    // procedure may rely on.
    wc.lpfnWndProc = &CWindowWnd::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = GetWindowClassName();
    // m_baseProc belongs to the object, not the class, so it is set before this call: a second
    // object gets it too, although its registration fails with the class already existing.
    if (::RegisterClassExW(&wc) != 0) return true;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS ||
           ClassExists(instance, wc.lpszClassName);
}

HWND CWindowWnd::Create(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, int x, int y, int cx,
                        int cy, HMENU menu) {
    const bool registered =
        GetSuperClassName() != nullptr ? RegisterSuperclass() : RegisterWindowClass();
    if (!registered) return nullptr;
    // WM_NCCREATE arrives inside this call, so m_hWnd is already valid for the creation messages
    // that follow it.
    m_hWnd = ::CreateWindowExW(exStyle, GetWindowClassName(), name, style, x, y, cx, cy, parent,
                               menu, CPaintManagerUI::GetInstance(), this);
    return m_hWnd;
}

UINT CWindowWnd::ShowModal() {
    if (m_hWnd == nullptr) return 0;
    // Read now, because the window can no longer be asked once the loop has ended.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    if (owner != nullptr) ::EnableWindow(owner, FALSE);
    // Clears the result of an earlier run. Close(2) then posts WM_CLOSE with 2, Route stores it,
    // default handling destroys the window, m_hWnd becomes null and 2 is returned.
    m_closeResult = 0;
    MSG msg = {};
    // The handle is cleared when the native window is destroyed, so it is
    // tested after every message.
    while (m_hWnd != nullptr) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to quit: leave and pass it on.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // On an error msg holds no message to dispatch.
        if (got == -1) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Reached from each exit of the loop, so the owner does not stay disabled after a quit or an
    // error.
    if (owner != nullptr) {
        ::EnableWindow(owner, TRUE);
        ::SetFocus(owner);
    }
    return m_closeResult;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus) {
    if (m_hWnd == nullptr) return;
    ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

void CWindowWnd::Close(UINT result) {
    PostMessage(WM_CLOSE, static_cast<WPARAM>(result), 0);
}

void CWindowWnd::CenterWindow() {
    // A child is positioned in its parent's client coordinates, while the work area is in screen
    // coordinates.
    if (m_hWnd == nullptr || (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0) return;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    CenterWindowInArea(m_hWnd, monitor.rcWork, POINT{0, 0});
}

void CWindowWnd::SetIcon(UINT resourceId) {
    if (m_hWnd == nullptr) return;
    HINSTANCE instance = CPaintManagerUI::GetInstance();
    auto load = [&](int sizeMetricX, int sizeMetricY) {
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                               ::GetSystemMetrics(sizeMetricX),
                                               ::GetSystemMetrics(sizeMetricY), LR_DEFAULTCOLOR));
    };
    HICON big = load(SM_CXICON, SM_CYICON);
    HICON small = load(SM_CXSMICON, SM_CYSMICON);
    // With neither size loaded the previous icons stay. With one loaded, the other is sent as
    // null, which removes that icon from the window.
    if (big == nullptr && small == nullptr) return;
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The window no longer shows the previous pair.
    ReleaseIcons();
    m_bigIcon = big;
    m_smallIcon = small;
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWindowWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_baseProc, m_hWnd, message, wParam, lParam);
}

void CWindowWnd::ReleaseIcons() {
    if (m_bigIcon != nullptr) ::DestroyIcon(m_bigIcon);
    if (m_smallIcon != nullptr) ::DestroyIcon(m_smallIcon);
    m_bigIcon = nullptr;
    m_smallIcon = nullptr;
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // stored yet.
    if (self == nullptr) return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return Route(self, hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::Route(CWindowWnd* self, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored before handling, since the handler may destroy the window at once. A close from the
    // title bar carries 0, and a later WM_CLOSE overwrites an earlier one.
    if (message == WM_CLOSE) self->m_closeResult = static_cast<UINT>(wParam);
    if (message != WM_NCDESTROY) return self->HandleMessage(message, wParam, lParam);

    // The handler still sees a valid m_hWnd. The result is kept in a local because self may be
    // gone after OnFinalMessage.
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnFinalMessage(hWnd);  // may delete the object
    return result;
}
