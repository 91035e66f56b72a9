#pragma once
// The value syntaxes of the markup, read leniently: missing numbers are 0.
// They sit below the controls and the drawing code, which both read them.
#include <windows.h>

#include "kit/base/KitString.h"

// "#AARRGGBB" (the '#' may be missing); 0 when it holds no hexadecimal digits.
DWORD ParseColorValue(const wchar_t* value);
// Four decimal integers with one separator character between them.
RECT ParseRectValue(const wchar_t* value);
// Two decimal integers with one separator character between them.
SIZE ParseSizeValue(const wchar_t* value);
// "true" in any case; everything else is false.
bool ParseBoolValue(const wchar_t* value);
int ParseIntValue(const wchar_t* value);

// An image attribute value: a bare file name, or blank-separated key='value'
// pairs (file, corner, source, mask; other keys are passed over).
struct TImageAttribute {
    CKitString file;
    RECT source{};   // empty: the whole image
    RECT corner{};   // border widths drawn unscaled
    DWORD mask = 0;  // colour drawn transparent; 0: none
};

TImageAttribute ParseImageAttribute(const CKitString& value);
