#include "kit/controls/ButtonUI.h"

#include <cwchar>

#include "kit/core/PaintManagerUI.h"
#include "kit/markup/AttributeValues.h"

void* CButtonUI::GetInterface(const wchar_t* name) {
    return _wcsicmp(name, L"Button") == 0 ? this : CLabelUI::GetInterface(name);
}

void CButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (_wcsicmp(name, L"normalimage") == 0)
        SetNormalImage(value);
    else if (_wcsicmp(name, L"hotimage") == 0)
        SetHotImage(value);
    else if (_wcsicmp(name, L"pushedimage") == 0)
        SetPushedImage(value);
    else if (_wcsicmp(name, L"focusedimage") == 0)
        SetFocusedImage(value);
    else if (_wcsicmp(name, L"disabledimage") == 0)
        SetDisabledImage(value);
    else if (_wcsicmp(name, L"hottextcolor") == 0)
        hotTextColor_ = ParseColorValue(value);
    else if (_wcsicmp(name, L"pushedtextcolor") == 0)
        pushedTextColor_ = ParseColorValue(value);
    else if (_wcsicmp(name, L"focusedtextcolor") == 0)
        focusedTextColor_ = ParseColorValue(value);
    else
        CLabelUI::SetAttribute(name, value);
}

bool CButtonUI::Activate() {
    if (!CLabelUI::Activate()) return false;
    if (GetManager() != nullptr) GetManager()->SendNotify(this, L"click");
    return true;
}

const CKitString& CButtonUI::GetCurrentImage() const {
    const UINT state = GetState();
    const CKitString* image = &normalImage_;
    if (state & UISTATE_DISABLED)
        image = &disabledImage_;
    else if (state & UISTATE_PUSHED)
        image = &pushedImage_;
    else if (state & UISTATE_HOT)
        image = &hotImage_;
    else if (state & UISTATE_FOCUSED)
        image = &focusedImage_;
    return image->IsEmpty() ? normalImage_ : *image;
}

DWORD CButtonUI::StateTextColor() const {
    const UINT state = GetState();
    // A state colour of 0 counts as unset.
    if (state & UISTATE_DISABLED) return CLabelUI::StateTextColor();
    if ((state & UISTATE_PUSHED) && pushedTextColor_ != 0) return pushedTextColor_;
    if ((state & UISTATE_HOT) && hotTextColor_ != 0) return hotTextColor_;
    if ((state & UISTATE_FOCUSED) && focusedTextColor_ != 0) return focusedTextColor_;
    return CLabelUI::StateTextColor();
}

void CButtonUI::PaintStatusImage(const CRenderTarget& target) {
    DrawImage(target, GetCurrentImage(), rcItem_);
}
