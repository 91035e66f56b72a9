/*
 * Turns attribute text into colours, rectangles, sizes, flags, numbers and image descriptions
 * without reporting errors. Rectangles and sizes share one integer reader; ParseImageAttribute
 * splits its value into quoted items and hands them to the rectangle and colour parsers.
 */
#include "kit/markup/AttributeValues.h"

#include <cwchar>

#include "kit/base/AsciiText.h"

namespace {

// Reads `count` integers, each after one separator character but the first.
void ParseIntegers(const wchar_t* value, long* out, int count) {
    const wchar_t* p = value;
    for (int i = 0; i < count; ++i) {
        out[i] = 0;
        // Once the text has run out, the remaining numbers stay 0: "5,6" read as a rectangle gives
        // 5, 6, 0, 0.
        if (p == nullptr || *p == 0) continue;
        if (i > 0) ++p;
        wchar_t* end = nullptr;
        // Without digits wcstol returns 0 and leaves end at p, so an empty field still counts:
        // "5,,7" yields 5, 0, 7.
        out[i] = std::wcstol(p, &end, 10);
        p = end;
    }
}

}  // namespace

DWORD ParseColorValue(const wchar_t* value) {
    if (value == nullptr) return 0;
    while (*value == L' ' || *value == L'#') ++value;
    return static_cast<DWORD>(std::wcstoul(value, nullptr, 16));
}

RECT ParseRectValue(const wchar_t* value) {
    long v[4];
    ParseIntegers(value, v, 4);
    return RECT{v[0], v[1], v[2], v[3]};
}

SIZE ParseSizeValue(const wchar_t* value) {
    long v[2];
    ParseIntegers(value, v, 2);
    return SIZE{v[0], v[1]};
}

bool ParseBoolValue(const wchar_t* value) {
    return value != nullptr && AsciiEqualsNoCase(value, L"true");
}

int ParseIntValue(const wchar_t* value) {
    return value == nullptr ? 0 : static_cast<int>(std::wcstol(value, nullptr, 10));
}

TImageAttribute ParseImageAttribute(const CKitString& value) {
    TImageAttribute image;
    const wchar_t* p = value.GetData();
    while (*p == L' ') ++p;
    const wchar_t* equals = std::wcschr(p, L'=');
    // Only a quote right after the first '=' makes this a pair list, so a file name such as
    // "a=b.png" stays whole.
    if (equals == nullptr || equals[1] != L'\'') {
        image.file = p;
        return image;
    }
    while (*p != 0) {
        while (*p == L' ') ++p;
        const wchar_t* keyStart = p;
        while (*p != 0 && *p != L'=') ++p;
        const CKitString key(keyStart, static_cast<std::size_t>(p - keyStart));
        if (*p != L'=' || p[1] != L'\'') break;
        p += 2;
        const wchar_t* itemStart = p;
        while (*p != 0 && *p != L'\'') ++p;
        const CKitString item(itemStart, static_cast<std::size_t>(p - itemStart));
        // Without a closing quote the item runs to the end of the text, and the loop then stops.
        if (*p == L'\'') ++p;
        if (key.CompareNoCase(L"file") == 0)
            image.file = item;
        else if (key.CompareNoCase(L"corner") == 0)
            image.corner = ParseRectValue(item);
        else if (key.CompareNoCase(L"source") == 0)
            image.source = ParseRectValue(item);
        else if (key.CompareNoCase(L"mask") == 0)
            image.mask = ParseColorValue(item);
    }
    return image;
}
