/*
 * Implements the string on top of std::wstring, with int positions and counts on the outside.
 * Searching and slicing clamp what they are given, so an out-of-range position does not throw.
 * Construction, assignment and comparison treat a null text as empty. All formatting ends in
 * FormatWide, which builds the result apart from its target and stores it last.
 */
#include "kit/base/KitString.h"

#include "kit/base/AsciiText.h"

#include <cwchar>
#include <stdio.h>
#include <vector>

namespace {

// Brings a caller's int into 0..limit: with limit 5, -3 becomes 0 and 9 becomes 5.
std::size_t Clamp(int value, std::size_t limit) {
    if (value < 0) return 0;
    return static_cast<std::size_t>(value) < limit ? static_cast<std::size_t>(value) : limit;
}

}  // namespace

CKitString::CKitString(const wchar_t* text) : text_(text ? text : L"") {}

CKitString::CKitString(const wchar_t* text, std::size_t length)
    : text_(text ? std::wstring(text, length) : std::wstring()) {}

CKitString& CKitString::operator=(const wchar_t* text) {
    text_ = text ? text : L"";
    return *this;
}

CKitString& CKitString::operator+=(const wchar_t* text) {
    if (text) text_ += text;
    return *this;
}

bool CKitString::operator==(const wchar_t* text) const {
    return Compare(text) == 0;
}

int CKitString::Compare(const wchar_t* text) const {
    // Stops at the first zero, unlike the comparison of two CKitStrings, which covers the whole
    // text.
    return std::wcscmp(text_.c_str(), text ? text : L"");
}

int CKitString::CompareNoCase(const wchar_t* text) const {
    return AsciiCompareNoCase(text_.c_str(), text);
}

int CKitString::Find(wchar_t ch, int start) const {
    const std::size_t at = text_.find(ch, Clamp(start, text_.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CKitString::Find(const wchar_t* text, int start) const {
    if (!text) return -1;
    // An empty search text matches at the clamped start: on "abc", start 9 gives 3.
    const std::size_t at = text_.find(text, Clamp(start, text_.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CKitString::ReverseFind(wchar_t ch) const {
    const std::size_t at = text_.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CKitString CKitString::Left(int count) const {
    return text_.substr(0, Clamp(count, text_.size()));
}

CKitString CKitString::Mid(int start, int count) const {
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc". A
    // negative count means up to the end.
    const std::size_t from = Clamp(start, text_.size());
    const std::size_t n = count < 0 ? std::wstring::npos : static_cast<std::size_t>(count);
    return text_.substr(from, n);
}

CKitString CKitString::Right(int count) const {
    const std::size_t n = Clamp(count, text_.size());
    return text_.substr(text_.size() - n);
}

int CKitString::Replace(const wchar_t* from, const wchar_t* to) {
    // An empty search text would match at every position, so it is refused.
    if (!from || !*from) return 0;
    // Copies are taken because either argument may point into this string, whose buffer changes
    // below.
    const std::wstring needle(from), with(to ? to : L"");
    int count = 0;
    // The search resumes behind the inserted text, so a replacement containing the search text
    // does not loop: "a" to "aa" turns "aba" into "aabaa" and returns 2.
    for (std::size_t at = text_.find(needle); at != std::wstring::npos;
         at = text_.find(needle, at + with.size())) {
        text_.replace(at, needle.size(), with);
        ++count;
    }
    return count;
}

void CKitString::MakeUpper() {
    for (auto& ch : text_) ch = AsciiUpper(ch);
}
void CKitString::MakeLower() {
    for (auto& ch : text_) ch = AsciiLower(ch);
}

int CKitString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = FormatV(format, args);
    va_end(args);
    return length;
}

int CKitString::FormatV(const wchar_t* format, va_list args) {
    // The arguments may include this string's own text, since text_ is only assigned after
    // formatting has finished.
    if (!FormatWide(text_, format, args)) {
        text_.clear();
        return -1;
    }
    return GetLength();
}

int CKitString::AppendFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring piece;
    const bool ok = FormatWide(piece, format, args);
    va_end(args);
    // A failure leaves the existing content alone, whereas Format empties it.
    if (!ok) return -1;
    text_ += piece;
    return static_cast<int>(piece.size());
}

bool FormatWide(std::wstring& out, const wchar_t* format, va_list args) {
    if (!format) return false;
    // The Microsoft run-time's own formatter: _vscwprintf measures, _vsnwprintf
    // writes, both with %s taking wide text in a wide format.
    va_list measure;
    // Each formatter call uses up its argument list, so measuring and writing both work on a copy
    // of `args`.
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length < 0) return false;
    // One more than measured, for the terminator: 42 through "%d" measures 2 and gets a buffer of
    // 3.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    va_list write;
    va_copy(write, args);
    const int written = _vsnwprintf(buffer.data(), buffer.size(), format, write);
    va_end(write);
    if (written < 0) return false;
    // Assigned last, so `out` keeps its old text on every failure.
    out.assign(buffer.data(), static_cast<std::size_t>(written));
    return true;
}

CKitString operator+(const CKitString& left, const CKitString& right) {
    CKitString result(left);
    result += right;
    return result;
}

CKitString operator+(const CKitString& left, const wchar_t* right) {
    CKitString result(left);
    result += right;
    return result;
}

CKitString operator+(const wchar_t* left, const CKitString& right) {
    CKitString result(left);
    result += right;
    return result;
}
