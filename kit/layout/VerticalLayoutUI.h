#pragma once
#include "kit/layout/LinearLayoutUI.h"

// Children top to bottom; those without a fixed height share the free height.
class CVerticalLayoutUI : public CLinearLayoutUI {
public:
    CVerticalLayoutUI() : CLinearLayoutUI(false) {}
    static constexpr wchar_t kClassName[] = L"VerticalLayoutUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
};
