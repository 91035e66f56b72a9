#pragma once
// Page 2: the extraction's progress as a bar and a text with one decimal
// place. At the end it waits one second (KX_TIMER_INSTALL_DONE) and shows page
// 3 after making the desktop shortcut; a failed extraction stops here instead.
#include "KxInstall/KXWizardPage.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/ProgressUI.h"
#include "kit/layout/VerticalLayoutUI.h"

class CKXInstallPage2 : public CKXWizardPage {
public:
    using CKXWizardPage::CKXWizardPage;

    void InitPage();
    void OnClick(TNotifyUI& msg) override;
    // Re-reads the install state's counters; the end is handled only once.
    void OnProgChanged();
    // Acts on KX_TIMER_INSTALL_DONE only; leaves `handled` as it is.
    LRESULT OnTimer(UINT message, WPARAM timerId, LPARAM lParam, BOOL& handled);

    KIT_DECLARE_NOTIFY_MAP()

private:
    void HandleCompletion();
    void MakeDesktopShortcut();

    int completionHandled_ = 0;
    bool installFailed_ = false;  // set once, when the completion finds a failure
    KxControlRef<CVerticalLayoutUI> root_;
    KxControlRef<CButtonUI> minBtn_;
    KxControlRef<CButtonUI> closeBtn_;
    KxControlRef<CProgressUI> progress_;
    KxControlRef<CLabelUI> progressLab_;
};
