#pragma once
// Page 1: the install folder (shown, and changed through the shell's folder
// chooser) and the two options, kept in the install state.
#include "KxInstall/KXWizardPage.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/OptionUI.h"
#include "kit/layout/VerticalLayoutUI.h"

class CKXInstallPage1 : public CKXWizardPage {
public:
    using CKXWizardPage::CKXWizardPage;

    // Shows the install state's folder and options; run after the main window
    // has set the default folder.
    void InitPage();
    void OnClick(TNotifyUI& msg) override;
    // Records each option's state in the install state.
    virtual void OnSelectChanged(TNotifyUI& msg);

    KIT_DECLARE_NOTIFY_MAP()

private:
    void ChooseInstallFolder();

    KxControlRef<CVerticalLayoutUI> root_;
    KxControlRef<CButtonUI> minBtn_;
    KxControlRef<CButtonUI> closeBtn_;
    KxControlRef<CButtonUI> backBtn_;
    KxControlRef<CButtonUI> installBtn_;
    KxControlRef<COptionUI> desktopOpt_;
    KxControlRef<COptionUI> taskbarOpt_;
    KxControlRef<CLabelUI> pathLab_;
    KxControlRef<CButtonUI> modifyBtn_;
};
