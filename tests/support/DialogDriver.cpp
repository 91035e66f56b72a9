#include "support/DialogDriver.h"

#include <shlobj.h>
#include <commctrl.h>

namespace {

const DWORD kPatienceMs = 60000;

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
        for (HWND window : windows)
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770" && match(window))
                return window;
    }
    return nullptr;
}

void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

namespace {

HWND TreeOf(HWND dialog) {
    for (HWND child : Children(dialog))
        if (ClassOf(child) == L"SysTreeView32") return child;
    return nullptr;
}

// Wine's browser fills an item's children once, when it is first expanded;
// a tree filled while the machine is busy can miss an item made just before.
// Resetting the selected item's parent makes the next selection fill it anew.
void RefillAroundSelection(HWND dialog) {
    HWND tree = TreeOf(dialog);
    if (!tree) return;
    HTREEITEM parent = TreeView_GetParent(tree, TreeView_GetSelection(tree));
    if (parent) TreeView_Expand(tree, parent, TVE_COLLAPSE | TVE_COLLAPSERESET);
}

}  // namespace

std::wstring SelectedName(HWND dialog) {
    HWND tree = TreeOf(dialog);
    if (!tree) return {};
    wchar_t text[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (item.hItem) TreeView_GetItem(tree, &item);
    return text;
}

bool SelectPath(HWND dialog, const std::wstring& path) {
    std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    if (name.empty()) name = L"C:";  // a drive's item reads like "... (C:)"
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    for (int attempt = 1; GetTickCount64() < deadline; ++attempt) {
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
        if (SelectedName(dialog).find(name) != std::wstring::npos) return true;
        if (attempt % 50 == 0) RefillAroundSelection(dialog);
        Sleep(10);
    }
    return false;
}
