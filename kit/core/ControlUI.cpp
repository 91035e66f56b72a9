/*
 * Holds what controls have in common: state, fixed size, attributes, hit testing and the painting
 * sequence. Setters that affect looks ask the manager to redraw the control's rectangle, and those
 * that affect geometry ask it for a new layout. Both requests do nothing until a manager is
 * attached, so a tree can be configured before it is shown. Derived classes override attribute and
 * paint methods and pass on what they do not handle.
 */
#include "kit/core/ControlUI.h"

#include <cstdlib>

#include "kit/base/AsciiText.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/markup/AttributeValues.h"
#include "kit/render/RenderEngine.h"

// Tells the manager to drop the control, so a control must not outlive the manager it is attached
// to.
CControlUI::~CControlUI() {
    if (manager_ != nullptr) manager_->ForgetControl(this);
}

void* CControlUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"Control") ? this : nullptr;
}

void CControlUI::SetText(const wchar_t* text) {
    if (text_ == text) return;
    text_ = text;
    Invalidate();
}

// The nearest non-empty value wins, starting with the control itself, so a container's setting
// covers its descendants unless one has its own.
CKitString CControlUI::GetVirtualWnd() const {
    for (const CControlUI* c = this; c != nullptr; c = c->parent_)
        if (!c->virtualWnd_.IsEmpty()) return c->virtualWnd_;
    return CKitString();
}

void CControlUI::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    NeedUpdate();
}

// A control's own flag stays true inside a hidden parent, so the whole parent chain has to be
// checked.
bool CControlUI::IsVisibleInTree() const {
    for (const CControlUI* c = this; c != nullptr; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

// Changes just the disabled bit; other bits such as selected survive disabling and enabling.
void CControlUI::SetEnabled(bool enabled) {
    SetState(enabled ? state_ & ~UISTATE_DISABLED : state_ | UISTATE_DISABLED);
}

// Redraws only on a real change, so callers can set the same state repeatedly at no cost in
// painting.
void CControlUI::SetState(UINT state) {
    if (state_ == state) return;
    state_ = state;
    Invalidate();
}

void CControlUI::SetFixedXY(SIZE xy) {
    fixedXY_ = xy;
    NeedUpdate();
}
// Negative widths become 0, as negative heights do below.
void CControlUI::SetFixedWidth(int cx) {
    fixedWidth_ = cx < 0 ? 0 : cx;
    NeedUpdate();
}
void CControlUI::SetFixedHeight(int cy) {
    fixedHeight_ = cy < 0 ? 0 : cy;
    NeedUpdate();
}
void CControlUI::SetFloat(bool isFloat) {
    float_ = isFloat;
    NeedUpdate();
}
void CControlUI::SetPadding(const RECT& padding) {
    padding_ = padding;
    NeedUpdate();
}

void CControlUI::SetBkImage(const wchar_t* image) {
    if (bkImage_ == image) return;
    bkImage_ = image;
    Invalidate();
}

void CControlUI::SetBkColor(DWORD argb) {
    bkColor_ = argb;
    Invalidate();
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    manager_ = manager;
    parent_ = parent;
}

void CControlUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (AsciiEqualsNoCase(name, L"pos")) {
        // Position and size at once; a negative left or top takes right or bottom.
        const RECT rc = ParseRectValue(value);
        // "10,20,110,50" gives position 10,20 and size 100 by 30. "-100,10,-20,40" takes x from
        // the right value, -20, with y 10, width 80 and height 30.
        SetFixedXY(SIZE{rc.left >= 0 ? rc.left : rc.right, rc.top >= 0 ? rc.top : rc.bottom});
        SetFixedWidth(std::abs(rc.right - rc.left));
        SetFixedHeight(std::abs(rc.bottom - rc.top));
    } else if (AsciiEqualsNoCase(name, L"float")) {
        SetFloat(ParseBoolValue(value));
    } else if (AsciiEqualsNoCase(name, L"width")) {
        SetFixedWidth(ParseIntValue(value));
    } else if (AsciiEqualsNoCase(name, L"height")) {
        SetFixedHeight(ParseIntValue(value));
    } else if (AsciiEqualsNoCase(name, L"padding")) {
        SetPadding(ParseRectValue(value));
    } else if (AsciiEqualsNoCase(name, L"visible")) {
        SetVisible(ParseBoolValue(value));
    } else if (AsciiEqualsNoCase(name, L"enabled")) {
        SetEnabled(ParseBoolValue(value));
    } else if (AsciiEqualsNoCase(name, L"name")) {
        SetName(value);
    } else if (AsciiEqualsNoCase(name, L"text")) {
        SetText(value);
    } else if (AsciiEqualsNoCase(name, L"tooltip")) {
        SetToolTip(value);
    } else if (AsciiEqualsNoCase(name, L"virtualwnd")) {
        SetVirtualWnd(value);
    } else if (AsciiEqualsNoCase(name, L"cursor")) {
        // A value other than "hand" switches the hand cursor off again.
        cursorHand_ = AsciiEqualsNoCase(value, L"hand");
    } else if (AsciiEqualsNoCase(name, L"bkimage")) {
        SetBkImage(value);
    } else if (AsciiEqualsNoCase(name, L"bkcolor")) {
        SetBkColor(ParseColorValue(value));
    }
}

// Reads pairs such as width="80" text="OK" from left to right. Parsing stops at the first
// malformed pair, while pairs before it stay applied. A value cannot contain a double quote, as
// there is no escape.
void CControlUI::ApplyAttributeList(const wchar_t* list) {
    const wchar_t* p = list;
    for (;;) {
        while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
        const wchar_t* nameStart = p;
        while (*p != 0 && *p != L'=' && *p != L' ') ++p;
        const CKitString name(nameStart, static_cast<std::size_t>(p - nameStart));
        while (*p == L' ') ++p;
        // An empty name marks the end of the list as well as a stray '='. The increment may step
        // past the terminator, but the method then returns without reading further.
        if (name.IsEmpty() || *p++ != L'=') return;
        while (*p == L' ') ++p;
        if (*p++ != L'"') return;
        const wchar_t* valueStart = p;
        while (*p != 0 && *p != L'"') ++p;
        if (*p != L'"') return;
        // The call is virtual, so lists can also set attributes of derived classes.
        SetAttribute(name, CKitString(valueStart, static_cast<std::size_t>(p - valueStart)));
        ++p;
    }
}

// The common gate for activation: derived versions call it first and stop when it returns false.
bool CControlUI::Activate() {
    return IsVisibleInTree() && IsEnabled();
}

CControlUI* CControlUI::FindControlByName(const wchar_t* name) {
    return name_ == name ? this : nullptr;
}

// PtInRect leaves out the right and bottom edges, so neighbours that share an edge do not both
// match.
CControlUI* CControlUI::FindControlAt(POINT pt) {
    return visible_ && PtInRect(&rcItem_, pt) ? this : nullptr;
}

void CControlUI::Invalidate() {
    if (manager_ != nullptr) manager_->Invalidate(rcItem_);
}

void CControlUI::NeedUpdate() {
    if (manager_ != nullptr) manager_->NeedUpdate();
}

// The layers go from back to front: colour, image, status image, text. Each is clipped to the
// control, and a control wholly outside the clip is skipped early.
void CControlUI::DoPaint(const CRenderTarget& target) {
    const CRenderTarget inside = target.ClippedTo(rcItem_);
    if (inside.IsClipEmpty()) return;
    PaintBkColor(inside);
    PaintBkImage(inside);
    PaintStatusImage(inside);
    PaintText(inside);
}

void CControlUI::PaintBkColor(const CRenderTarget& target) {
    // Colour 0 means no background, so whatever was painted beneath stays visible.
    if (bkColor_ != 0) CRenderEngine::DrawColor(target, rcItem_, bkColor_);
}

void CControlUI::PaintBkImage(const CRenderTarget& target) {
    DrawImage(target, bkImage_, rcItem_);
}

// The attribute string is parsed anew on each call into file, mask, source part and corners. False
// means nothing was drawn: an empty string, no manager, or an image the manager could not supply.
bool CControlUI::DrawImage(const CRenderTarget& target, const CKitString& image, const RECT& dest) {
    if (image.IsEmpty() || manager_ == nullptr) return false;
    const TImageAttribute attribute = ParseImageAttribute(image);
    const CImageData* data = manager_->GetImage(attribute.file, attribute.mask);
    if (data == nullptr) return false;
    CRenderEngine::DrawImage(target, dest, *data, attribute.source, attribute.corner);
    return true;
}
