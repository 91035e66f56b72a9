#pragma once
// The installer's one top-level window: the skinned wizard "KXMainFrame.xml".
// It owns the install worker and the four pages, registers the pages as the
// virtual windows "install0" to "install3", is their event parent, and
// dispatches the events of KXEvents.h.
//
// Threads: everything runs on the UI thread except OnInstallProgress and the
// KX_EVENT_POST it raises, which run on the install worker and only post.
#include <windows.h>

#include <atomic>
#include <functional>

#include "KxInstall/KXInstallPage0.h"
#include "KxInstall/KXInstallPage1.h"
#include "KxInstall/KXInstallPage2.h"
#include "KxInstall/KXInstallPage3.h"
#include "KxInstall/KXInstallThread.h"
#include "foundation/KXObjectWnd.h"

class CTabLayoutUI;

class KXMainFrame : public CKXObjectWnd {
public:
    // Starts the worker thread (it waits for a job) and builds the pages; no
    // native window yet.
    KXMainFrame();
    // Drops the page registrations, destroys the pages, then waits for a
    // running extraction to end; the native window must already be gone.
    ~KXMainFrame() override;

    void OnEvent(int type, int param1, int param2) override;

protected:
    void OnFinalMessage(HWND hWnd) override;
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    KIT_DECLARE_NOTIFY_MAP()

private:
    void StartInstall();
    // The install job's progress callback, on the worker thread.
    void OnInstallProgress(int done, int total);

    // The window that KX_EVENT_POST posts to. The worker reads this copy,
    // never the kit's handle, which the UI thread clears when the window goes;
    // it outlives the worker's join.
    std::atomic<HWND> postWindow_{nullptr};
    CKXInstallThread installThread_;
    CKXInstallPage0 page0_;
    CKXInstallPage1 page1_;
    CKXInstallPage2 page2_;
    CKXInstallPage3 page3_;
    CTabLayoutUI* tabLayout_ = nullptr;  // owned by the kit
};

// Creates the main window and its native window, centred, with icon 101.
// Modal: runs it until it is destroyed, deletes the object and returns null.
// Otherwise: shows it (or leaves it hidden) and returns it; the caller then
// destroys the native window and afterwards deletes the object.
KXMainFrame* CreateMainWindow(HWND parent, KxBase* eventParent, bool modal, const wchar_t* title,
                              std::function<void()> onDestroy, std::function<void()> auxCallback,
                              DWORD style, DWORD exStyle, bool show);
