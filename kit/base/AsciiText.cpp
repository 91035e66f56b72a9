/*
 * Compares names with ASCII letters folded, for ordering or for equality.
 */
#include "kit/base/AsciiText.h"

int AsciiCompareNoCase(const wchar_t* left, const wchar_t* right) {
    const wchar_t* a = left != nullptr ? left : L"";
    const wchar_t* b = right != nullptr ? right : L"";
    for (;; ++a, ++b) {
        // The shorter text meets its zero first and sorts lower: "ab" against "ABC" compares 0
        // with 'c' and gives -1.
        const wchar_t x = AsciiLower(*a), y = AsciiLower(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

bool AsciiEqualsNoCase(const char* left, std::size_t leftLength, const char* right,
                       std::size_t rightLength) {
    // Equal lengths let one index bound both texts.
    if (leftLength != rightLength) return false;
    for (std::size_t i = 0; i < leftLength; ++i)
        if (AsciiLower(left[i]) != AsciiLower(right[i])) return false;
    return true;
}
