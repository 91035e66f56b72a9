#pragma once
// Base of every control: name, text, placement attributes, state word,
// background, and the hooks that layout, painting and input use.
#include <windows.h>

#include "kit/base/KitString.h"
#include "kit/core/LayoutMath.h"
#include "kit/render/RenderTarget.h"

class CPaintManagerUI;

// Bits of the state word that painting honours.
constexpr UINT UISTATE_FOCUSED = 0x01;
constexpr UINT UISTATE_SELECTED = 0x02;
constexpr UINT UISTATE_DISABLED = 0x04;
constexpr UINT UISTATE_HOT = 0x08;
constexpr UINT UISTATE_PUSHED = 0x10;

class CControlUI {
public:
    CControlUI() = default;
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    // Each class's name as GetClass gives it; kClassName names it where the
    // class is known when the code compiles.
    static constexpr wchar_t kClassName[] = L"ControlUI";
    virtual CKitString GetClass() const { return kClassName; }
    // This control seen as the named interface ("Control", "Button", ...), or null.
    virtual void* GetInterface(const wchar_t* name);

    const CKitString& GetName() const { return name_; }
    void SetName(const wchar_t* name) { name_ = name; }
    const CKitString& GetText() const { return text_; }
    virtual void SetText(const wchar_t* text);
    const CKitString& GetToolTip() const { return toolTip_; }
    void SetToolTip(const wchar_t* text) { toolTip_ = text; }
    bool GetCursorHand() const { return cursorHand_; }

    // The `virtualwnd` of this control or of its nearest ancestor that has one.
    CKitString GetVirtualWnd() const;
    void SetVirtualWnd(const wchar_t* name) { virtualWnd_ = name; }

    bool IsVisible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Visible itself and under visible ancestors.
    bool IsVisibleInTree() const;
    bool IsEnabled() const { return (state_ & UISTATE_DISABLED) == 0; }
    virtual void SetEnabled(bool enabled);
    UINT GetState() const { return state_; }
    void SetState(UINT state);

    // The control's rectangle in the window's client coordinates.
    const RECT& GetPos() const { return rcItem_; }
    virtual void SetPos(const RECT& rc) { rcItem_ = rc; }

    // Placement in the parent: fixed position (floating only), fixed size (0: none).
    SIZE GetFixedXY() const { return fixedXY_; }
    void SetFixedXY(SIZE xy);
    int GetFixedWidth() const { return fixedWidth_; }
    void SetFixedWidth(int cx);
    int GetFixedHeight() const { return fixedHeight_; }
    void SetFixedHeight(int cy);
    bool IsFloat() const { return float_; }
    void SetFloat(bool isFloat);
    const RECT& GetPadding() const { return padding_; }
    void SetPadding(const RECT& padding);
    // What the layout maths needs of this control.
    LayoutChild GetLayoutChild() const {
        return LayoutChild{fixedXY_, fixedWidth_, fixedHeight_, padding_};
    }

    const CKitString& GetBkImage() const { return bkImage_; }
    void SetBkImage(const wchar_t* image);
    DWORD GetBkColor() const { return bkColor_; }
    void SetBkColor(DWORD argb);

    CControlUI* GetParent() const { return parent_; }
    CPaintManagerUI* GetManager() const { return manager_; }
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent);

    // Applies one markup attribute; unknown names are passed over.
    virtual void SetAttribute(const wchar_t* name, const wchar_t* value);
    // Applies a list written as in markup: name="value" pairs separated by blanks.
    void ApplyAttributeList(const wchar_t* list);

    // The control's click behaviour; false when it is hidden or disabled.
    virtual bool Activate();

    // The control with this exact name in this subtree, or null.
    virtual CControlUI* FindControlByName(const wchar_t* name);
    // The deepest visible control of this subtree whose rectangle holds the point.
    virtual CControlUI* FindControlAt(POINT pt);

    void Invalidate();
    void NeedUpdate();

    // Paints the control into the target, inside the target's clip.
    virtual void DoPaint(const CRenderTarget& target);

protected:
    virtual void PaintBkColor(const CRenderTarget& target);
    virtual void PaintBkImage(const CRenderTarget& target);
    virtual void PaintStatusImage(const CRenderTarget& target) {}
    virtual void PaintText(const CRenderTarget& target) {}
    // Draws an image attribute value stretched over `dest`; false when nothing was drawn.
    bool DrawImage(const CRenderTarget& target, const CKitString& image, const RECT& dest);

    RECT rcItem_{};

private:
    CKitString name_;
    CKitString text_;
    CKitString toolTip_;
    CKitString virtualWnd_;
    CKitString bkImage_;
    DWORD bkColor_ = 0;
    bool visible_ = true;
    bool cursorHand_ = false;
    bool float_ = false;
    UINT state_ = 0;
    SIZE fixedXY_{};
    int fixedWidth_ = 0;
    int fixedHeight_ = 0;
    RECT padding_{};
    CControlUI* parent_ = nullptr;
    CPaintManagerUI* manager_ = nullptr;
};
