#pragma once
// A button with a selected state. Without a group a click toggles it like a
// check box; in a group a click selects it and unselects the others.
#include "kit/controls/ButtonUI.h"

class COptionUI : public CButtonUI {
public:
    static constexpr wchar_t kClassName[] = L"OptionUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;

    // Sends "click", then changes the selection (sending "selectchanged").
    bool Activate() override;

    bool IsSelected() const { return (GetState() & UISTATE_SELECTED) != 0; }
    // Sends "selectchanged" when asked to and the state really changes.
    void Selected(bool selected, bool sendNotify = true);
    const CKitString& GetGroup() const { return group_; }

protected:
    DWORD StateTextColor() const override;
    void PaintStatusImage(const CRenderTarget& target) override;

private:
    void UnselectOthersInGroup(CControlUI* subtree, bool sendNotify);

    CKitString group_;
    CKitString foreImage_;
    CKitString selectedForeImage_;
    DWORD selectedTextColor_ = 0;
};
