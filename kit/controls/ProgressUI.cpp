#include "kit/controls/ProgressUI.h"

#include <cwchar>

#include "kit/markup/AttributeValues.h"

void* CProgressUI::GetInterface(const wchar_t* name) {
    return _wcsicmp(name, L"Progress") == 0 ? this : CLabelUI::GetInterface(name);
}

void CProgressUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (_wcsicmp(name, L"min") == 0)
        SetMinValue(ParseIntValue(value));
    else if (_wcsicmp(name, L"max") == 0)
        SetMaxValue(ParseIntValue(value));
    else if (_wcsicmp(name, L"value") == 0)
        SetValue(ParseIntValue(value));
    else if (_wcsicmp(name, L"foreimage") == 0) {
        foreImage_ = value;
        Invalidate();
    } else
        CLabelUI::SetAttribute(name, value);
}

void CProgressUI::SetValue(int value) {
    if (value < min_ || value > max_ || value == value_) return;
    value_ = value;
    Invalidate();
}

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
