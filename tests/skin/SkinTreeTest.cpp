// The tree the kit builds from the skin's markup: the window, the fonts, the
// pages in order, and every control the code looks up with its class, text
// and rectangle after layout.
#include <gtest/gtest.h>

#include "SkinScene.h"
#include "SkinTestSupport.h"
#include "kit/core/ContainerUI.h"
#include "kit/core/ControlUI.h"
#include "kit/layout/TabLayoutUI.h"

namespace {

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
        ASSERT_NE(font, manager.GetDefaultFont());
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(font, sizeof(lf), &lf));
        EXPECT_STREQ(lf.lfFaceName, f.face);
        EXPECT_EQ(lf.lfHeight, -f.size);
        EXPECT_EQ(lf.lfWeight >= FW_BOLD, f.bold);
        EXPECT_FALSE(lf.lfItalic);
        EXPECT_FALSE(lf.lfUnderline);
    }
}

TEST_F(SkinTree, PagesInOrderUnderTheTabLayout) {
    ASSERT_NE(scene.Find(L"verRoot"), nullptr);
    auto* tab = static_cast<CTabLayoutUI*>(scene.Find(L"tabInstall"));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->GetInterface(L"TabLayout"), nullptr);
    EXPECT_EQ(tab->GetParent(), scene.Find(L"verRoot"));
    ASSERT_EQ(tab->GetCount(), 4);
    const wchar_t* const virtualWnds[] = {L"install0", L"install1", L"install2", L"install3"};
    for (int page = 0; page < 4; ++page) {
        CControlUI* root = tab->GetItemAt(page);
        EXPECT_EQ(root, scene.Page(page));
        EXPECT_EQ(root->GetClass(), L"VerticalLayoutUI");
        EXPECT_EQ(root->GetVirtualWnd(), virtualWnds[page]);
    }
    EXPECT_EQ(tab->GetCurSel(), 0);  // the first visible page is shown at first
    EXPECT_TRUE(scene.Page(0)->IsVisible());
    EXPECT_FALSE(scene.Page(3)->IsVisible());
}

TEST_F(SkinTree, ControlsTheCodeLooksUpSitWhereTheMarkupPutsThem) {
    const struct {
        int page;
        const wchar_t* name;
        const wchar_t* cls;
        const wchar_t* text;
        RECT rc;
    } cases[] = {
        {0, L"minbtn", L"ButtonUI", L"", {620, 11, 644, 35}},
        {0, L"closebtn", L"ButtonUI", L"", {655, 11, 679, 35}},
        {0, L"installBtn", L"ButtonUI", L"", {246, 264, 454, 308}},
        {0, L"protocalOpt", L"OptionUI", L"", {28, 378, 46, 396}},
        {0, L"kx_btn_protocal", L"ButtonUI", L"同意《用户协议》", {58, 372, 178, 401}},
        {0, L"customBtn", L"ButtonUI", L"自定义安装>", {579, 370, 680, 402}},
        {1, L"gobackbtn", L"ButtonUI", L"返回", {22, 10, 122, 34}},
        {1, L"minbtn1", L"ButtonUI", L"", {623, 11, 647, 35}},
        {1, L"closebtn1", L"ButtonUI", L"", {655, 11, 679, 35}},
        {1, L"installBtn1", L"ButtonUI", L"", {246, 198, 454, 242}},
        // the path box (131..651) less the button and its right padding
        {1, L"pathLab", L"LabelUI", L"C:\\Program Files (x86)\\kx", {131, 78, 587, 118}},
        {1, L"modifyBtn", L"ButtonUI", L"修改", {587, 82, 647, 114}},
        {1, L"desktopShortCutOpt", L"OptionUI", L"", {28, 378, 46, 396}},
        {1, L"addtaskbarOpt", L"OptionUI", L"", {238, 378, 256, 396}},
        {2, L"minbtn2", L"ButtonUI", L"", {620, 11, 644, 35}},
        {2, L"closebtn2", L"ButtonUI", L"", {655, 11, 679, 35}},
        {2, L"installPrg", L"ProgressUI", L"", {55, 342, 649, 356}},
        {2, L"installproglab", L"LabelUI", L"正在安装，请不要关闭 40%", {52, 367, 284, 388}},
        {3, L"minbtn3", L"ButtonUI", L"", {620, 11, 644, 35}},
        {3, L"closebtn3", L"ButtonUI", L"", {655, 11, 679, 35}},
        {3, L"completeBtn", L"ButtonUI", L"", {246, 202, 454, 246}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", control #" << (&c - cases));
        ASSERT_TRUE(scene.ShowPage(c.page));
        scene.Manager().DoLayout();
        CControlUI* control = scene.Find(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetClass(), c.cls);
        EXPECT_EQ(control->GetText(), c.text);
        EXPECT_TRUE(RectIs(control->GetPos(), c.rc.left, c.rc.top, c.rc.right, c.rc.bottom));
        // Each control belongs to its page, and so to its page's virtual window.
        CControlUI* up = control;
        while (up != nullptr && up != scene.Page(c.page)) up = up->GetParent();
        EXPECT_EQ(up, scene.Page(c.page));
        if (control->GetInterface(L"Button") != nullptr) {
            EXPECT_TRUE(control->GetCursorHand());
        }
    }
    EXPECT_EQ(scene.Find(L"minbtn")->GetToolTip(), L"最小化");
    EXPECT_EQ(scene.Find(L"closebtn3")->GetToolTip(), L"关闭");
}
