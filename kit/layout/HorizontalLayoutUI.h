#pragma once
#include "kit/layout/LinearLayoutUI.h"

// Children left to right; those without a fixed width share the free width.
class CHorizontalLayoutUI : public CLinearLayoutUI {
public:
    CHorizontalLayoutUI() : CLinearLayoutUI(true) {}
    static constexpr wchar_t kClassName[] = L"HorizontalLayoutUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
};
