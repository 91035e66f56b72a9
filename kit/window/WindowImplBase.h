#pragma once
// The skinned window base: a native window whose controls are built from a
// skin file while the window is created, whose notifications go through the
// notification tables, and whose drawing and input belong to its paint manager.
#include "kit/base/KitString.h"
#include "kit/core/NotifyTypes.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/window/NotifyPump.h"
#include "kit/window/WindowWnd.h"

class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback,
                       public IQueryControlText {
public:
    WindowImplBase();
    // A window still there is detached and destroyed first: its messages would
    // otherwise reach the paint manager while it is being destroyed.
    ~WindowImplBase() override;

    // Called once the control tree is built and attached, inside WM_CREATE.
    virtual void InitWindow() {}
    void Notify(TNotifyUI& msg) override;

    CPaintManagerUI& GetPaintManager() { return m_PaintManager; }

protected:
    virtual CKitString GetSkinFile() = 0;
    // Empty: the skin is looked up by file name.
    virtual CKitString GetSkinType() { return CKitString(); }
    virtual LPCWSTR GetManagerName() { return nullptr; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }

    // The kit's click handler: the standard title-bar buttons by name.
    virtual void OnClick(TNotifyUI& msg);
    // Everything the kit does not handle itself; set handled to stop it there.
    virtual LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Leaves the manager's filters and receivers; the manager forgets the
    // window and its control tree.
    void OnFinalMessage(HWND hWnd) override;

    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    CControlUI* CreateControl(LPCWSTR className) override { return nullptr; }
    LPCWSTR QueryControlText(LPCWSTR key, LPCWSTR type) override { return nullptr; }

    CPaintManagerUI m_PaintManager;

    KIT_DECLARE_NOTIFY_MAP()

private:
    LRESULT OnCreate();
    // The window's own handling of a message, in the paint manager's message
    // scope; the default processing comes after it, outside.
    bool HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};
