#pragma once
// What the four wizard pages share: a notification pump with its own table,
// the event base, the main window's paint manager, non-owning references to
// the page's controls, the minimise and close buttons and the page switch.
//
// The kit's control tree owns every control; a page only borrows them. A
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
    // Replaces the reference with one to the named control of that class.
    template <class Control>
    void Bind(KxControlRef<Control>& ref, const wchar_t* name) {
        ref.reset(dynamic_cast<Control*>(paintManager_->FindControl(name)), [](Control*) {});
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
    CPaintManagerUI* const paintManager_;
};
