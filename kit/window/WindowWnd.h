#pragma once
// The kit's native window: registers its class, creates the window, routes its
// messages to HandleMessage and runs it modally.
//
// Ownership: the object outlives its native window. When the window is
// destroyed the object's handle is cleared first, then OnFinalMessage runs; a
// window that is not run modally may delete itself there. An object that goes
// first takes its window along: its messages stop reaching the object, then
// the window is destroyed (by the thread that owns it).
#include <windows.h>

class CWindowWnd {
public:
    CWindowWnd() = default;
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;
    virtual ~CWindowWnd();

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }  // NOLINT: used like a handle

    bool RegisterWindowClass();
    bool RegisterSuperclass();

    // Null when the class cannot be registered or the window not created.
    HWND Create(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                HMENU menu = nullptr);

    // Shows the window normally (or hides it), disables the owner and pumps
    // messages until the native window is gone; returns the wParam of the last
    // WM_CLOSE the window received.
    UINT ShowModal();
    void ShowWindow(bool show = true, bool takeFocus = true);
    // Posts WM_CLOSE with the given result.
    void Close(UINT result = IDOK);
    // Middle of the owner, or of the monitor's work area without one, kept
    // inside the work area.
    void CenterWindow();
    // Icon resource of the kit's module instance, as big and small icon.
    void SetIcon(UINT resourceId);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    virtual LPCWSTR GetWindowClassName() const = 0;
    // A system class to build on; none by default.
    virtual LPCWSTR GetSuperClassName() const { return nullptr; }
    virtual UINT GetClassStyle() const { return 0; }

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs after the native window is gone and the handle cleared.
    virtual void OnFinalMessage(HWND hWnd) {}
    // Detaches the native window from the object and destroys it; for
    // destructors, so that no message reaches an object being torn down.
    void DestroyOrphanWindow();

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Route(CWindowWnd* self, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ReleaseIcons();

    WNDPROC m_baseProc = ::DefWindowProcW;
    UINT m_closeResult = 0;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
};
