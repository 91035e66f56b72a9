#include "KxInstall/KXInstallPage3.h"

#include <shellapi.h>

#include "KxInstall/KxInstallInfo.h"
#include "KxInstall/KxProductFiles.h"
#include "foundation/KxLog.h"
#include "foundation/KxTaskbarPin.h"
#include "foundation/KxUninstall.h"

KIT_BEGIN_NOTIFY_MAP(CKXInstallPage3, CNotifyPump)
KIT_ON_NOTIFY(L"click", &CKXInstallPage3::OnClick)
KIT_END_NOTIFY_MAP()

void CKXInstallPage3::InitPage() {
    Bind<KX_SKIN_VERROOT3>(root_);
    Bind<KX_SKIN_MINBTN3>(minBtn_);
    Bind<KX_SKIN_CLOSEBTN3>(closeBtn_);
    Bind<KX_SKIN_COMPLETE_BTN>(completeBtn_);
    SetBackground(root_, KX_SKIN_PAGES[KX_PAGE_COMPLETION].background);
}

void CKXInstallPage3::OnClick(TNotifyUI& msg) {
    // The close button ends here: no uninstall entry, no pin, no start.
    if (HandleTopBar(msg, minBtn_, closeBtn_)) return;
    if (IsSender(msg, completeBtn_)) Complete();
}

void CKXInstallPage3::Complete() {
    const CKitString target = GetInstalledAppPath();
    const CKitString installPath = KxInstallInfo::Instance().installPath;
    WriteUninstallEntry(installPath);
    // The && keeps PinToTaskbar from being called when the option is off. A result of 0 is logged
    // and nothing more, so the application is started even when the pin failed.
    if (KxInstallInfo::Instance().addToTaskbar &&
        PinToTaskbar(target, installPath, KX_PRODUCT_NAME, KX_PRODUCT_NAME, GetShortcutIconPath(),
                     0) == 0)
        WriteLogFormat(L"%s %s CreateShortcut error.", L"KxInstall\\KXInstallPage3",
                       L"CKXInstallPage3::OnClick");
    // Hidden at once; the posted close ends the wizard after this handler.
    ::ShowWindow(MainWindow(), SW_HIDE);
    ::PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
    ::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}
