#pragma once
// The kit's string: owned UTF-16 text with printf-style formatting in the
// Microsoft sense (in a wide format, %s takes UTF-16 text).
#include <cstdarg>
#include <cstddef>
#include <string>

class CKitString {
public:
    CKitString() = default;
    CKitString(const wchar_t* text);  // NOLINT: converts like a text literal
    CKitString(const wchar_t* text, std::size_t length);
    CKitString(std::wstring text) : text_(std::move(text)) {}

    const wchar_t* GetData() const { return text_.c_str(); }
    operator const wchar_t*() const { return text_.c_str(); }  // NOLINT
    const std::wstring& Str() const { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    wchar_t GetAt(int index) const { return text_[static_cast<std::size_t>(index)]; }
    void SetAt(int index, wchar_t ch) { text_[static_cast<std::size_t>(index)] = ch; }

    CKitString& operator=(const wchar_t* text);
    CKitString& operator+=(const CKitString& other) {
        text_ += other.text_;
        return *this;
    }
    CKitString& operator+=(const wchar_t* text);
    CKitString& operator+=(wchar_t ch) {
        text_ += ch;
        return *this;
    }

    bool operator==(const CKitString& other) const { return text_ == other.text_; }
    bool operator!=(const CKitString& other) const { return text_ != other.text_; }
    bool operator==(const wchar_t* text) const;
    bool operator!=(const wchar_t* text) const { return !(*this == text); }

    // 0 when equal; ordering as wcscmp / ASCII-case-insensitive wcscmp.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    // Position of the first / last match, or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    CKitString Left(int count) const;
    CKitString Mid(int start, int count = -1) const;
    CKitString Right(int count) const;

    int Replace(const wchar_t* from, const wchar_t* to);
    void MakeUpper();  // ASCII letters only, as every comparison of the kit
    void MakeLower();

    // Replaces the content with the formatted text; returns its length, or -1
    // when the format cannot be applied (the content is then empty).
    int Format(const wchar_t* format, ...);
    int FormatV(const wchar_t* format, va_list args);
    int AppendFormat(const wchar_t* format, ...);

private:
    std::wstring text_;
};

CKitString operator+(const CKitString& left, const CKitString& right);
CKitString operator+(const CKitString& left, const wchar_t* right);
CKitString operator+(const wchar_t* left, const CKitString& right);

// Formats by the run-time library's wide printf rules into a new string of
// whatever length is needed; false when the format cannot be applied.
bool FormatWide(std::wstring& out, const wchar_t* format, va_list args);
