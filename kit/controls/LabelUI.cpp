/*
 * Draws one line of text with a font, colour, alignment and inset set through attributes.
 * Alignment is kept as DT_ flags in one style value that goes to the render engine. The drawing
 * colour passes through a virtual method, so derived controls can choose it by state without
 * replacing the painting code.
 */
#include "kit/controls/LabelUI.h"

#include <cwchar>

#include "kit/base/AsciiText.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/markup/AttributeValues.h"
#include "kit/render/RenderEngine.h"

namespace {
// DT_LEFT and DT_TOP are 0, so they cannot be set by OR alone; the old flag must be cleared
// through these masks.
constexpr UINT kHorizontalAlign = DT_LEFT | DT_CENTER | DT_RIGHT;
constexpr UINT kVerticalAlign = DT_TOP | DT_VCENTER | DT_BOTTOM;

struct AlignWord {
    const wchar_t* word;
    UINT flag;
};

// The first word found in the value wins; with none the current flag stays.
template <std::size_t N>
UINT ReplaceAlign(UINT style, UINT mask, const wchar_t* value, const AlignWord (&words)[N]) {
    // Table order decides, not the order of words in the value: "left right" gives right. With
    // DT_SINGLELINE, DT_VCENTER and DT_CENTER set (0x25), "right" clears the horizontal bits to
    // 0x24 and gives 0x26.
    for (const AlignWord& w : words)
        if (std::wcsstr(value, w.word)) return (style & ~mask) | w.flag;
    return style;
}

}  // namespace

CLabelUI::CLabelUI() : CLabelUI(DT_LEFT) {}

// DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, and SetAttribute
// leaves that flag alone.
CLabelUI::CLabelUI(UINT horizontalAlign)
    : textStyle_(DT_SINGLELINE | DT_VCENTER | horizontalAlign) {}

void* CLabelUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"Label") ? this : CControlUI::GetInterface(name);
}

void CLabelUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (AsciiEqualsNoCase(name, L"font")) {
        SetFont(ParseIntValue(value));
    } else if (AsciiEqualsNoCase(name, L"textcolor")) {
        SetTextColor(ParseColorValue(value));
    } else if (AsciiEqualsNoCase(name, L"disabledtextcolor")) {
        disabledTextColor_ = ParseColorValue(value);
    } else if (AsciiEqualsNoCase(name, L"textpadding")) {
        textPadding_ = ParseRectValue(value);
    } else if (AsciiEqualsNoCase(name, L"align")) {
        static const AlignWord kWords[] = {
            {L"right", DT_RIGHT}, {L"center", DT_CENTER}, {L"left", DT_LEFT}};
        textStyle_ = ReplaceAlign(textStyle_, kHorizontalAlign, value, kWords);
    } else if (AsciiEqualsNoCase(name, L"valign")) {
        static const AlignWord kWords[] = {
            {L"bottom", DT_BOTTOM}, {L"vcenter", DT_VCENTER}, {L"top", DT_TOP}};
        textStyle_ = ReplaceAlign(textStyle_, kVerticalAlign, value, kWords);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

// Fills in the alpha byte, so 0x00FF0000 is drawn as 0xFFFF0000 and the default 0 as opaque black.
DWORD CLabelUI::GetCurrentTextColor() const {
    return StateTextColor() | 0xFF000000;
}

// A disabled colour of 0 means unset; opaque black must be given with its alpha, as #FF000000.
DWORD CLabelUI::StateTextColor() const {
    if (!IsEnabled() && disabledTextColor_ != 0) return disabledTextColor_;
    return textColor_;
}

void CLabelUI::PaintText(const CRenderTarget& target) {
    if (GetText().IsEmpty() || GetManager() == nullptr) return;
    // The padding insets each side: an item at 10,10,110,40 with padding 4,2,4,2 draws its text in
    // 14,12,106,38.
    const RECT rc{rcItem_.left + textPadding_.left, rcItem_.top + textPadding_.top,
                  rcItem_.right - textPadding_.right, rcItem_.bottom - textPadding_.bottom};
    CRenderEngine::DrawTextLine(target, rc, GetText(), GetCurrentTextColor(),
                                GetManager()->GetFont(font_), textStyle_);
}
