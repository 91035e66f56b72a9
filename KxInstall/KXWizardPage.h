#pragma once
// What the four wizard pages share: a notification pump with its own table,
// the event base, the main window's paint manager, non-owning references to
// the page's controls, the minimise and close buttons and the page switch.
//
// The kit's control tree owns every control; a page only borrows them. A page
// binds only names that KX_SKIN_CONTROLS lists, with the class it lists for
// them: any other name or class does not compile, so skin_tree_test, which
// holds that table against the markup, covers every control a page uses. A
// reference stays empty when the skin has no control of that name (or one of
// another class), and an empty reference is never touched.
#include <memory>

#include "foundation/KxBase.h"
#include "kit/core/NotifyTypes.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/window/NotifyPump.h"
#include "resources/KxSkinNames.h"

class CControlUI;

template <class Control>
using KxControlRef = std::shared_ptr<Control>;

class CKXWizardPage : public CNotifyPump, public KxBase {
public:
    explicit CKXWizardPage(CPaintManagerUI* paintManager) : paintManager_(paintManager) {}

    // Forwards KX_EVENT_POST to the event parent; every other type is ignored.
    void OnEvent(int type, int param1, int param2) override;

    // Handler of "click"; every page has one.
    virtual void OnClick(TNotifyUI& msg) = 0;

protected:
    // Replaces the reference with one to the named control of that class:
    // Bind<KX_SKIN_MINBTN>(minBtn_).
    template <const wchar_t* Name, class Control>
    void Bind(KxControlRef<Control>& ref) {
        constexpr const KxSkinControl* listed = FindListed(Name);
        static_assert(listed != nullptr, "a page binds a name that KX_SKIN_CONTROLS does not list");
        static_assert(listed == nullptr || SameText(listed->kitClass, Control::kClassName),
                      "KX_SKIN_CONTROLS lists this name with another class than the reference's");
        ref.reset(dynamic_cast<Control*>(paintManager_->FindControl(Name)), [](Control*) {});
    }

    // True when the notification's sender is the control the reference holds.
    template <class Control>
    static bool IsSender(const TNotifyUI& msg, const KxControlRef<Control>& ref) {
        return ref && msg.pSender == ref.get();
    }

    // Handles the top bar's two buttons; true when the sender was one of them.
    bool HandleTopBar(const TNotifyUI& msg, const KxControlRef<CControlUI>& minimise,
                      const KxControlRef<CControlUI>& close);
    // Asks the event parent for another page, a KX_PAGE_ index (ignored without one).
    void ShowPage(int page);
    // Sets the page root's background, replacing the skin's placeholder.
    static void SetBackground(const KxControlRef<CControlUI>& root, const wchar_t* image);

    HWND MainWindow() const { return paintManager_->GetPaintWindow(); }

private:
    static constexpr bool SameText(const wchar_t* a, const wchar_t* b) {
        while (*a != L'\0' && *a == *b) ++a, ++b;
        return *a == *b;
    }
    // The table's entry of that name, or null.
    static constexpr const KxSkinControl* FindListed(const wchar_t* name) {
        for (const KxSkinControl& control : KX_SKIN_CONTROLS)
            if (SameText(control.name, name)) return &control;
        return nullptr;
    }

    CPaintManagerUI* const paintManager_;
};
