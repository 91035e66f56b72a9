#pragma once
// An image attribute value: a bare file name, or blank-separated key='value'
// pairs (file, corner, source, mask; other keys are passed over).
#include <windows.h>

#include "base/KitString.h"

struct TImageAttribute {
    CKitString file;
    RECT source{};   // empty: the whole image
    RECT corner{};   // border widths drawn unscaled
    DWORD mask = 0;  // colour drawn transparent; 0: none
};

TImageAttribute ParseImageAttribute(const CKitString& value);
