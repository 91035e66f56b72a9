/*
 * Keeps a value within a range and draws the fore image over the matching share of the control's
 * width.
 */
#include "kit/controls/ProgressUI.h"

#include "kit/base/AsciiText.h"
#include "kit/markup/AttributeValues.h"

void* CProgressUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"Progress") ? this : CLabelUI::GetInterface(name);
}

void CProgressUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (AsciiEqualsNoCase(name, L"min"))
        SetMinValue(ParseIntValue(value));
    else if (AsciiEqualsNoCase(name, L"max"))
        SetMaxValue(ParseIntValue(value));
    else if (AsciiEqualsNoCase(name, L"value"))
        SetValue(ParseIntValue(value));
    else if (AsciiEqualsNoCase(name, L"foreimage")) {
        foreImage_ = value;
        Invalidate();
    } else
        CLabelUI::SetAttribute(name, value);
}

// The check uses the present range, so order matters in markup: value="150" before max="200" is
// ignored while max is still 100.
void CProgressUI::SetValue(int value) {
    if (value < min_ || value > max_ || value == value_) return;
    value_ = value;
    Invalidate();
}

// For a width of 200, range 0 to 100 and value 25, the filled width is 50. The 64-bit sums avoid
// int overflow, and the range check avoids division by zero. Clamping is needed because min and
// max can change after the value was set.
RECT CProgressUI::GetFilledRect() const {
    RECT filled = rcItem_;
    const long long range = static_cast<long long>(max_) - min_;
    const long long done = static_cast<long long>(value_) - min_;
    const long long width = rcItem_.right - rcItem_.left;
    filled.right = rcItem_.left;
    if (range > 0 && done > 0)
        filled.right += static_cast<LONG>(width * (done > range ? range : done) / range);
    return filled;
}

void CProgressUI::PaintStatusImage(const CRenderTarget& target) {
    const RECT filled = GetFilledRect();
    if (filled.right > filled.left) DrawImage(target, foreImage_, filled);
}
