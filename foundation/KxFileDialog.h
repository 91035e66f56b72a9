#pragma once
// The common open and save dialogs, modal on the calling thread, owned by
// the foreground window. Null arguments take the defaults: the filter
// "所有文件" (*.*) and the title "请选择一个文件"; a null initial folder lets
// the dialog choose. The filter is the common dialogs' list of text/pattern
// pairs ending in a second zero. The result is the chosen file's full path,
// or empty when the user cancels, the dialog fails or the path does not fit
// MAX_PATH. The current folder may be left at the chosen file's folder.
#include <string>

// The file must exist.
std::wstring ChooseFileToOpen(const wchar_t* filter, const wchar_t* title,
                              const wchar_t* initialFolder);

// The folder must exist; an existing file is confirmed first, and a name
// without extension gets ".aep".
std::wstring ChooseFileToSave(const wchar_t* filter, const wchar_t* title,
                              const wchar_t* initialFolder);
