#include "kit/window/WindowImplBase.h"

#include <memory>

#include "kit/builder/DialogBuilder.h"
#include "kit/core/ControlUI.h"
#include "kit/window/PaintWindow.h"

KIT_BEGIN_NOTIFY_MAP(WindowImplBase, CNotifyPump)
KIT_ON_NOTIFY(L"click", &WindowImplBase::OnClick)
KIT_END_NOTIFY_MAP()

WindowImplBase::WindowImplBase() {
    // Installed before any window exists, so that Init in OnCreate has a window side to attach.
    m_PaintManager.SetWindowSide(std::make_unique<CPaintWindow>(m_PaintManager));
}

WindowImplBase::~WindowImplBase() {
    if (m_hWnd != nullptr) m_PaintManager.ReleaseWindow();
    DestroyOrphanWindow();
}

void WindowImplBase::Notify(TNotifyUI& msg) {
    NotifyPump(msg);
}

// The window buttons are known by their control names alone; other names are ignored here.
// Minimize, maximize and restore go through WM_SYSCOMMAND, the same path a system title bar uses.
void WindowImplBase::OnClick(TNotifyUI& msg) {
    if (msg.pSender == nullptr) return;
    const CKitString name = msg.pSender->GetName();
    if (name == L"closebtn")
        Close(1);
    else if (name == L"minbtn")
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (name == L"maxbtn")
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    else if (name == L"restorebtn")
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
}

LRESULT WindowImplBase::MessageHandler(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnCreate() {
    LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    // Without the caption style the system draws no title bar. The clip styles keep painting off
    // sibling and child windows.
    style &= ~WS_CAPTION;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

    // Comes before the build, because timers and layered mode are refused while the manager has no
    // window.
    m_PaintManager.Init(m_hWnd, GetManagerName());
    // Puts this window's MessageHandler ahead of the manager's own handling.
    m_PaintManager.AddPreMessageFilter(this);

    const CKitString skinFile = GetSkinFile();
    const CKitString skinType = GetSkinType();
    CDialogBuilder builder;
    CControlUI* root = builder.Create(skinFile, skinType.IsEmpty() ? nullptr : skinType.GetData(),
                                      this, &m_PaintManager);
    // A skin that cannot be built ends the process, so the code below can count on a root.
    if (root == nullptr) {
        const CKitString text = CKitString(L"加载资源文件失败：") + skinFile;
        ::MessageBoxW(nullptr, text, L"Duilib", MB_OK | MB_ICONERROR);
        ::ExitProcess(1);
    }
    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    // The skin gives the window its size.
    const SIZE size = m_PaintManager.GetInitSize();
    // A size with a zero or negative side is ignored and the window keeps the one it was created
    // with.
    if (size.cx > 0 && size.cy > 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Runs last, so an override finds the controls attached and the size set.
    InitWindow();
    return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleOwnMessage(message, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

bool WindowImplBase::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
    const CPaintManagerUI::MessageScope scope(m_PaintManager, m_hWnd);
    switch (message) {
        case WM_CREATE:
            result = OnCreate();
            return true;
        case WM_NCACTIVATE:
            // The skin draws the whole window; no frame is painted on activation.
            if (::IsIconic(m_hWnd)) break;
            result = wParam == 0 ? TRUE : FALSE;
            return true;
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            // The client area is the whole window, and there is no frame to paint.
            result = 0;
            return true;
        default:
            break;
    }
    BOOL handled = FALSE;
    result = HandleCustomMessage(message, wParam, lParam, handled);
    return handled || m_PaintManager.MessageHandler(message, wParam, lParam, result);
}

void WindowImplBase::OnFinalMessage(HWND) {
    // The manager must not keep pointers to this window as filter or notifier, so both go before
    // the release.
    m_PaintManager.RemovePreMessageFilter(this);
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.ReleaseWindow();
    // The controls belong to the window that is gone.
    m_PaintManager.AttachDialog(nullptr);
}
