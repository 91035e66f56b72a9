// Notification tables and virtual windows, without a native window.
#include "kit/window/NotifyPump.h"

#include "kit/controls/ButtonUI.h"
#include "kit/layout/VerticalLayoutUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class BasePump : public CNotifyPump {
public:
    Log log;
    // Virtual so that DerivedPump can override it: the table below stores &BasePump::OnAny, and a
    // call through that pointer still reaches the override.
    virtual void OnAny(TNotifyUI&) { log.push_back("base:any"); }
    void OnNamed(TNotifyUI&) { log.push_back("base:named"); }

    KIT_DECLARE_NOTIFY_MAP()
};

// Order matters: the entry for the sender "named" stands before the general click entry, which
// would otherwise take that click too.
KIT_BEGIN_NOTIFY_MAP(BasePump, CNotifyPump)
KIT_ON_NOTIFY_CTRL(L"click", L"named", &BasePump::OnNamed)
KIT_ON_NOTIFY(L"click", &BasePump::OnAny)
KIT_END_NOTIFY_MAP()

class DerivedPump : public BasePump {
public:
    void OnAny(TNotifyUI&) override { log.push_back("derived:any"); }
    void OnSelect(TNotifyUI&) { log.push_back("derived:select"); }

    KIT_DECLARE_NOTIFY_MAP()
};

KIT_BEGIN_NOTIFY_MAP(DerivedPump, BasePump)
KIT_ON_NOTIFY(L"selectchanged", &DerivedPump::OnSelect)
KIT_END_NOTIFY_MAP()

TNotifyUI Notification(const wchar_t* type, CControlUI* sender) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    // No manager runs in these tests, so the helper copies the page name that routing depends on.
    msg.sVirtualWnd = sender->GetVirtualWnd();  // as the manager stamps it
    return msg;
}

// LoopDispatch looks through the pump's own table, then its base's, and stops at the first match.
// The result tells whether an entry was found: "windowinit" is in neither table and gives false.
TEST(NotifyPump, OwnEntriesFirstThenTheBaseChainFirstMatchOnly) {
    CButtonUI named;
    named.SetName(L"named");
    CButtonUI other;
    other.SetName(L"other");
    DerivedPump pump;

    TNotifyUI select = Notification(L"selectchanged", &other);
    EXPECT_TRUE(pump.LoopDispatch(select));
    TNotifyUI clickNamed = Notification(L"click", &named);
    EXPECT_TRUE(pump.LoopDispatch(clickNamed));
    TNotifyUI clickOther = Notification(L"click", &other);
    EXPECT_TRUE(pump.LoopDispatch(clickOther));  // the handler slot is virtual
    TNotifyUI unknown = Notification(L"windowinit", &other);
    EXPECT_FALSE(pump.LoopDispatch(unknown));

    EXPECT_EQ(pump.log, (Log{"derived:select", "base:named", "derived:any"}));
}

// A name is free again once removed, whatever case was used to remove it; a second removal and a
// null page both give false.
TEST(NotifyPump, VirtualWindowNamesIgnoreCaseAndRefuseTwins) {
    CNotifyPump owner;
    BasePump page;
    BasePump other;
    EXPECT_TRUE(owner.AddVirtualWnd(L"install0", &page));
    EXPECT_FALSE(owner.AddVirtualWnd(L"INSTALL0", &other));
    EXPECT_FALSE(owner.AddVirtualWnd(L"install1", nullptr));
    EXPECT_TRUE(owner.RemoveVirtualWnd(L"Install0"));
    EXPECT_FALSE(owner.RemoveVirtualWnd(L"install0"));
    EXPECT_TRUE(owner.AddVirtualWnd(L"install0", &other));
}

TEST(NotifyPump, RoutesToTheStampedPageThenToTheOwnChain) {
    CVerticalLayoutUI pageRoot;
    // The name sits on the container alone, yet the button's notification carries it, since
    // GetVirtualWnd on the button finds the page it belongs to.
    pageRoot.SetAttribute(L"virtualwnd", L"Install0");
    auto* button = new CButtonUI;
    button->SetName(L"named");
    pageRoot.Add(button);

    DerivedPump owner;
    BasePump page;
    ASSERT_TRUE(owner.AddVirtualWnd(L"install0", &page));

    TNotifyUI click = Notification(L"click", button);
    owner.NotifyPump(click);
    EXPECT_EQ(page.log, (Log{"base:named"}));
    EXPECT_EQ(owner.log, Log{});

    TNotifyUI select = Notification(L"selectchanged", button);
    // DerivedPump's own table takes it, so a page without a match does not swallow the
    // notification.
    owner.NotifyPump(select);  // the page has no entry for it
    EXPECT_EQ(owner.log, (Log{"derived:select"}));

    owner.RemoveVirtualWnd(L"install0");
    // The message still carries the page name, but no page is registered under it now, so the
    // owner's chain handles it through BasePump.
    owner.NotifyPump(click);
    EXPECT_EQ(owner.log, (Log{"derived:select", "base:named"}));
}

}  // namespace
