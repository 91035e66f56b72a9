#pragma once
#include "kit/layout/LinearLayoutUI.h"

// Children top to bottom; those without a fixed height share the free height.
class CVerticalLayoutUI : public CLinearLayoutUI {
public:
    CVerticalLayoutUI() : CLinearLayoutUI(false) {}
    CKitString GetClass() const override { return L"VerticalLayoutUI"; }
    void* GetInterface(const wchar_t* name) override;
};
