#pragma once
// Page 3: the installation is complete; its button writes the uninstall
// entry, pins the application (when page 1 left that option on), closes the
// wizard and starts the application.
#include "KxInstall/KXWizardPage.h"
#include "kit/controls/ButtonUI.h"
#include "kit/layout/VerticalLayoutUI.h"

class CKXInstallPage3 : public CKXWizardPage {
public:
    using CKXWizardPage::CKXWizardPage;

    void InitPage();
    void OnClick(TNotifyUI& msg) override;

    KIT_DECLARE_NOTIFY_MAP()

private:
    void Complete();

    KxControlRef<CVerticalLayoutUI> root_;
    KxControlRef<CButtonUI> minBtn_;
    KxControlRef<CButtonUI> closeBtn_;
    KxControlRef<CButtonUI> completeBtn_;
};
