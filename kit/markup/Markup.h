#pragma once
// The kit's XML dialect: UTF-8 with an optional byte-order mark and XML
// declaration, elements with double-quoted attributes, the five standard
// entities (and numeric character references), comments. Text between
// elements carries no meaning and is dropped. Free of Windows headers, so
// that it also builds (and is fuzzed) natively.
#include <cstddef>
#include <string>
#include <vector>

struct MarkupAttribute {
    std::wstring name;
    std::wstring value;
};

struct MarkupElement {
    std::wstring name;
    std::vector<MarkupAttribute> attributes;  // in document order
    std::vector<MarkupElement> children;      // in document order
    int line = 0;

    // Value of the attribute whose name matches without regard to ASCII case, or null.
    const std::wstring* FindAttribute(const wchar_t* attributeName) const;
};

class CMarkup {
public:
    static constexpr std::size_t kMaxSize = 4194304;
    static constexpr int kMaxDepth = 256;

    // Parses the whole document; on failure the root is empty and the error
    // names the line (counted from 1) where reading stopped.
    bool Load(const char* data, std::size_t size);

    const MarkupElement& GetRoot() const { return root_; }
    const std::wstring& GetLastError() const { return error_; }
    int GetErrorLine() const { return errorLine_; }

private:
    MarkupElement root_;
    std::wstring error_;
    int errorLine_ = 0;
};

// ASCII-case-insensitive equality, as the dialect compares names.
bool MarkupNameEquals(const std::wstring& left, const wchar_t* right);
