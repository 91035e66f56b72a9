#pragma once
// Folder separators as the kit and the installer read paths: '\' and '/'
// both separate folders, '\' is what they write. Free of Windows headers.
#include <string>

inline bool IsPathSeparator(wchar_t ch) {
    return ch == L'\\' || ch == L'/';
}

// Appends '\' unless the path is empty or already ends in a separator.
inline void AppendPathSeparator(std::wstring& path) {
    if (!path.empty() && !IsPathSeparator(path.back())) path += L'\\';
}

// Every separator written the same way.
inline void UnifyPathSeparators(std::wstring& path, wchar_t separator) {
    for (wchar_t& ch : path)
        if (IsPathSeparator(ch)) ch = separator;
}
