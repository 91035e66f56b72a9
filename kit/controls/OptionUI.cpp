/*
 * Gives a button a selected state bit and keeps at most one option of a group selected when a
 * selection is made under a manager. Selecting walks the manager's whole tree and unselects
 * matching options, so a group may span several containers. The same bit then picks the text
 * colour and the fore image.
 */
#include "kit/controls/OptionUI.h"

#include "kit/base/AsciiText.h"
#include "kit/core/ContainerUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/markup/AttributeValues.h"

void* COptionUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"Option") ? this : CButtonUI::GetInterface(name);
}

void COptionUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    // Set from markup, the selection sends no notification.
    if (AsciiEqualsNoCase(name, L"selected"))
        Selected(ParseBoolValue(value), false);
    else if (AsciiEqualsNoCase(name, L"group"))
        group_ = value;
    else if (AsciiEqualsNoCase(name, L"foreimage")) {
        foreImage_ = value;
        Invalidate();
    } else if (AsciiEqualsNoCase(name, L"selectedforeimage")) {
        selectedForeImage_ = value;
        Invalidate();
    } else if (AsciiEqualsNoCase(name, L"selectedtextcolor"))
        selectedTextColor_ = ParseColorValue(value);
    else
        CButtonUI::SetAttribute(name, value);
}

bool COptionUI::Activate() {
    if (!CButtonUI::Activate()) return false;
    // A click on an already selected group member asks for true again, so "click" goes out but no
    // "selectchanged".
    Selected(group_.IsEmpty() ? !IsSelected() : true);
    return true;
}

// The early return stops repeated notifications. Without a manager just the state bit changes and
// the group is not searched. Otherwise the options being unselected notify before this one does.
void COptionUI::Selected(bool selected, bool sendNotify) {
    if (IsSelected() == selected) return;
    SetState(selected ? GetState() | UISTATE_SELECTED : GetState() & ~UISTATE_SELECTED);
    CPaintManagerUI* manager = GetManager();
    if (manager == nullptr) return;
    if (selected && !group_.IsEmpty()) UnselectOthersInGroup(manager->GetRoot(), sendNotify);
    if (sendNotify) manager->SendNotify(this, L"selectchanged");
}

// Visits the subtree depth first. Passing false to Selected cannot start another group walk, so
// the recursion ends with the tree.
void COptionUI::UnselectOthersInGroup(CControlUI* subtree, bool sendNotify) {
    if (subtree == nullptr) return;
    if (auto* option = static_cast<COptionUI*>(subtree->GetInterface(L"Option"))) {
        if (option != this && option->group_ == group_) option->Selected(false, sendNotify);
    }
    if (auto* container = static_cast<CContainerUI*>(subtree->GetInterface(L"Container")))
        for (int i = 0; i < container->GetCount(); ++i)
            UnselectOthersInGroup(container->GetItemAt(i), sendNotify);
}

// The selected colour takes precedence over the pushed, hot and focused ones.
DWORD COptionUI::StateTextColor() const {
    if (IsEnabled() && IsSelected() && selectedTextColor_ != 0) return selectedTextColor_;
    return CButtonUI::StateTextColor();
}

void COptionUI::PaintStatusImage(const CRenderTarget& target) {
    CButtonUI::PaintStatusImage(target);
    // There is no fallback between the two images: a selected option without a selected fore image
    // gets none.
    DrawImage(target, IsSelected() ? selectedForeImage_ : foreImage_, rcItem_);
}
