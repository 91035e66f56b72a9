#include "ChooserDriver.h"

#include <cstdio>

#include "support/DialogDriver.h"

ChooserDriver::ChooserDriver(DWORD uiThread, bool confirm, std::wstring select, std::wstring start)
    : uiThread_(uiThread),
      confirm_(confirm),
      select_(std::move(select)),
      start_(std::move(start)),
      thread_([this] { Run(); }) {}

ChooserDriver::~ChooserDriver() {
    thread_.join();
}

void ChooserDriver::Run() {
    HWND chooser = WaitForDialog(uiThread_, [](HWND) { return true; });
    if (chooser == nullptr) {
        std::printf("chooser driver: no chooser appeared\n");
        return;
    }
    if (!start_.empty() && !WaitForSelected(chooser, start_)) {
        std::printf("chooser driver: the chooser never showed \"%ls\"\n", start_.c_str());
        Press(chooser, IDCANCEL);
        return;
    }
    if (!select_.empty() && !SelectPath(chooser, select_)) {
        std::printf("chooser driver: the tree kept \"%ls\" selected\n",
                    SelectedName(chooser).c_str());
        Press(chooser, IDCANCEL);  // not answered as asked, but not left open
        return;
    }
    Press(chooser, confirm_ ? IDOK : IDCANCEL);
    answered_ = true;
}
