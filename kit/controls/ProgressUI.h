#pragma once
// A bar whose filled part (the fore image) covers (value - min) / (max - min)
// of its width over the background image.
#include "kit/controls/LabelUI.h"

class CProgressUI : public CLabelUI {
public:
    CProgressUI() : CLabelUI(DT_CENTER) {}
    static constexpr wchar_t kClassName[] = L"ProgressUI";
    CKitString GetClass() const override { return kClassName; }
    void* GetInterface(const wchar_t* name) override;
    void SetAttribute(const wchar_t* name, const wchar_t* value) override;

    int GetMinValue() const { return min_; }
    void SetMinValue(int value) {
        min_ = value;
        Invalidate();
    }
    int GetMaxValue() const { return max_; }
    void SetMaxValue(int value) {
        max_ = value;
        Invalidate();
    }
    int GetValue() const { return value_; }
    // A value outside min..max or equal to the present one is ignored.
    void SetValue(int value);
    // The filled part's rectangle.
    RECT GetFilledRect() const;

protected:
    void PaintStatusImage(const CRenderTarget& target) override;

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    CKitString foreImage_;
};
