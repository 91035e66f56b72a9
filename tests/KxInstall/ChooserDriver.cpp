#include "ChooserDriver.h"

#include "support/DialogDriver.h"

ChooserDriver::ChooserDriver(DWORD uiThread, bool confirm, std::wstring select)
    : uiThread_(uiThread),
      confirm_(confirm),
      select_(std::move(select)),
      thread_([this] { Run(); }) {}

ChooserDriver::~ChooserDriver() {
    thread_.join();
}

void ChooserDriver::Run() {
    HWND chooser = WaitForDialog(uiThread_, [](HWND) { return true; });
    if (chooser == nullptr) return;
    if (!select_.empty() && !SelectPath(chooser, select_)) {
        Press(chooser, IDCANCEL);  // not answered as asked, but not left open
        return;
    }
    Press(chooser, confirm_ ? IDOK : IDCANCEL);
    answered_ = true;
}
