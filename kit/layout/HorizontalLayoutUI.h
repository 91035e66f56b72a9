#pragma once
#include "kit/layout/LinearLayoutUI.h"

// Children left to right; those without a fixed width share the free width.
class CHorizontalLayoutUI : public CLinearLayoutUI {
public:
    CHorizontalLayoutUI() : CLinearLayoutUI(true) {}
    CKitString GetClass() const override { return L"HorizontalLayoutUI"; }
    void* GetInterface(const wchar_t* name) override;
};
