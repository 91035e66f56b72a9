/*
 * Splits an image attribute into its file name, rectangles and mask colour: a plain value is taken
 * as the file, otherwise key='value' pairs are read in order and a repeated key overwrites the
 * earlier one.
 */
#include "render/ImageAttribute.h"

#include <cwchar>

#include "core/AttributeValues.h"

TImageAttribute ParseImageAttribute(const CKitString& value) {
    TImageAttribute image;
    const wchar_t* p = value.GetData();
    while (*p == L' ') ++p;
    const wchar_t* equals = std::wcschr(p, L'=');
    if (equals == nullptr || equals[1] != L'\'') {
        image.file = p;
        return image;
    }
    while (*p != 0) {
        while (*p == L' ') ++p;
        const wchar_t* keyStart = p;
        while (*p != 0 && *p != L'=') ++p;
        // The key runs right up to the '=', so a blank before that sign becomes part of the key,
        // which then matches nothing.
        const CKitString key(keyStart, static_cast<std::size_t>(p - keyStart));
        // Ends the loop at trailing blanks or a malformed pair, keeping what was read before it.
        if (*p != L'=' || p[1] != L'\'') break;
        p += 2;
        const wchar_t* itemStart = p;
        while (*p != 0 && *p != L'\'') ++p;
        const CKitString item(itemStart, static_cast<std::size_t>(p - itemStart));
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
