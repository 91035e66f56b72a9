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

// The text of a tree item.
std::wstring ItemText(HWND tree, HTREEITEM item) {
    wchar_t text[MAX_PATH] = {};
    TVITEMW info = {};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = MAX_PATH;
    if (item) TreeView_GetItem(tree, &info);
    return text;
}

}  // namespace

std::wstring SelectedName(HWND dialog) {
    HWND tree = TreeOf(dialog);
    return tree ? ItemText(tree, TreeView_GetSelection(tree)) : std::wstring();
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

// The names of the tree items from the root (the desktop) down to the path's
// item, as the shell shows them: "My Computer", " (C:)", "users", ...
std::vector<std::wstring> TreeNamesOf(const std::wstring& path) {
    std::vector<std::wstring> names;
    PIDLIST_ABSOLUTE item = nullptr;
    if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr))) return names;
    // From the path's item up to the desktop, each ancestor's name put first.
    for (; !ILIsEmpty(item); ILRemoveLastID(item)) {
        SHFILEINFOW info = {};
        SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item), 0, &info, sizeof info,
                       SHGFI_PIDL | SHGFI_DISPLAYNAME);
        names.insert(names.begin(), info.szDisplayName);
    }
    CoTaskMemFree(item);
    return names;
}

// Opens each item down the names, as a click on its button would, and
// selects the last one; false when an item is not in the tree.
bool ClickDown(HWND tree, const std::vector<std::wstring>& names) {
    HTREEITEM item = TreeView_GetRoot(tree);
    for (const std::wstring& name : names) {
        TreeView_Expand(tree, item, TVE_EXPAND);
        HTREEITEM child = TreeView_GetChild(tree, item);
        while (child && ItemText(tree, child) != name) child = TreeView_GetNextSibling(tree, child);
        if (!child) return false;
        item = child;
    }
    return item && TreeView_SelectItem(tree, item) && TreeView_GetSelection(tree) == item;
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

// Not BFFM_SETSELECTION: Wine's item ids hold the folder's last access time,
// which the first read of a folder after a change moves (on a host that
// keeps access times). The browser reads folders as it fills its tree, so
// the ids it holds can differ from a path's ids parsed later, and it then
// finds no item for the path at all.
bool SelectPath(HWND dialog, const std::wstring& path) {
    const std::vector<std::wstring> names = TreeNamesOf(path);
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    // A selection made before the browser has made its own (the start folder)
    // would be overridden by it, so wait for that first.
    while (GetTickCount64() < deadline && SelectedName(dialog).empty()) Sleep(10);
    Sleep(200);
    while (GetTickCount64() < deadline) {
        if (!names.empty() && ClickDown(TreeOf(dialog), names)) return true;
        Sleep(10);
    }
    return false;
}
