/*
 * Finds a dialog by listing the windows of its thread, then reads and steers it with window
 * messages. WaitForDialog supplies the handle that the other functions take. The waits look again
 * every 10 ms or so until a deadline of kPatienceMs, and a selection counts only once the tree's
 * own text shows it.
 */
#include "support/DialogDriver.h"

#include <shlobj.h>
#include <commctrl.h>

namespace {

const DWORD kPatienceMs = 60000;

// Serves both EnumChildWindows and EnumThreadWindows; TRUE keeps the enumeration going.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> children;
    // The enumeration also reaches children of children, so controls nested in a panel are found.
    EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

bool HasChildText(HWND dialog, const std::wstring& text) {
    for (HWND child : Children(dialog))
        if (TextOf(child) == text) return true;
    return false;
}

HWND WaitForDialog(DWORD thread, const std::function<bool(HWND)>& match) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    for (bool first = true; GetTickCount64() < deadline; first = false) {
        if (!first) Sleep(10);
        std::vector<HWND> windows;
        EnumThreadWindows(thread, Collect, reinterpret_cast<LPARAM>(&windows));
        // "#32770" is the system's class for dialog boxes. The cheap checks come first, so match
        // is called for visible dialogs only.
        for (HWND window : windows)
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770" && match(window))
                return window;
    }
    return nullptr;
}

void Press(HWND dialog, int id) {
    // Posted, not sent: the caller goes on at once even if the click's handler opens another modal
    // dialog.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

namespace {

HWND TreeOf(HWND dialog) {
    for (HWND child : Children(dialog))
        if (ClassOf(child) == L"SysTreeView32") return child;
    return nullptr;
}

}  // namespace

std::wstring SelectedName(HWND dialog) {
    HWND tree = TreeOf(dialog);
    if (!tree) return {};
    wchar_t text[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    // Without a selection the text stays empty, as it does without a tree; SelectPath takes that
    // as "nothing selected yet".
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (item.hItem) TreeView_GetItem(tree, &item);
    return text;
}

namespace {

// How a path's item reads in the tree: its last part; a drive's reads like
// "... (C:)".
std::wstring ItemName(const std::wstring& path) {
    // "C:\Temp\Docs" gives "Docs". "C:\" leaves nothing after its backslash and becomes "C:".
    std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    return name.empty() ? L"C:" : name;
}

bool ShowsSelected(HWND dialog, const std::wstring& name) {
    std::wstring shown = SelectedName(dialog);
    std::wstring wanted = name;
    for (wchar_t& ch : shown) ch = towlower(ch);
    for (wchar_t& ch : wanted) ch = towlower(ch);
    // A part is enough, because a drive's item has more text around its letter: "... (c:)"
    // contains "c:".
    return shown.find(wanted) != std::wstring::npos;
}

}  // namespace

bool WaitForSelected(HWND dialog, const std::wstring& path) {
    const std::wstring name = ItemName(path);
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (GetTickCount64() < deadline) {
        if (ShowsSelected(dialog, name)) return true;
        Sleep(10);
    }
    return false;
}

bool SelectPath(HWND dialog, const std::wstring& path) {
    const std::wstring name = ItemName(path);
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    // A selection sent before the browser has made its own (the start folder)
    // can leave Wine's browser unable to take any other, so wait for that first.
    while (GetTickCount64() < deadline && SelectedName(dialog).empty()) Sleep(10);
    Sleep(200);
    // The deadline is shared with the wait above, so time spent there shortens this loop.
    while (GetTickCount64() < deadline) {
        // SendMessageW returns only after the dialog has handled the message, so the path's buffer
        // stays valid while it is read.
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
        if (ShowsSelected(dialog, name)) return true;
        Sleep(10);
    }
    return false;
}
