/*
 * Waits for the dialog on a second thread and stores what it saw in atomics, which other threads
 * may read meanwhile; the destructor joins that thread.
 */
#include "ChooserDriver.h"

#include <cstdio>

#include "support/DialogDriver.h"

// thread_ is the last member, so everything Run reads is initialized before the thread starts.
ChooserDriver::ChooserDriver(HWND window, bool confirm, std::wstring start)
    : window_(window),
      confirm_(confirm),
      start_(std::move(start)),
      thread_([this] { Run(); }) {}

ChooserDriver::~ChooserDriver() {
    thread_.join();
}

void ChooserDriver::Run() {
    HWND chooser =
        WaitForDialog(GetWindowThreadProcessId(window_, nullptr), [](HWND) { return true; });
    if (chooser == nullptr) {
        std::printf("chooser driver: no chooser appeared\n");
        return;
    }
    owner_ = GetWindow(chooser, GW_OWNER);
    windowEnabled_ = IsWindowEnabled(window_) != FALSE;
    if (!start_.empty() && !WaitForSelected(chooser, start_)) {
        std::printf("chooser driver: the chooser never showed \"%ls\"\n", start_.c_str());
        Press(chooser, IDCANCEL);
        return;
    }
    Press(chooser, confirm_ ? IDOK : IDCANCEL);
    answered_ = true;
}
