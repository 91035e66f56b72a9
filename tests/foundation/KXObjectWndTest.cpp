/*
 * Runs the product window base class on real windows built from a small skin, covering its names,
 * size, placement, default button handling and destruction. The fixture writes the skin under the
 * file name that the test window asks for, so creation loads it from disk. The last test needs no
 * window: it writes a resource list into the skin folder, loads it and then checks that a reload
 * without the list empties the manager.
 */
#include "foundation/KXObjectWnd.h"
#include "foundation/KxWindowSize.h"

#include "WindowTestSupport.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/resources/ResourceManager.h"
#include "support/Files.h"

#include <gtest/gtest.h>

namespace {

// The 700 by 420 size is what the size and centring tests expect, and the button names are the
// ones the kit acts on by itself.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="700,420" caption="0,0,0,50" roundcorner="6,6">
  <VerticalLayout name="verRoot">
    <HorizontalLayout height="54">
      <Control />
      <Button name="minbtn" width="24" height="24" />
      <Button name="closebtn" width="24" height="24" />
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";

// Sets the two names the way a product window does, and nothing else.
class ProductWindow : public CKXObjectWnd {
public:
    ProductWindow() {
        skinFile = L"KXMainFrame.xml";
        windowClassName = L"kxobjectwndtest";
    }
    CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
    const wchar_t* ClassNameField() const { return windowClassName.GetData(); }
};

class UnnamedWindow : public CKXObjectWnd {};

class KXObjectWndTest : public ::testing::Test {
protected:
    // The file name has to match skinFile in ProductWindow, or Create would not find this skin.
    void SetUp() override { UseSkinFolder("KXMainFrame.xml", kSkin); }
};

TEST_F(KXObjectWndTest, QueriesReturnTheTwoNames) {
    ProductWindow wnd;
    EXPECT_STREQ(wnd.GetWindowClassName(), L"kxobjectwndtest");
    // Compares the two addresses, not the text, so a returned copy would fail here.
    EXPECT_EQ(wnd.GetWindowClassName(), wnd.ClassNameField()) << "no copy";
    CKitString skin = wnd.GetSkinFile();
    EXPECT_EQ(skin, L"KXMainFrame.xml");
    skin += L".changed";
    EXPECT_EQ(wnd.GetSkinFile(), L"KXMainFrame.xml") << "the query returns a copy";

    UnnamedWindow unnamed;
    EXPECT_STREQ(unnamed.GetWindowClassName(), L"") << "no default class name";
    EXPECT_TRUE(unnamed.GetSkinFile().IsEmpty());
}

TEST_F(KXObjectWndTest, SkinWindowSizeComesFromTheSkin) {
    ProductWindow wnd;
    // The size is zero until Create has loaded the skin.
    SIZE before = wnd.GetSkinWindowSize();
    EXPECT_EQ(before.cx, 0);
    EXPECT_EQ(before.cy, 0);
    ASSERT_NE(wnd.Create(nullptr, L"Tavimo", 0x10CC0000, 0x100), nullptr);
    SIZE after = wnd.GetSkinWindowSize();
    EXPECT_EQ(after.cx, 700);
    EXPECT_EQ(after.cy, 420);
    ::DestroyWindow(wnd);
}

TEST_F(KXObjectWndTest, CenterInAreaMovesWithinTheArea) {
    ProductWindow wnd;
    ASSERT_NE(wnd.Create(nullptr, L"Tavimo", WS_POPUP, 0), nullptr);
    // The area's centre is (500, 350). Taking off half the window and adding the offset puts the
    // corner at 500 - 350 + 10 = 160 and 350 - 210 - 10 = 130.
    wnd.CenterInArea(RECT{100, 50, 900, 650}, POINT{10, -10});
    RECT rc = {};
    ::GetWindowRect(wnd, &rc);
    EXPECT_EQ(rc.left, 500 - 350 + 10);
    EXPECT_EQ(rc.top, 350 - 210 - 10);
    EXPECT_EQ(rc.right - rc.left, 700);
    ::DestroyWindow(wnd);
}

TEST_F(KXObjectWndTest, UnhandledClicksReachTheKitCloseAndMinimise) {
    ProductWindow wnd;
    ASSERT_NE(wnd.Create(nullptr, L"Tavimo", 0x10CC0000, 0x100), nullptr);
    PumpMessages();
    PostClick(wnd, CentreOf(wnd.Find(L"minbtn")));
    PumpMessages();
    EXPECT_TRUE(::IsIconic(wnd));
    ::ShowWindow(wnd, SW_RESTORE);
    PumpMessages();
    PostClick(wnd, CentreOf(wnd.Find(L"closebtn")));
    // The click is still queued at this point: the modal loop handles it, closes the window and
    // returns 1.
    EXPECT_EQ(wnd.ShowModal(), 1u);
    EXPECT_EQ(wnd.GetHWND(), nullptr);
}

// No window is created here, so the callback has to come from the destructor, reached through a
// pointer to the base.
TEST_F(KXObjectWndTest, DeletingThroughTheEventBaseRunsTheDestroyCallbackOnce) {
    int calls = 0;
    KxBase* asEvent = new ProductWindow;
    asEvent->SetOnDestroy([&calls] { ++calls; });
    delete asEvent;
    EXPECT_EQ(calls, 1);
}

TEST(InitSkinFolderResource, ReadsPlainFilesAndTheResourceListFromTheSkinFolder) {
    CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    // The instance path already ends with a separator, so the folder name is appended directly.
    const CKitString folder = CPaintManagerUI::GetInstancePath() + L"skin\\";
    ::CreateDirectoryW(folder, nullptr);
    WriteBytes((folder + L"res.xml").Str(),
               "<Res><Image id=\"logo\" path=\"images\\logo.png\" />"
               "<Xml id=\"main\" path=\"main.xml\" /></Res>");

    InitSkinFolderResource();
    EXPECT_EQ(CPaintManagerUI::GetResourceType(), 1);
    EXPECT_EQ(CPaintManagerUI::GetResourcePath(), folder);
    EXPECT_STREQ(CResourceManager::GetInstance()->GetImagePath(L"logo"), L"images\\logo.png");
    EXPECT_STREQ(CResourceManager::GetInstance()->GetXmlPath(L"main"), L"main.xml");
    // Images and XML files are looked up separately: "main" is an XML id and is unknown as an
    // image.
    EXPECT_EQ(CResourceManager::GetInstance()->GetImagePath(L"main"), nullptr);

    // Without the list the manager is left empty.
    ::DeleteFileW(folder + L"res.xml");
    InitSkinFolderResource();
    EXPECT_EQ(CResourceManager::GetInstance()->GetImagePath(L"logo"), nullptr);
    ::RemoveDirectoryW(folder);
}

}  // namespace
