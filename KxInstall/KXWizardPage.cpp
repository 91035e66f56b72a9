/*
 * Gives the pages their shared top-bar handling and their route to the event parent. ShowPage
 * falls back to the page's own OnEvent, which forwards nothing but KX_EVENT_POST, so a page
 * without a parent drops the request.
 */
#include "KxInstall/KXWizardPage.h"

#include "KxInstall/KXEvents.h"
#include "kit/core/ControlUI.h"

void CKXWizardPage::OnEvent(int type, int param1, int param2) {
    if (type == KX_EVENT_POST && eventParent) eventParent->OnEvent(type, param1, param2);
}

bool CKXWizardPage::HandleTopBar(const TNotifyUI& msg, const KxControlRef<CControlUI>& minimise,
                                 const KxControlRef<CControlUI>& close) {
    if (IsSender(msg, minimise)) {
        ::SendMessageW(MainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return true;
    }
    // Posted rather than sent, so the click handler returns before the window starts to close.
    if (IsSender(msg, close)) {
        ::PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

void CKXWizardPage::ShowPage(int page) {
    KxBase* target = eventParent ? eventParent.get() : this;
    target->OnEvent(KX_EVENT_SHOW_PAGE, page, 0);
}

void CKXWizardPage::SetBackground(const KxControlRef<CControlUI>& root, const wchar_t* image) {
    if (root) root->SetBkImage(image);
}
