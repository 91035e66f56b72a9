#pragma once
// The value syntaxes of the markup, read leniently: missing numbers are 0.
#include <windows.h>

// "#AARRGGBB" (the '#' may be missing); 0 when it holds no hexadecimal digits.
DWORD ParseColorValue(const wchar_t* value);
// Four decimal integers with one separator character between them.
RECT ParseRectValue(const wchar_t* value);
// Two decimal integers with one separator character between them.
SIZE ParseSizeValue(const wchar_t* value);
// "true" in any case; everything else is false.
bool ParseBoolValue(const wchar_t* value);
int ParseIntValue(const wchar_t* value);
