#include "foundation/KxFolderChooser.h"

#include <shlobj.h>

#include <cwchar>
#include <vector>

namespace {

const std::size_t kChooseFolderBuffer = 4096;
const UINT kChooseFolderFlags =
    BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE | BIF_UAHINT | BIF_BROWSEINCLUDEFILES;

// Runs the browser and turns its item into a path in the display-name buffer
// (of MAX_PATH characters at least). False when nothing was chosen or the item
// has no path: the buffer then holds the item's display name, which is no path.
bool Browse(BROWSEINFOW& info) {
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) return false;
    bool hasPath = SHGetPathFromIDListW(item, info.pszDisplayName);
    CoTaskMemFree(item);
    return hasPath;
}

}  // namespace

CKitString ChooseFolder(HWND owner, const CKitString& startFolder) {
    std::vector<wchar_t> path(kChooseFolderBuffer, L'\0');
    // A start folder that does not fit is left out: the dialog then keeps its
    // own first selection.
    if (static_cast<std::size_t>(startFolder.GetLength()) < kChooseFolderBuffer) {
        wmemcpy(path.data(), startFolder.GetData(), startFolder.GetLength());
    }
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = path.data();
    info.lpszTitle = L"请选择文件路径";
    info.ulFlags = kChooseFolderFlags;
    info.lpfn = BrowseFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(path.data());
    info.iImage = 0;
    if (!Browse(info)) return CKitString();
    return CKitString(path.data(), wcsnlen(path.data(), path.size()));
}

int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

bool PickFolder(std::wstring& folder) {
    wchar_t path[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = GetForegroundWindow();
    info.pszDisplayName = path;
    info.lpszTitle = L"从下面选文件夹目录:";
    info.ulFlags = BIF_NEWDIALOGSTYLE;
    if (!Browse(info)) return false;
    folder.assign(path, wcsnlen(path, MAX_PATH));
    return true;
}
