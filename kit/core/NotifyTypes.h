#pragma once
// What the kit hands to the program: notifications and its call-backs.
#include <windows.h>

#include "kit/base/KitString.h"

class CControlUI;

struct TNotifyUI {
    CKitString sType;        // "click", "selectchanged", "tabselect", ...
    CKitString sVirtualWnd;  // the sender's virtual window (nearest `virtualwnd`)
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse{};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class INotifyUI {
public:
    virtual void Notify(TNotifyUI& msg) = 0;

protected:
    ~INotifyUI() = default;
};

class IMessageFilterUI {
public:
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;

protected:
    ~IMessageFilterUI() = default;
};

class IDialogBuilderCallback {
public:
    // A control for an element name the kit does not know, or null.
    virtual CControlUI* CreateControl(const wchar_t* pstrClass) = 0;

protected:
    ~IDialogBuilderCallback() = default;
};

class IQueryControlText {
public:
    virtual const wchar_t* QueryControlText(const wchar_t* lpstrId, const wchar_t* lpstrType) = 0;

protected:
    ~IQueryControlText() = default;
};
