#pragma once
// Page 0: the user agreement (a tick box that gates both install buttons, and
// a link to the agreement page), quick install and the way to custom install.
#include "KxInstall/KXWizardPage.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/OptionUI.h"
#include "kit/layout/VerticalLayoutUI.h"

// The user agreement, opened in the default browser.
extern const wchar_t KX_AGREEMENT_URL[];

class CKXInstallPage0 : public CKXWizardPage {
public:
    using CKXWizardPage::CKXWizardPage;

    void InitPage();
    void OnClick(TNotifyUI& msg) override;
    // Both install buttons follow the tick box.
    virtual void OnSelectChanged(TNotifyUI& msg);

    KIT_DECLARE_NOTIFY_MAP()

private:
    KxControlRef<CVerticalLayoutUI> root_;
    KxControlRef<CButtonUI> minBtn_;
    KxControlRef<CButtonUI> closeBtn_;
    KxControlRef<COptionUI> agreementOpt_;
    KxControlRef<CButtonUI> installBtn_;
    KxControlRef<CButtonUI> agreementBtn_;
    KxControlRef<CButtonUI> customBtn_;
};
