/*
 * The two entry points differ only in the dialog function, flags and default extension they pass
 * to one shared runner, which fills the description, shows the dialog and copies the path out of a
 * stack buffer.
 */
#include "foundation/KxFileDialog.h"

#include <windows.h>
#include <commdlg.h>

#include <cwchar>

namespace {

const wchar_t kDefaultFilter[] = L"所有文件\0*.*\0";  // the literal adds the final zero
const wchar_t kDefaultTitle[] = L"请选择一个文件";

std::wstring RunFileDialog(BOOL(APIENTRY* dialog)(OPENFILENAMEW*), DWORD flags,
                           const wchar_t* defaultExtension, const wchar_t* filter,
                           const wchar_t* title, const wchar_t* initialFolder) {
    // The zeroed start matters: the dialog reads this buffer as the initial file name, and an
    // empty one proposes no name.
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW description = {};
    description.lStructSize = sizeof description;
    description.hwndOwner = GetForegroundWindow();
    description.lpstrFilter = filter ? filter : kDefaultFilter;
    // Filter pairs are counted from 1; 0 would select the custom filter, which is not set up here.
    description.nFilterIndex = 1;
    description.lpstrFile = file;
    description.nMaxFile = MAX_PATH;
    description.lpstrInitialDir = initialFolder;
    description.lpstrTitle = title ? title : kDefaultTitle;
    description.Flags = flags;
    description.lpstrDefExt = defaultExtension;
    if (!dialog(&description)) return std::wstring();
    return std::wstring(file, wcsnlen(file, MAX_PATH));
}

}  // namespace

std::wstring ChooseFileToOpen(const wchar_t* filter, const wchar_t* title,
                              const wchar_t* initialFolder) {
    // OFN_FILEMUSTEXIST makes the dialog itself refuse a mistyped name, so callers get no path for
    // it.
    return RunFileDialog(GetOpenFileNameW, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                         nullptr, filter, title, initialFolder);
}

std::wstring ChooseFileToSave(const wchar_t* filter, const wchar_t* title,
                              const wchar_t* initialFolder) {
    return RunFileDialog(GetSaveFileNameW,
                         OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, L"aep", filter,
                         title, initialFolder);
}
