#pragma once
// A control that owns children. Its own layout gives every child in the flow
// the whole rectangle; floating children sit at their fixed position.
#include <vector>

#include "kit/core/ControlUI.h"

class CContainerUI : public CControlUI {
public:
    CContainerUI() = default;
    ~CContainerUI() override;

    static constexpr wchar_t kClassName[] = L"ContainerUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;

    int GetCount() const { return static_cast<int>(items_.size()); }
    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(const CControlUI* control) const;
    // Takes ownership; false (and the control deleted) when it is null.
    virtual bool Add(CControlUI* control);
    // Removes and deletes the child; false when it is not a child.
    virtual bool Remove(CControlUI* control);

    void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
    void SetPos(const RECT& rc) override;
    CControlUI* FindControlByName(const wchar_t* name) override;
    CControlUI* FindControlAt(POINT pt) override;
    void DoPaint(const CRenderTarget& target) override;

protected:
    // Places a floating child at its fixed position from the top-left corner of `rc`.
    static void SetFloatPos(CControlUI* child, const RECT& rc);
    // Lays out the children that are not floating, inside `rc`.
    virtual void LayoutFlow(const RECT& rc);

    std::vector<CControlUI*> items_;
};
