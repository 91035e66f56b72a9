/*
 * Connects the wizard pages, the install worker and the window's message queue. A page's request
 * reaches OnEvent directly on the UI thread, and showing the progress page also queues a job. The
 * worker reports through OnInstallProgress, which stores the counters and raises KX_EVENT_POST;
 * the posted message comes back through HandleCustomMessage as KX_EVENT_PROGRESS and updates page
 * 2. InitWindow has to run first, since it supplies the window handle for those posts and binds
 * the pages' controls.
 */
#include "KxInstall/KXMainFrame.h"

#include "KxInstall/KXEvents.h"
#include "KxInstall/KxInstallInfo.h"
#include "foundation/KxFolder.h"
#include "kit/layout/TabLayoutUI.h"
#include "resources/KxResourceIds.h"
#include "resources/KxSkinNames.h"

KIT_BEGIN_NOTIFY_MAP(KXMainFrame, CKXObjectWnd)
KIT_END_NOTIFY_MAP()

KXMainFrame::KXMainFrame()
    : page0_(&m_PaintManager),
      page1_(&m_PaintManager),
      page2_(&m_PaintManager),
      page3_(&m_PaintManager) {
    skinFile = L"KXMainFrame.xml";
    windowClassName = L"kxmainframe";
    // The array order has to match KX_SKIN_PAGES, because one index picks both the virtual
    // window's name and the page registered under it.
    CKXWizardPage* const pages[KX_PAGE_COUNT] = {&page0_, &page1_, &page2_, &page3_};
    for (int i = 0; i < KX_PAGE_COUNT; ++i) {
        AddVirtualWnd(KX_SKIN_PAGES[i].virtualWnd, pages[i]);
        pages[i]->SetEventParent(this);
    }
}

KXMainFrame::~KXMainFrame() {
    // The registrations hold pointers to member pages, so they are removed here, while those
    // members still exist.
    for (const KxSkinPage& page : KX_SKIN_PAGES) RemoveVirtualWnd(page.virtualWnd);
    tabLayout_ = nullptr;
    // The members go in reverse order: pages 3 to 0, then the worker, whose
    // join waits for a running extraction.
}

void KXMainFrame::OnEvent(int type, int param1, int param2) {
    switch (type) {
        case KX_EVENT_POST:
            // Without a window there is nobody to tell (a null handle would
            // post to this thread instead).
            if (HWND window = postWindow_.load())
                ::PostMessageW(window, KX_MSG_EVENT, static_cast<WPARAM>(param1), 0);
            break;
        case KX_EVENT_SHOW_PAGE:
            if (tabLayout_) tabLayout_->SelectItem(param1);
            // Whatever the selection gave: page 2 always starts the installation.
            if (param1 == KX_PAGE_PROGRESS) OnEvent(KX_EVENT_START_INSTALL, 0, 0);
            break;
        case KX_EVENT_START_INSTALL:
            StartInstall();
            break;
        case KX_EVENT_PROGRESS:
            page2_.OnProgChanged();
            break;
        default:
            break;
    }
}

void KXMainFrame::InitWindow() {
    // Has to be set before a job is queued, because OnEvent drops progress posts while this handle
    // is null.
    postWindow_ = GetHWND();
    m_PaintManager.SetLayered(true);
    tabLayout_ = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl(KX_SKIN_TAB_INSTALL));
    // The install state's first use: page 1 shows this folder.
    KxInstallInfo::Instance().installPath = GetDefaultInstallFolder();
    page0_.InitPage();
    page1_.InitPage();
    page2_.InitPage();
    page3_.InitPage();
    if (tabLayout_) tabLayout_->SelectItem(KX_PAGE_AGREEMENT);
}

LRESULT KXMainFrame::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                         BOOL& handled) {
    // Stays FALSE even for the messages acted on below, since OnTimer does not change it either.
    handled = FALSE;
    if (message == WM_TIMER)
        page2_.OnTimer(message, wParam, lParam, handled);
    else if (message == KX_MSG_EVENT)
        OnEvent(static_cast<int>(wParam), 0, 0);
    return 0;
}

void KXMainFrame::OnFinalMessage(HWND hWnd) {
    postWindow_ = nullptr;  // reports that come later have no page left to show them
    CKXObjectWnd::OnFinalMessage(hWnd);
}

void KXMainFrame::StartInstall() {
    UNINSTALL_INFO job;
    job.zipPath = GetInstallerFolder() + L"\\kx.zip";
    job.destFolder = KxInstallInfo::Instance().installPath;  // a copy, taken now
    // The captured pointer stays valid for the whole job: destroying installThread_ joins the
    // worker before postWindow_ and the base class go.
    job.onProgress = [this](int done, int total) { OnInstallProgress(done, total); };
    installThread_.Push(job);
}

void KXMainFrame::OnInstallProgress(int done, int total) {
    // Both counters are stored before the event is raised, so the handler of the posted message
    // finds values at least as new as this report.
    KxInstallInfo::Instance().progressDone.exchange(done);
    KxInstallInfo::Instance().progressTotal.exchange(total);
    KxBase* target = eventParent ? eventParent.get() : this;
    // When this frame is the target, the last argument goes no further: the post carries param1
    // alone, and page 2 compares the counters itself.
    target->OnEvent(KX_EVENT_POST, KX_EVENT_PROGRESS, done == total ? 1 : 0);
}

KXMainFrame* CreateMainWindow(HWND parent, KxBase* eventParent, bool modal, const wchar_t* title,
                              std::function<void()> onDestroy, std::function<void()> auxCallback,
                              DWORD style, DWORD exStyle, bool show) {
    auto* frame = new KXMainFrame();
    // The callbacks are set before Create, so they are in place from the window's first message.
    frame->SetOnDestroy(onDestroy);
    frame->SetAuxCallback(auxCallback);
    frame->Create(parent, title, style, exStyle);
    frame->CenterWindow();
    frame->SetIcon(KX_IDI_SETUP);
    frame->SetEventParent(eventParent);
    if (!modal) {
        frame->ShowWindow(show);
        return frame;
    }
    frame->ShowModal();
    // Can block for a while, as the destructor waits for an extraction that is still running.
    delete frame;
    return nullptr;
}
