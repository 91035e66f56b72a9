#pragma once
// A label that reacts to clicks and has an image and a text colour per state.
#include "kit/controls/LabelUI.h"

class CButtonUI : public CLabelUI {
public:
    CButtonUI() : CLabelUI(DT_CENTER) {}
    static constexpr wchar_t kClassName[] = L"ButtonUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;

    // Sends "click"; false when hidden or disabled.
    bool Activate() override;

    void SetNormalImage(const wchar_t* image) {
        normalImage_ = image;
        Invalidate();
    }
    void SetHotImage(const wchar_t* image) {
        hotImage_ = image;
        Invalidate();
    }
    void SetPushedImage(const wchar_t* image) {
        pushedImage_ = image;
        Invalidate();
    }
    void SetFocusedImage(const wchar_t* image) {
        focusedImage_ = image;
        Invalidate();
    }
    void SetDisabledImage(const wchar_t* image) {
        disabledImage_ = image;
        Invalidate();
    }
    // The image attribute drawn in the present state (of disabled, pushed, hot
    // and focused the first that applies, or normal when that state has none).
    const CKitString& GetCurrentImage() const;

protected:
    DWORD StateTextColor() const override;
    void PaintStatusImage(const CRenderTarget& target) override;

private:
    CKitString normalImage_, hotImage_, pushedImage_, focusedImage_, disabledImage_;
    DWORD hotTextColor_ = 0;
    DWORD pushedTextColor_ = 0;
    DWORD focusedTextColor_ = 0;
};
