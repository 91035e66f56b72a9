// Trees built from small markups with no window: lookups, rectangles, states.
#include <gtest/gtest.h>

#include <memory>

#include "kit/builder/DialogBuilder.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/OptionUI.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/layout/TabLayoutUI.h"

namespace {

// Writes each notification into one string as "type:sender@virtualwnd(wParam,lParam) ", with a
// closing space, so a test can compare kind, order and number of events at once.
class Recorder : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override {
        log += msg.sType + L":" + (msg.pSender ? msg.pSender->GetName() : CKitString()) + L"@" +
               msg.sVirtualWnd;
        // %d takes an int, while wParam and lParam are wider in a 64-bit build, hence the casts.
        log.AppendFormat(L"(%d,%d) ", static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    }
    CKitString log;
};

// Gives each test its own manager and recorder. A test calls Build first and then looks controls
// up by name; positions are valid only after the layout pass that Build ends with.
class Tree : public ::testing::Test {
protected:
    // Builds the markup into the manager and lays it out at the window size.
    void Build(const wchar_t* markup) {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(markup, nullptr, nullptr, &manager);
        // A failed ASSERT returns from Build only, so the test goes on with an empty manager.
        ASSERT_NE(root, nullptr) << builder.GetLastError().Str().size();
        manager.AttachDialog(root);
        // Added after the tree is built, so the log starts with what the test itself triggers.
        manager.AddNotifier(&recorder);
        manager.DoLayout();
    }
    RECT Pos(const wchar_t* name) {
        CControlUI* control = manager.FindControl(name);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // rectangle of -1s then makes the caller's comparison fail without a null pointer being
        // used.
        EXPECT_NE(control, nullptr) << "missing control";
        return control ? control->GetPos() : RECT{-1, -1, -1, -1};
    }
    template <class T>
    T* Find(const wchar_t* name) {
        // The cast is unchecked, so the caller has to name the class that the element really
        // creates. A name that is not found gives null.
        return static_cast<T*>(manager.FindControl(name));
    }

    CPaintManagerUI manager;
    Recorder recorder;
};

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b) {
    if (rc.left == l && rc.top == t && rc.right == r && rc.bottom == b)
        return ::testing::AssertionSuccess();
    // Carries the actual rectangle, so a failed check shows the numbers it got.
    return ::testing::AssertionFailure()
           << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

}  // namespace

TEST_F(Tree, WindowElementFontsAndDefaults) {
    Build(
        L"<?xml version=\"1.0\"?><Window size=\"700,420\" caption=\"0,0,0,50\" roundcorner=\"6,6\">"
        L"<Font id=\"3\" name=\"Arial\" size=\"14\" bold=\"false\"/>"
        L"<Font id=\"3\" name=\"Arial Narrow\" size=\"50\" bold=\"TRUE\"/>"
        L"<Default name=\"button\" value=\"width=&quot;30&quot; text=&quot;def&quot;"
        L" normalimage=&quot;file='a.png' corner='0,5,0,5'&quot;\"/>"
        L"<VerticalLayout><Button name=\"a\" text=\"own\"/><Label "
        L"name=\"l\"/></VerticalLayout></Window>");
    // The size, caption and corners are attributes of the Window element, and they end up in the
    // manager rather than in a control.
    EXPECT_EQ(manager.GetInitSize().cx, 700);
    EXPECT_EQ(manager.GetInitSize().cy, 420);
    EXPECT_TRUE(RectIs(manager.GetCaptionRect(), 0, 0, 0, 50));
    EXPECT_EQ(manager.GetRoundCorner().cx, 6);

    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(manager.GetFont(3), sizeof(lf), &lf));
    EXPECT_STREQ(lf.lfFaceName, L"Arial Narrow");  // the later entry of id 3 replaced the first
    // A negative height asks Windows for the height of the characters themselves, without the
    // internal leading.
    EXPECT_EQ(lf.lfHeight, -50);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    // An unknown id falls back to the default font.
    EXPECT_EQ(manager.GetFont(99), manager.GetDefaultFont());

    // The default list comes first, the element's own attributes after it.
    EXPECT_EQ(Find<CButtonUI>(L"a")->GetText(), L"own");
    // Width and image come from the Default entry for "button", which matches the Button element
    // whatever its case. The element's own text replaced "def".
    EXPECT_EQ(Find<CButtonUI>(L"a")->GetFixedWidth(), 30);
    EXPECT_EQ(Find<CButtonUI>(L"a")->GetCurrentImage(), L"file='a.png' corner='0,5,0,5'");
    // The entry is for buttons, so the label keeps a width of 0.
    EXPECT_EQ(Find<CControlUI>(L"l")->GetFixedWidth(), 0);
}

// Element names are matched without regard to case, and an unknown attribute such as Bogus does
// not stop the build.
TEST_F(Tree, ElementsCreateTheirClassesAndUnknownOnesArePassedOver) {
    Build(
        L"<Window><VERTICALLAYOUT name=\"root\" Bogus=\"1\">"
        L"<Gadget name=\"g\"><Button name=\"inside\"/></Gadget>"
        L"<button name=\"b\"/><Option name=\"o\"/><Progress name=\"p\"/><Label name=\"l\"/>"
        L"<TabLayout name=\"t\"/><HorizontalLayout name=\"h\"/><Control name=\"c\"/>"
        L"</VERTICALLAYOUT></Window>");
    const struct {
        const wchar_t* name;
        const wchar_t* cls;
        const wchar_t* iface;
    } cases[] = {
        {L"root", L"VerticalLayoutUI", L"Container"},
        {L"b", L"ButtonUI", L"Button"},
        {L"o", L"OptionUI", L"Button"},
        {L"p", L"ProgressUI", L"Progress"},
        {L"l", L"LabelUI", L"Label"},
        {L"t", L"TabLayoutUI", L"TabLayout"},
        {L"h", L"HorizontalLayoutUI", L"Container"},
        {L"c", L"ControlUI", L"Control"},
    };
    for (const auto& c : cases) {
        CControlUI* control = manager.FindControl(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetClass(), c.cls);
        // A control answers to its interface name with itself. An option also answers to "Button",
        // as the table shows, but a plain button does not answer to "Option".
        EXPECT_EQ(control->GetInterface(c.iface), control);
    }
    EXPECT_EQ(manager.FindControl(L"g"), nullptr);
    // The unknown element is skipped together with everything inside it.
    EXPECT_EQ(manager.FindControl(L"inside"), nullptr);
    EXPECT_EQ(manager.FindControl(L"B"), nullptr);  // names are exact
    EXPECT_EQ(Find<CControlUI>(L"b")->GetInterface(L"Option"), nullptr);
}

TEST_F(Tree, CallbackCreatesUnknownClasses) {
    struct Callback : IDialogBuilderCallback {
        // Returning null tells the builder that the callback does not know the name either.
        CControlUI* CreateControl(const wchar_t* name) override {
            return _wcsicmp(name, L"Gadget") == 0 ? new CButtonUI : nullptr;
        }
    } callback;
    CDialogBuilder builder;
    // The tree is built without a manager, so nothing else holds the root and the test owns it.
    std::unique_ptr<CControlUI> root(
        builder.Create(L"<Gadget name=\"x\" text=\"t\"/>", nullptr, &callback, nullptr));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetText(), L"t");
}

TEST_F(Tree, BadMarkupGivesNoTreeAndAnError) {
    CDialogBuilder builder;
    EXPECT_EQ(builder.Create(L"<Window>\n<Button></Window>", nullptr, nullptr, &manager), nullptr);
    EXPECT_EQ(builder.GetLastError().Find(L"line 2"), 0);
    // A Font element without a name and size makes the whole build fail.
    EXPECT_EQ(builder.Create(L"<Window><Font id=\"1\"/></Window>", nullptr, nullptr, &manager),
              nullptr);
    EXPECT_FALSE(builder.GetLastError().IsEmpty());
    EXPECT_EQ(builder.Create(L"", nullptr, nullptr, &manager), nullptr);
    // An unknown element as the root is an error, unlike one inside a tree, because there is
    // nothing left to return.
    EXPECT_EQ(builder.Create(L"<Gadget/>", nullptr, nullptr, &manager), nullptr);
    EXPECT_EQ(builder.GetLastError(), L"line 1: no control class for the element Gadget");
}

// Both pos and width or height set the size, and the later attribute wins. A pos of 246,264,0,0
// alone gives the size 246 by 264, the distance between its two corners.
TEST_F(Tree, PosAndSizeDependOnAttributeOrder) {
    Build(
        L"<Window size=\"700,420\"><VerticalLayout>"
        L"<Button name=\"after\" float=\"true\" pos=\"246,264,0,0\" width=\"208\" height=\"44\"/>"
        L"<Button name=\"before\" float=\"true\" width=\"208\" height=\"44\" pos=\"246,264,0,0\"/>"
        L"<Button name=\"negative\" float=\"true\" pos=\"-5,-7,10,20\"/>"
        L"</VerticalLayout></Window>");
    EXPECT_TRUE(RectIs(Pos(L"after"), 246, 264, 454, 308));   // 208 by 44
    EXPECT_TRUE(RectIs(Pos(L"before"), 246, 264, 492, 528));  // 246 by 264
    // With a negative left and top the control is placed at right and bottom, 10,20. Its size is
    // 10 + 5 = 15 by 20 + 7 = 27, which ends at 25,47.
    EXPECT_TRUE(RectIs(Pos(L"negative"), 10, 20, 25, 47));    // right and bottom stand in
}

// Padding reads left, top, right, bottom. Controls without a fixed size share what fixed sizes and
// paddings leave over, and floating controls take no part in this.
TEST_F(Tree, FlowSharesTheFreeSpaceAndHonoursPadding) {
    Build(
        L"<Window size=\"700,420\"><VerticalLayout name=\"page\">"
        L" <HorizontalLayout name=\"bar\" width=\"700\" height=\"54\">"
        L"  <Control name=\"spacer\"/>"
        L"  <Button name=\"min\" width=\"24\" height=\"24\" padding=\"0,11,11,0\"/>"
        L"  <Button name=\"close\" width=\"24\" height=\"24\" padding=\"0,11,21,0\"/>"
        L" </HorizontalLayout>"
        L" <HorizontalLayout name=\"row\" width=\"700\" height=\"80\">"
        L"  <Label name=\"caption\" width=\"73\" height=\"29\" padding=\"50,30,0,0\"/>"
        L"  <HorizontalLayout name=\"box\" width=\"520\" height=\"40\" padding=\"8,24,0,0\">"
        L"   <Label name=\"path\" height=\"40\" textpadding=\"10,0,0,0\"/>"
        L"   <Button name=\"modify\" width=\"60\" height=\"32\" padding=\"0,4,4,0\"/>"
        L"  </HorizontalLayout>"
        L" </HorizontalLayout>"
        L" <Control name=\"hidden\" visible=\"false\" height=\"100\"/>"
        L" <Control name=\"fill1\"/><Control name=\"fill2\" padding=\"0,5,0,0\"/>"
        L" <HorizontalLayout float=\"true\" pos=\"0,352,0,0\" width=\"700\" height=\"68\">"
        L"  <Option name=\"opt\" float=\"true\" pos=\"28,26,0,0\" width=\"18\" height=\"18\"/>"
        L" </HorizontalLayout>"
        L"</VerticalLayout></Window>");
    EXPECT_TRUE(RectIs(Pos(L"page"), 0, 0, 700, 420));
    EXPECT_TRUE(RectIs(Pos(L"bar"), 0, 0, 700, 54));
    // The spacer gets 700 - (24 + 11) - (24 + 21) = 620.
    EXPECT_TRUE(RectIs(Pos(L"spacer"), 0, 0, 620, 54));
    EXPECT_TRUE(RectIs(Pos(L"min"), 620, 11, 644, 35));
    // The right padding of "min" moves this button from 644 to 655.
    EXPECT_TRUE(RectIs(Pos(L"close"), 655, 11, 679, 35));
    EXPECT_TRUE(RectIs(Pos(L"row"), 0, 54, 700, 134));
    EXPECT_TRUE(RectIs(Pos(L"caption"), 50, 84, 123, 113));
    // 123 + 8 = 131 from the left and 54 + 24 = 78 from the top.
    EXPECT_TRUE(RectIs(Pos(L"box"), 131, 78, 651, 118));
    // The label takes 520 - 60 - 4 = 456 of the box and ends at 587. Its textpadding does not
    // change the rectangle.
    EXPECT_TRUE(RectIs(Pos(L"path"), 131, 78, 587, 118));
    EXPECT_TRUE(RectIs(Pos(L"modify"), 587, 82, 647, 114));
    // 420 - 54 - 80 - 5 = 281 shared by the two flexible controls; the hidden one takes nothing.
    EXPECT_TRUE(RectIs(Pos(L"fill1"), 0, 134, 700, 274));
    // 281 is odd: the first control gets 140, and the last takes the remaining 141 so that the
    // page is filled to 420.
    EXPECT_TRUE(RectIs(Pos(L"fill2"), 0, 279, 700, 420));
    // The position is relative to the floating row at 0,352, so the top is 352 + 26 = 378.
    EXPECT_TRUE(RectIs(Pos(L"opt"), 28, 378, 46, 396));

    // The first point also lies inside fill2, which reaches from 279 to 420; the floating option
    // on top of it has to win.
    POINT inOption{30, 380}, onBar{5, 5}, outside{800, 5};
    EXPECT_EQ(manager.FindControl(inOption), manager.FindControl(L"opt"));
    EXPECT_EQ(manager.FindControl(onBar), manager.FindControl(L"spacer"));
    EXPECT_EQ(manager.FindControl(outside), nullptr);
}

TEST_F(Tree, TabLayoutShowsOneChildAndNotifiesSwitches) {
    Build(
        L"<Window size=\"100,100\"><TabLayout name=\"tab\">"
        L"<VerticalLayout name=\"p0\" visible=\"false\" virtualwnd=\"install0\"/>"
        L"<VerticalLayout name=\"p1\" virtualwnd=\"install1\"><Button "
        L"name=\"b1\"/></VerticalLayout>"
        L"<VerticalLayout name=\"p2\"/>"
        L"</TabLayout></Window>");
    auto* tab = Find<CTabLayoutUI>(L"tab");
    EXPECT_EQ(tab->GetCurSel(), 1);  // the first visible child
    EXPECT_FALSE(manager.FindControl(L"p0")->IsVisible());
    EXPECT_FALSE(manager.FindControl(L"p2")->IsVisible());
    POINT pt{50, 50};
    EXPECT_EQ(manager.FindControl(pt), manager.FindControl(L"b1"));

    // An index outside 0 to 2 is refused and the shown page stays.
    EXPECT_FALSE(tab->SelectItem(3));
    EXPECT_FALSE(tab->SelectItem(-1));
    // Selecting the page already shown succeeds but sends nothing, so the log is still empty.
    EXPECT_TRUE(tab->SelectItem(1));
    EXPECT_EQ(recorder.log, L"");
    EXPECT_TRUE(tab->SelectItem(0));
    // wParam is the new index and lParam the old one. Nothing stands after the @ because the tab
    // layout has no virtualwnd of its own.
    EXPECT_EQ(recorder.log, L"tabselect:tab@(0,1) ");
    EXPECT_TRUE(manager.FindControl(L"p0")->IsVisible());
    EXPECT_FALSE(manager.FindControl(L"p1")->IsVisible());
    // The switch also moves the focus to the page now shown.
    EXPECT_EQ(manager.GetFocus(), manager.FindControl(L"p0"));
    // p0 was hidden during the first layout, so it is laid out again before the point is looked
    // up.
    manager.DoLayout();
    EXPECT_EQ(manager.FindControl(pt), manager.FindControl(L"p0"));
    // The button has no virtualwnd and answers with that of its page.
    EXPECT_EQ(manager.FindControl(L"b1")->GetVirtualWnd(), L"install1");
}

TEST_F(Tree, ClicksAndOptionToggling) {
    Build(
        L"<Window><VerticalLayout virtualwnd=\"install0\">"
        L"<Option name=\"opt\" selected=\"true\" cursor=\"hand\" tooltip=\"tip\"/>"
        L"<Option name=\"r1\" group=\"g\" selected=\"true\"/><Option name=\"r2\" group=\"g\"/>"
        L"<Button name=\"btn\"/><Button name=\"off\" enabled=\"false\"/>"
        L"<VerticalLayout visible=\"false\"><Button name=\"hid\"/></VerticalLayout>"
        L"</VerticalLayout></Window>");
    auto* opt = Find<COptionUI>(L"opt");
    EXPECT_TRUE(opt->IsSelected());
    EXPECT_TRUE(opt->GetCursorHand());
    EXPECT_EQ(opt->GetToolTip(), L"tip");
    EXPECT_TRUE(opt->Activate());
    EXPECT_FALSE(opt->IsSelected());
    EXPECT_TRUE(opt->Activate());
    EXPECT_TRUE(opt->IsSelected());
    // Each click is reported before the change it causes, and both carry the virtualwnd of the
    // surrounding layout.
    EXPECT_EQ(recorder.log,
              L"click:opt@install0(0,0) selectchanged:opt@install0(0,0) "
              L"click:opt@install0(0,0) selectchanged:opt@install0(0,0) ");

    recorder.log.Empty();
    opt->Selected(true);  // no change, no notification
    // The second argument suppresses the notification; the state changes all the same.
    opt->Selected(false, false);
    EXPECT_EQ(recorder.log, L"");
    EXPECT_FALSE(opt->IsSelected());

    // In a group a click selects and unselects the others.
    EXPECT_TRUE(Find<COptionUI>(L"r2")->Activate());
    EXPECT_TRUE(Find<COptionUI>(L"r2")->IsSelected());
    EXPECT_FALSE(Find<COptionUI>(L"r1")->IsSelected());
    // A second click on the selected option of a group leaves it selected, whereas an option
    // without a group would be switched off.
    EXPECT_TRUE(Find<COptionUI>(L"r2")->Activate());
    EXPECT_TRUE(Find<COptionUI>(L"r2")->IsSelected());

    recorder.log.Empty();
    EXPECT_TRUE(Find<CButtonUI>(L"btn")->Activate());
    // A disabled button refuses the click, and so does a visible one inside a hidden layout.
    // Neither reaches the log.
    EXPECT_FALSE(Find<CButtonUI>(L"off")->Activate());
    EXPECT_FALSE(Find<CButtonUI>(L"hid")->Activate());
    EXPECT_EQ(recorder.log, L"click:btn@install0(0,0) ");
}

TEST_F(Tree, ProgressIgnoresValuesOutsideTheRangeOrUnchanged) {
    Build(
        L"<Window size=\"700,420\"><VerticalLayout>"
        L"<Progress name=\"bar\" float=\"true\" pos=\"55,342,0,0\" width=\"594\" height=\"14\""
        L" min=\"0\" max=\"100\" value=\"50\"/></VerticalLayout></Window>");
    auto* bar = Find<CProgressUI>(L"bar");
    EXPECT_EQ(bar->GetValue(), 50);
    // Half of 594 is 297, so the filled part ends at 55 + 297 = 352.
    EXPECT_TRUE(RectIs(bar->GetFilledRect(), 55, 342, 352, 356));
    // Values out of range are dropped, not moved to the nearest limit.
    for (int ignored : {101, -1, 50}) {
        bar->SetValue(ignored);
        EXPECT_EQ(bar->GetValue(), 50);
    }
    bar->SetValue(0);
    // At the minimum left equals right, so the rectangle is empty.
    EXPECT_TRUE(RectIs(bar->GetFilledRect(), 55, 342, 55, 356));
    bar->SetValue(100);
    EXPECT_TRUE(RectIs(bar->GetFilledRect(), 55, 342, 649, 356));
}

// Of several states at once the strongest decides: disabled, then pushed, then hot, then focused.
// A colour written with alpha 00, such as 00389BFD, comes back opaque as FF389BFD.
TEST_F(Tree, StateImagesAndTextColoursFollowTheirPrecedence) {
    Build(
        L"<Window><VerticalLayout>"
        L"<Button name=\"b\" normalimage=\"n\" hotimage=\"h\" pushedimage=\"p\" focusedimage=\"f\""
        L" textcolor=\"#00FFFFFF\" hottextcolor=\"#00389BFD\" pushedtextcolor=\"#00000000\""
        L" focusedtextcolor=\"#00123456\" disabledtextcolor=\"#FFA7A6AA\"/>"
        L"<Option name=\"o\" textcolor=\"#FF000000\" selectedtextcolor=\"#FF00FF00\"/>"
        L"</VerticalLayout></Window>");
    auto* b = Find<CButtonUI>(L"b");
    // Image and colour fall back separately. Pushed with hot takes the pushed image but the hot
    // colour, and pushed alone takes the normal colour. When disabled, the missing image is
    // replaced by the normal one, not by the pushed one.
    const struct {
        UINT state;
        const wchar_t* image;
        DWORD colour;
    } cases[] = {
        {0, L"n", 0xFFFFFFFF},
        {UISTATE_FOCUSED, L"f", 0xFF123456},
        {UISTATE_HOT | UISTATE_FOCUSED, L"h", 0xFF389BFD},
        // pushed wins over hot, but a pushed colour of 0 is unset
        {UISTATE_PUSHED | UISTATE_HOT, L"p", 0xFF389BFD},
        {UISTATE_PUSHED, L"p", 0xFFFFFFFF},
        // no disabled image: the normal one
        {UISTATE_DISABLED | UISTATE_PUSHED | UISTATE_HOT, L"n", 0xFFA7A6AA},
    };
    for (const auto& c : cases) {
        b->SetState(c.state);
        EXPECT_EQ(b->GetCurrentImage(), c.image) << c.state;
        EXPECT_EQ(b->GetCurrentTextColor(), c.colour) << c.state;
    }
    auto* o = Find<COptionUI>(L"o");
    EXPECT_EQ(o->GetCurrentTextColor(), 0xFF000000u);
    // An option has a colour of its own for the selected state, with no state bit set.
    o->Selected(true);
    EXPECT_EQ(o->GetCurrentTextColor(), 0xFF00FF00u);
}

TEST_F(Tree, RemovingTheShownPageShowsTheNextAndMovesTheFocus) {
    Build(
        L"<Window><TabLayout name=\"tab\"><Control name=\"a\"/><Control "
        L"name=\"b\"/></TabLayout></Window>");
    auto* tab = Find<CTabLayoutUI>(L"tab");
    // The focus is put on the page about to go, so that its removal has to move it.
    manager.SetFocus(manager.FindControl(L"a"));
    EXPECT_TRUE(tab->Remove(manager.FindControl(L"a")));
    EXPECT_EQ(manager.GetFocus(), manager.FindControl(L"b"));  // the page now shown
    EXPECT_EQ(tab->GetCount(), 1);
    // With the first page gone, "b" moves from index 1 to 0 and the selection follows it.
    EXPECT_EQ(tab->GetCurSel(), 0);
    EXPECT_TRUE(manager.FindControl(L"b")->IsVisible());
    EXPECT_FALSE(tab->Remove(nullptr));
}
