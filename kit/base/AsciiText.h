#pragma once
// ASCII case folding and comparison, the way the kit and its markup compare
// names: only A-Z and a-z fold, every other character stands for itself
// (whatever the locale). Free of Windows headers.
#include <cstddef>

inline wchar_t AsciiLower(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}
inline wchar_t AsciiUpper(wchar_t ch) {
    return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}
inline char AsciiLower(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Below, equal or above zero like wcscmp, with ASCII letters folded; a null
// text counts as empty.
int AsciiCompareNoCase(const wchar_t* left, const wchar_t* right);
inline bool AsciiEqualsNoCase(const wchar_t* left, const wchar_t* right) {
    return AsciiCompareNoCase(left, right) == 0;
}
// The same over counted bytes (names in an archive's own encoding).
bool AsciiEqualsNoCase(const char* left, std::size_t leftLength, const char* right,
                       std::size_t rightLength);
