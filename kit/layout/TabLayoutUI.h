#pragma once
// Shows one child at a time: at first the first child that is visible when
// it is added; SelectItem switches.
#include "kit/core/ContainerUI.h"

class CTabLayoutUI : public CContainerUI {
public:
    static constexpr wchar_t kClassName[] = L"TabLayoutUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;

    bool Add(CControlUI* control) override;
    bool Remove(CControlUI* control) override;

    int GetCurSel() const { return curSel_; }
    // Shows only that child, gives it the focus and sends "tabselect" (new, old).
    // An index outside the children is refused; the shown child stays as it is.
    bool SelectItem(int index);

private:
    int curSel_ = -1;
};
