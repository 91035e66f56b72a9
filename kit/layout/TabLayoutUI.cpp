/*
 * Tracks which child of a container is shown as children are added, removed or selected. Add and
 * Remove let the container act first and touch the index only if that succeeded; Remove uses
 * SelectItem to show another child.
 */
#include "kit/layout/TabLayoutUI.h"

#include "kit/base/AsciiText.h"
#include "kit/core/PaintManagerUI.h"

void* CTabLayoutUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"TabLayout") ? this : CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* control) {
    if (!CContainerUI::Add(control)) return false;
    if (curSel_ < 0 && control->IsVisible())
        curSel_ = GetCount() - 1;
    else
        control->SetVisible(false);
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* control) {
    // Read before the base removes the control, since its position cannot be looked up afterwards.
    const int index = GetItemIndex(control);
    if (!CContainerUI::Remove(control)) return false;
    if (index < curSel_) {
        --curSel_;
    } else if (index == curSel_) {
        // With -1, SelectItem(0) cannot take its early return when child 0 was the one removed.
        curSel_ = -1;
        if (GetCount() > 0) SelectItem(0);
    }
    return true;
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= GetCount()) return false;
    if (index == curSel_) return true;
    const int old = curSel_;
    curSel_ = index;
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == index);
    NeedUpdate();
    if (CPaintManagerUI* manager = GetManager()) {
        manager->SetFocus(GetItemAt(index));
        manager->SendNotify(this, L"tabselect", static_cast<WPARAM>(index),
                            static_cast<LPARAM>(old));
    }
    return true;
}
