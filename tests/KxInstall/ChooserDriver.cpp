#include "ChooserDriver.h"

#include <shlobj.h>

namespace {

struct Search {
    HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (wcscmp(className, L"#32770") != 0 || !::IsWindowVisible(window)) return TRUE;
    reinterpret_cast<Search*>(data)->found = window;
    return FALSE;
}

}  // namespace

ChooserDriver::ChooserDriver(DWORD uiThread, bool confirm, std::wstring select)
    : uiThread_(uiThread),
      confirm_(confirm),
      select_(std::move(select)),
      thread_([this] { Run(); }) {}

ChooserDriver::~ChooserDriver() {
    thread_.join();
}

void ChooserDriver::Run() {
    Search search;
    for (int i = 0; i < 500 && search.found == nullptr; ++i) {
        ::Sleep(10);
        ::EnumThreadWindows(uiThread_, &FindDialog, reinterpret_cast<LPARAM>(&search));
    }
    if (search.found == nullptr) return;
    ::Sleep(200);  // the chooser selects its start folder while it opens
    if (!select_.empty())
        ::SendMessageW(search.found, BFFM_SETSELECTIONW, TRUE,
                       reinterpret_cast<LPARAM>(select_.c_str()));
    ::PostMessageW(search.found, WM_COMMAND, confirm_ ? IDOK : IDCANCEL, 0);
    answered_ = true;
}
