#include "KxInstall/KXInstallPage2.h"

#include "KxInstall/KXEvents.h"
#include "KxInstall/KxInstallInfo.h"
#include "KxInstall/KxProductFiles.h"
#include "foundation/KxFolder.h"
#include "foundation/KxLog.h"
#include "foundation/KxShellLink.h"

namespace {

const CKitString kStatusText = L"正在安装，请不要关闭";
const wchar_t kFailedText[] = L"安装失败";
const wchar_t kSource[] = L"KxInstall\\KXInstallPage2";
const wchar_t kFunction[] = L"CKXInstallPage2::OnProgChanged";

// The archive did not open, or some entry was not written whole.
bool ExtractionFailed(int& failedEntries) {
    KxInstallInfo& info = KxInstallInfo::Instance();
    // Filled in whatever the result, because the caller logs the count for an archive that did not
    // open as well.
    failedEntries = info.extractFailed;
    const int state = info.extractState;
    return state == KX_EXTRACT_NO_ARCHIVE || (state == KX_EXTRACT_FINISHED && failedEntries > 0);
}

}  // namespace

KIT_BEGIN_NOTIFY_MAP(CKXInstallPage2, CNotifyPump)
KIT_ON_NOTIFY(L"click", &CKXInstallPage2::OnClick)
KIT_END_NOTIFY_MAP()

void CKXInstallPage2::InitPage() {
    Bind<KX_SKIN_VERROOT2>(root_);
    Bind<KX_SKIN_MINBTN2>(minBtn_);
    Bind<KX_SKIN_CLOSEBTN2>(closeBtn_);
    Bind<KX_SKIN_INSTALL_PRG>(progress_);
    Bind<KX_SKIN_INSTALLPROGLAB>(progressLab_);
    if (progress_) progress_->SetValue(0);
    SetBackground(root_, KX_SKIN_PAGES[KX_PAGE_PROGRESS].background);
}

void CKXInstallPage2::OnClick(TNotifyUI& msg) {
    // A running extraction goes on either way: a close only hides the wizard.
    HandleTopBar(msg, minBtn_, closeBtn_);
}

void CKXInstallPage2::OnProgChanged() {
    const int done = KxInstallInfo::Instance().progressDone;
    const int total = KxInstallInfo::Instance().progressTotal;
    // An archive that does not open, or holds nothing, reports (0, 0).
    const double percent = total == 0 ? 100.0 : static_cast<double>(done) * 100.0 / total;
    // With 1 of 3 entries done, percent is 33.33: the text shows 33.3% and the bar, which takes
    // whole numbers, is set to 33. The division is done in double, as an integer one would lose
    // the decimal place.
    if (progressLab_) {
        CKitString text;
        // Progress messages still queued when the failure was found arrive here later; without
        // this test they would replace the failure text with a percentage.
        if (installFailed_)
            text = kFailedText;
        else
            text.Format(L"%s %.1f%%", kStatusText.GetData(), percent);
        progressLab_->SetText(text);
    }
    if (progress_) progress_->SetValue(static_cast<int>(percent));

    // The counters may have moved on since the first read.
    if (completionHandled_ == 0 &&
        KxInstallInfo::Instance().progressDone == KxInstallInfo::Instance().progressTotal)
        HandleCompletion();
}

void CKXInstallPage2::HandleCompletion() {
    // Set before anything else and never cleared, so further reports with equal counters neither
    // restart the timer nor make the shortcut again.
    completionHandled_ = 1;
    int failedEntries = 0;
    if (ExtractionFailed(failedEntries)) {
        // No shortcut and no page 3: nothing points at a broken install.
        installFailed_ = true;
        if (progressLab_) progressLab_->SetText(kFailedText);
        WriteLogFormat(L"%s %s ExtractZip error. failed entries: %d", kSource, kFunction,
                       failedEntries);
        return;
    }
    ::SetTimer(MainWindow(), KX_TIMER_INSTALL_DONE, KX_TIMER_INSTALL_DONE_MS, nullptr);
    // A shortcut that cannot be made is only logged; the timer is already running, so page 3
    // follows all the same.
    if (KxInstallInfo::Instance().desktopShortcut) MakeDesktopShortcut();
}

void CKXInstallPage2::MakeDesktopShortcut() {
    const CKitString target = GetInstalledAppPath();
    const CKitString link = GetDesktopFolder() + L"\\" + KX_PRODUCT_NAME + L".lnk";
    if (CreateShortcut(target, KxInstallInfo::Instance().installPath, KX_PRODUCT_NAME,
                       GetShortcutIconPath(), link) == 0)
        WriteLogFormat(L"%s %s CreateShortcut error.", kSource, kFunction);
}

LRESULT CKXInstallPage2::OnTimer(UINT, WPARAM timerId, LPARAM, BOOL&) {
    if (timerId != KX_TIMER_INSTALL_DONE) return 0;
    ::KillTimer(MainWindow(), KX_TIMER_INSTALL_DONE);
    // A window timer repeats until it is killed, so without the call above this page would be
    // requested again every second.
    ShowPage(KX_PAGE_COMPLETION);
    return 0;
}
