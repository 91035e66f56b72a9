// The tree the kit builds from the skin's markup: the window, the fonts, the
// pages in order, and every control the code looks up with its class, text
// and rectangle after layout.
#include <gtest/gtest.h>

#include "SkinScene.h"
#include "SkinTestSupport.h"
#include "kit/core/ContainerUI.h"
#include "kit/core/ControlUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "resources/KxSkinNames.h"

namespace {

// Builds a new scene from the embedded skin for each test, so pages shown or laid out in one test
// do not affect another. When the build fails, the fatal assertion reports the kit's error text
// and the test body does not run.
class SkinTree : public ::testing::Test {
protected:
    void SetUp() override {
        CKitString error;
        ASSERT_TRUE(scene.Build(error)) << error.GetData();
    }
    CSkinScene scene;
};

}  // namespace

TEST_F(SkinTree, WindowAndFonts) {
    CPaintManagerUI& manager = scene.Manager();
    EXPECT_EQ(manager.GetInitSize().cx, 700);
    EXPECT_EQ(manager.GetInitSize().cy, 420);
    EXPECT_TRUE(RectIs(manager.GetCaptionRect(), 0, 0, 0, 50));
    EXPECT_EQ(manager.GetRoundCorner().cx, 6);
    EXPECT_EQ(manager.GetRoundCorner().cy, 6);

    // One row for each font id, 0 to 9. Controls refer to fonts by these ids, so the order in the
    // markup matters.
    const struct {
        int id;
        const wchar_t* face;
        int size;
        bool bold;
    } fonts[] = {{0, L"微软雅黑", 11, false},     {1, L"微软雅黑", 12, false},
                 {2, L"微软雅黑", 13, false},     {3, L"微软雅黑", 14, false},
                 {4, L"微软雅黑", 15, false},     {5, L"Arial", 35, true},
                 {6, L"Arial", 37, true},         {7, L"Arial", 39, true},
                 {8, L"Arial Narrow", 50, false}, {9, L"微软雅黑", 16, true}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.id);
        const HFONT font = manager.GetFont(f.id);
        // Rules out the manager's default font first, so that the checks below are made on a font
        // the skin itself defines.
        ASSERT_NE(font, manager.GetDefaultFont());
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(font, sizeof(lf), &lf));
        EXPECT_STREQ(lf.lfFaceName, f.face);
        // A negative height asks Windows for the character height without the internal leading.
        // The font of size 12 must therefore have -12 here.
        EXPECT_EQ(lf.lfHeight, -f.size);
        EXPECT_EQ(lf.lfWeight >= FW_BOLD, f.bold);
        EXPECT_FALSE(lf.lfItalic);
        EXPECT_FALSE(lf.lfUnderline);
    }
}

TEST_F(SkinTree, PagesInOrderUnderTheTabLayout) {
    ASSERT_NE(scene.Find(KX_SKIN_VER_ROOT), nullptr);
    auto* tab = static_cast<CTabLayoutUI*>(scene.Find(KX_SKIN_TAB_INSTALL));
    ASSERT_NE(tab, nullptr);
    // Confirms that the control really is a tab layout before its pages are counted and fetched.
    ASSERT_NE(tab->GetInterface(L"TabLayout"), nullptr);
    EXPECT_EQ(tab->GetParent(), scene.Find(KX_SKIN_VER_ROOT));
    // Fatal, because the loop fetches a child for each page number and uses it at once.
    ASSERT_EQ(tab->GetCount(), KX_PAGE_COUNT);
    for (int page = 0; page < KX_PAGE_COUNT; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        CControlUI* root = tab->GetItemAt(page);
        // Child number and page number are the same thing to the code, so a page moved in the
        // markup fails here.
        EXPECT_STREQ(root->GetName().GetData(), KX_SKIN_PAGES[page].root);
        EXPECT_EQ(root->GetClass(), L"VerticalLayoutUI");
        EXPECT_STREQ(root->GetVirtualWnd().GetData(), KX_SKIN_PAGES[page].virtualWnd);
    }
    EXPECT_EQ(tab->GetCurSel(), KX_PAGE_AGREEMENT);  // the first visible page is shown at first
    EXPECT_TRUE(scene.Page(KX_PAGE_AGREEMENT)->IsVisible());
    EXPECT_FALSE(scene.Page(KX_PAGE_COMPLETION)->IsVisible());
}

// The names the code finds, held against the markup: a control renamed on one
// side only fails here.
TEST_F(SkinTree, EveryNameTheCodeFindsIsOnItsPageWithItsClass) {
    auto* tab = static_cast<CTabLayoutUI*>(scene.Find(KX_SKIN_TAB_INSTALL));
    ASSERT_NE(tab, nullptr);
    // The table pairs each name with its page and the class it is used as. The class matters
    // because lookups are followed by a cast to that type.
    for (const KxSkinControl& c : KX_SKIN_CONTROLS) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.name);
        CControlUI* control = scene.Find(c.name);
        if (control == nullptr) {
            // Reported without ending the test, so that one run lists all the missing names.
            ADD_FAILURE() << "not in the markup";
            continue;
        }
        EXPECT_STREQ(control->GetClass().GetData(), c.kitClass);
        // On its page, and so in its page's virtual window.
        CControlUI* up = control;
        while (up != nullptr && up != tab->GetItemAt(c.page)) up = up->GetParent();
        // The climb through the parents ends either at the page's root or, for a control placed
        // elsewhere, at null.
        EXPECT_NE(up, nullptr) << "not on its page";
        EXPECT_STREQ(control->GetVirtualWnd().GetData(), KX_SKIN_PAGES[c.page].virtualWnd);
        // Applies to any control that offers the Button interface, whatever its exact class.
        if (control->GetInterface(L"Button") != nullptr) {
            EXPECT_TRUE(control->GetCursorHand());
        }
    }
}

TEST_F(SkinTree, ControlsTheCodeLooksUpSitWhereTheMarkupPutsThem) {
    const struct {
        int page;
        const wchar_t* name;
        const wchar_t* text;
        // Window coordinates, with right and bottom outside the control. The install button's 246
        // to 454 and 264 to 308 give 208 by 44, the size of btn_install.png, centred in the 700
        // wide window: (700 - 208) / 2 = 246.
        RECT rc;
    } cases[] = {
        {0, KX_SKIN_MINBTN, L"", {620, 11, 644, 35}},
        {0, KX_SKIN_CLOSEBTN, L"", {655, 11, 679, 35}},
        {0, KX_SKIN_INSTALL_BTN, L"", {246, 264, 454, 308}},
        {0, KX_SKIN_PROTOCAL_OPT, L"", {28, 378, 46, 396}},
        {0, KX_SKIN_KX_BTN_PROTOCAL, L"同意《用户协议》", {58, 372, 178, 401}},
        {0, KX_SKIN_CUSTOM_BTN, L"自定义安装>", {579, 370, 680, 402}},
        {1, KX_SKIN_GOBACKBTN, L"返回", {22, 10, 122, 34}},
        {1, KX_SKIN_MINBTN1, L"", {623, 11, 647, 35}},
        {1, KX_SKIN_CLOSEBTN1, L"", {655, 11, 679, 35}},
        {1, KX_SKIN_INSTALL_BTN1, L"", {246, 198, 454, 242}},
        // the path box (131..651) less the button and its right padding
        {1, KX_SKIN_PATH_LAB, L"C:\\Program Files (x86)\\kx", {131, 78, 587, 118}},
        {1, KX_SKIN_MODIFY_BTN, L"修改", {587, 82, 647, 114}},
        {1, KX_SKIN_DESKTOP_SHORT_CUT_OPT, L"", {28, 378, 46, 396}},
        {1, KX_SKIN_ADDTASKBAR_OPT, L"", {238, 378, 256, 396}},
        {2, KX_SKIN_MINBTN2, L"", {620, 11, 644, 35}},
        {2, KX_SKIN_CLOSEBTN2, L"", {655, 11, 679, 35}},
        {2, KX_SKIN_INSTALL_PRG, L"", {55, 342, 649, 356}},
        {2, KX_SKIN_INSTALLPROGLAB, L"正在安装，请不要关闭 40%", {52, 367, 284, 388}},
        {3, KX_SKIN_MINBTN3, L"", {620, 11, 644, 35}},
        {3, KX_SKIN_CLOSEBTN3, L"", {655, 11, 679, 35}},
        {3, KX_SKIN_COMPLETE_BTN, L"", {246, 202, 454, 246}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.name);
        // The controls are spread over several pages, so each case shows its own page and lays it
        // out before the rectangle is read. A page that cannot be shown ends the test, as its
        // positions would mean nothing.
        ASSERT_TRUE(scene.ShowPage(c.page));
        scene.Manager().DoLayout();
        CControlUI* control = scene.Find(c.name);
        ASSERT_NE(control, nullptr);
        // Buttons drawn as images have an empty text, and that is checked too: a text added to one
        // of them in the markup would fail here.
        EXPECT_EQ(control->GetText(), c.text);
        EXPECT_TRUE(RectIs(control->GetPos(), c.rc.left, c.rc.top, c.rc.right, c.rc.bottom));
    }
    // Two samples, one from the first page and one from the last, stand for the title buttons'
    // tooltips.
    EXPECT_EQ(scene.Find(KX_SKIN_MINBTN)->GetToolTip(), L"最小化");
    EXPECT_EQ(scene.Find(KX_SKIN_CLOSEBTN3)->GetToolTip(), L"关闭");
}
