/*
 * Converts counted text in two passes: the first call measures, the second fills a string of
 * exactly that size.
 */
#include "kit/base/CodePage.h"

#include <climits>

std::string WideToCodePage(UINT codePage, const wchar_t* text, std::size_t length) {
    // Longer texts than the call takes are cut: nothing in a skin or a payload comes near.
    const int units = length < INT_MAX ? static_cast<int>(length) : INT_MAX;
    // An empty text is answered here because the Windows call treats a zero length as an error.
    if (text == nullptr || units == 0) return {};
    // With an explicit length no terminator is counted: U+00E9 in UTF-8 measures 2 bytes.
    const int bytes = ::WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, 0, text, units, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::wstring CodePageToWide(UINT codePage, const char* text, std::size_t length) {
    const int bytes = length < INT_MAX ? static_cast<int>(length) : INT_MAX;
    if (text == nullptr || bytes == 0) return {};
    // Zero flags let invalid input through as replacement characters instead of failing the call.
    const int units = ::MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
    if (units <= 0) return {};
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, bytes, &out[0], units);
    return out;
}
