#include "KxInstall/KXInstallPage1.h"

#include "KxInstall/KxInstallInfo.h"
#include "foundation/KxFolderChooser.h"

KIT_BEGIN_NOTIFY_MAP(CKXInstallPage1, CNotifyPump)
KIT_ON_NOTIFY(L"click", &CKXInstallPage1::OnClick)
KIT_ON_NOTIFY(L"selectchanged", &CKXInstallPage1::OnSelectChanged)
KIT_END_NOTIFY_MAP()

void CKXInstallPage1::InitPage() {
    Bind<KX_SKIN_VERROOT1>(root_);
    Bind<KX_SKIN_MINBTN1>(minBtn_);
    Bind<KX_SKIN_CLOSEBTN1>(closeBtn_);
    Bind<KX_SKIN_GOBACKBTN>(backBtn_);
    Bind<KX_SKIN_INSTALL_BTN1>(installBtn_);
    Bind<KX_SKIN_PATH_LAB>(pathLab_);
    Bind<KX_SKIN_MODIFY_BTN>(modifyBtn_);
    Bind<KX_SKIN_DESKTOP_SHORT_CUT_OPT>(desktopOpt_);
    Bind<KX_SKIN_ADDTASKBAR_OPT>(taskbarOpt_);
    if (pathLab_) pathLab_->SetText(KxInstallInfo::Instance().installPath);
    if (desktopOpt_) desktopOpt_->Selected(KxInstallInfo::Instance().desktopShortcut, true);
    if (taskbarOpt_) taskbarOpt_->Selected(KxInstallInfo::Instance().addToTaskbar, true);
    SetBackground(root_, KX_SKIN_PAGES[KX_PAGE_INSTALL_FOLDER].background);
}

void CKXInstallPage1::OnClick(TNotifyUI& msg) {
    if (HandleTopBar(msg, minBtn_, closeBtn_)) return;
    if (IsSender(msg, installBtn_))
        ShowPage(KX_PAGE_PROGRESS);
    else if (IsSender(msg, backBtn_))
        ShowPage(KX_PAGE_AGREEMENT);
    else if (IsSender(msg, modifyBtn_))
        ChooseInstallFolder();
}

void CKXInstallPage1::OnSelectChanged(TNotifyUI& msg) {
    // IsSender is false for an empty reference, so a match also proves that the option can be
    // dereferenced.
    if (IsSender(msg, desktopOpt_))
        KxInstallInfo::Instance().desktopShortcut = desktopOpt_->IsSelected();
    else if (IsSender(msg, taskbarOpt_))
        KxInstallInfo::Instance().addToTaskbar = taskbarOpt_->IsSelected();
}

void CKXInstallPage1::ChooseInstallFolder() {
    // The current folder is handed to the chooser, and an empty result leaves both the state and
    // the label as they were.
    const CKitString chosen = ChooseFolder(MainWindow(), KxInstallInfo::Instance().installPath);
    if (chosen.IsEmpty()) return;  // cancelled
    // Taken as the shell gives it: no sub-folder is appended.
    KxInstallInfo::Instance().installPath = chosen;
    if (pathLab_) pathLab_->SetText(KxInstallInfo::Instance().installPath);
}
