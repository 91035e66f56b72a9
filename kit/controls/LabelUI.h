#pragma once
// A control that draws its text on one line, in a font of the manager, with
// alignment and inset. Text is always drawn opaque: only red, green and blue
// of a text colour count.
#include "kit/core/ControlUI.h"

class CLabelUI : public CControlUI {
public:
    CLabelUI();
    static constexpr wchar_t kClassName[] = L"LabelUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;

    int GetFont() const { return font_; }
    void SetFont(int id) {
        font_ = id;
        Invalidate();
    }
    DWORD GetTextColor() const { return textColor_; }
    void SetTextColor(DWORD argb) {
        textColor_ = argb;
        Invalidate();
    }
    DWORD GetDisabledTextColor() const { return disabledTextColor_; }
    const RECT& GetTextPadding() const { return textPadding_; }
    UINT GetTextStyle() const { return textStyle_; }  // DT_ flags

    // The colour the text is drawn in now, alpha forced to opaque.
    DWORD GetCurrentTextColor() const;

protected:
    explicit CLabelUI(UINT horizontalAlign);
    virtual DWORD StateTextColor() const;
    void PaintText(const CRenderTarget& target) override;

private:
    int font_ = -1;
    DWORD textColor_ = 0;
    DWORD disabledTextColor_ = 0;
    RECT textPadding_{};
    UINT textStyle_;
};
