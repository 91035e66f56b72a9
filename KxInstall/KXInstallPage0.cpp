#include "KxInstall/KXInstallPage0.h"

#include "foundation/KxShellOpen.h"

const wchar_t KX_AGREEMENT_URL[] = L"https://www.tavimo.com/agreement.html";

KIT_BEGIN_NOTIFY_MAP(CKXInstallPage0, CNotifyPump)
KIT_ON_NOTIFY(L"click", &CKXInstallPage0::OnClick)
KIT_ON_NOTIFY(L"selectchanged", &CKXInstallPage0::OnSelectChanged)
KIT_END_NOTIFY_MAP()

void CKXInstallPage0::InitPage() {
    Bind<KX_SKIN_VERROOT0>(root_);
    Bind<KX_SKIN_MINBTN>(minBtn_);
    Bind<KX_SKIN_CLOSEBTN>(closeBtn_);
    Bind<KX_SKIN_PROTOCAL_OPT>(agreementOpt_);
    Bind<KX_SKIN_INSTALL_BTN>(installBtn_);
    Bind<KX_SKIN_KX_BTN_PROTOCAL>(agreementBtn_);
    Bind<KX_SKIN_CUSTOM_BTN>(customBtn_);
    SetBackground(root_, KX_SKIN_PAGES[KX_PAGE_AGREEMENT].background);
}

void CKXInstallPage0::OnClick(TNotifyUI& msg) {
    if (HandleTopBar(msg, minBtn_, closeBtn_)) return;
    if (IsSender(msg, installBtn_))
        ShowPage(KX_PAGE_PROGRESS);
    else if (IsSender(msg, customBtn_))
        ShowPage(KX_PAGE_INSTALL_FOLDER);
    else if (IsSender(msg, agreementBtn_))
        ShellOpen(KX_AGREEMENT_URL);
}

void CKXInstallPage0::OnSelectChanged(TNotifyUI& msg) {
    if (!IsSender(msg, agreementOpt_)) return;
    // Read, not toggled: the buttons always agree with the box.
    const bool agreed = agreementOpt_->IsSelected();
    // Each button is tested on its own, so a skin that lacks one still gets the other updated.
    if (customBtn_) customBtn_->SetEnabled(agreed);
    if (installBtn_) installBtn_->SetEnabled(agreed);
}
