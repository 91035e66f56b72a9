/*
 * Adds clicks and state-dependent looks to the label. Activation passes the base check first and
 * then notifies the manager, while painting asks for the image and text colour that fit the
 * current state bits. Names and attributes not handled here go on to CLabelUI.
 */
#include "kit/controls/ButtonUI.h"

#include "kit/base/AsciiText.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/markup/AttributeValues.h"

void* CButtonUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"Button") ? this : CLabelUI::GetInterface(name);
}

void CButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (AsciiEqualsNoCase(name, L"normalimage"))
        SetNormalImage(value);
    else if (AsciiEqualsNoCase(name, L"hotimage"))
        SetHotImage(value);
    else if (AsciiEqualsNoCase(name, L"pushedimage"))
        SetPushedImage(value);
    else if (AsciiEqualsNoCase(name, L"focusedimage"))
        SetFocusedImage(value);
    else if (AsciiEqualsNoCase(name, L"disabledimage"))
        SetDisabledImage(value);
    else if (AsciiEqualsNoCase(name, L"hottextcolor"))
        hotTextColor_ = ParseColorValue(value);
    else if (AsciiEqualsNoCase(name, L"pushedtextcolor"))
        pushedTextColor_ = ParseColorValue(value);
    else if (AsciiEqualsNoCase(name, L"focusedtextcolor"))
        focusedTextColor_ = ParseColorValue(value);
    else
        CLabelUI::SetAttribute(name, value);
}

// The base refuses hidden or disabled controls before anything is sent. Without a manager the call
// still returns true, but no notification goes out.
bool CButtonUI::Activate() {
    if (!CLabelUI::Activate()) return false;
    if (GetManager() != nullptr) GetManager()->SendNotify(this, L"click");
    return true;
}

// The state is chosen first and the fallback goes straight to the normal image: a button both
// pushed and hot, with no pushed image, shows the normal image and not the hot one.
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

// Unlike the images, an unset colour lets the next state have its turn: pushed and hot with a
// pushed colour of 0 gives the hot colour. Disabled text is left to the label.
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
