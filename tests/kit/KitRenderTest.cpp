// Painting trees into 32-bit premultiplied bitmaps with no window, and
// reading the pixels back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>

#include "kit/base/ScopedHandle.h"
#include "kit/builder/DialogBuilder.h"
#include "kit/core/ControlUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "kit/render/GdiplusSession.h"
#include "kit/render/RenderBitmap.h"
#include "kit/render/RenderEngine.h"
#include "support/Fixtures.h"

namespace {

// Starts GDI+ once for the whole program and points the process-wide resource settings at the skin
// archive. Tests that change those settings have to set them back.
class GdiplusSession : public ::testing::Environment {
public:
    void SetUp() override {
        gdiplus_ = std::make_unique<CGdiplusSession>();
        // Static, so the archive's bytes stay in place until the program ends.
        static const std::vector<unsigned char> archive = ReadSkinFixture(L"skin.zip");
        CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
        CPaintManagerUI::SetResourceZip(archive.data(), static_cast<unsigned>(archive.size()));
    }
    // Ends the session when the tests are over, without waiting for the environment object to be
    // destroyed.
    void TearDown() override { gdiplus_.reset(); }

private:
    std::unique_ptr<CGdiplusSession> gdiplus_;
};

// The initialiser runs before main, so the environment is registered before the tests start.
// googletest takes ownership of the object.
const auto* const kSession = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

// Each test gets its own manager, and so its own image cache, and its own bitmap. After a change
// to the tree a test calls Render again on the same bitmap.
class Render : public ::testing::Test {
protected:
    // Builds the tree, attaches it and paints it into a bitmap of the size given by the Window
    // element. A failed ASSERT leaves only this method, and the test goes on.
    void Paint(const wchar_t* markup) {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(markup, nullptr, nullptr, &manager);
        ASSERT_NE(root, nullptr);
        manager.AttachDialog(root);
        ASSERT_TRUE(bitmap.Create(manager.GetInitSize().cx, manager.GetInitSize().cy));
        manager.Render(bitmap.GetDC(), RECT{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
    }
    // The value is 0xAARRGGBB with premultiplied colours; 0 is a fully transparent pixel that
    // nothing was painted on.
    DWORD At(int x, int y) const { return bitmap.GetPixel(x, y); }

    CPaintManagerUI manager;
    CRenderBitmap bitmap;
};

constexpr DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr DWORD kHalfGreen = 0x80008000;  // green at alpha 128, premultiplied

}  // namespace

TEST_F(Render, ImageIsStretchedOverTheControl) {
    Paint(
        L"<Window size=\"440,100\"><VerticalLayout>"
        L"<Button float=\"true\" pos=\"10,10,0,0\" width=\"416\" height=\"22\""
        L" normalimage=\"Install_and_uninstall\\btn_install.png\"/>"
        L"</VerticalLayout></Window>");
    // The button covers x from 10 up to 426 (10 + 416) and y from 10 up to 32 (10 + 22). The
    // pixels just inside and just outside these edges are read.
    EXPECT_EQ(At(9, 10), 0u);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(217, 31), kRed);  // 104 source columns become 208
    // 10 + 208 = 218 is the first column of the second half. Nothing lies behind the button, so
    // its half-transparent green arrives in the bitmap unchanged.
    EXPECT_EQ(At(218, 10), kHalfGreen);
    EXPECT_EQ(At(425, 31), kHalfGreen);
    EXPECT_EQ(At(426, 20), 0u);
    EXPECT_EQ(At(20, 32), 0u);
}

// The corner widths 20 and 1 keep the left 20 columns and the last one at their own size, and the
// middle is stretched over the 100 - 20 - 1 = 79 columns between them.
TEST_F(Render, CornersStayUnscaledAndSourceAndMaskApply) {
    Paint(
        L"<Window size=\"200,100\"><VerticalLayout>"
        L"<Button float=\"true\" pos=\"0,0,0,0\" width=\"100\" height=\"24\""
        L" normalimage=\"file='Install_and_uninstall\\btn_return.png' corner='20,0,1,0'\"/>"
        L"<Control float=\"true\" pos=\"0,30,0,0\" width=\"10\" height=\"10\""
        L" bkimage=\"file='Install_and_uninstall\\btn_return.png' source='20,0,24,24'\"/>"
        L"<Control float=\"true\" pos=\"0,50,0,0\" width=\"4\" height=\"4\""
        L" bkimage=\"file='Install_and_uninstall\\masked.png' mask='#FFFF00FF'\"/>"
        L"<Control float=\"true\" pos=\"10,50,0,0\" width=\"4\" height=\"4\""
        L" bkimage=\"Install_and_uninstall\\masked.png\"/>"
        L"</VerticalLayout></Window>");
    // Columns 0 to 19 are the left corner, 20 to 98 the stretched middle and 99 the right corner.
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(19, 23), kBlue);
    EXPECT_EQ(At(20, 0), kGreen);
    EXPECT_EQ(At(98, 12), kGreen);
    EXPECT_EQ(At(99, 12), kRed);
    // source 20..24: three green columns and one red, stretched to 10
    EXPECT_EQ(At(0, 30), kGreen);
    // Each of the four source columns covers 2.5 pixels, so the red one fills 7.5 to 10 and pixel
    // 9 lies wholly in it.
    EXPECT_EQ(At(9, 39), kRed);
    EXPECT_EQ(At(1, 51), 0u);  // masked out
    EXPECT_EQ(At(3, 51), kBlue);
    // This is the same offset, 1,1, inside its control as the masked pixel at 1,51. It shows the
    // mask colour, so the transparency there comes from the mask.
    EXPECT_EQ(At(11, 51), 0xFFFF00FFu);  // the same image without the mask
}

// A missing image leaves the background colour visible, and the manager remembers the miss.
TEST_F(Render, MissingImageDrawsNothingAndIsNotRetried) {
    Paint(
        L"<Window size=\"50,50\"><VerticalLayout bkimage=\"安装01.png\" "
        L"bkcolor=\"#FF0000FF\"/></Window>");
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(manager.GetImage(L"安装01.png", 0), nullptr);

    // Read from a folder, an image that appears after the first miss is still not read.
    CPaintManagerUI::SetResourceType(UILIB_FILE);
    CPaintManagerUI::SetResourcePath(SkinFixturePath(L"late").c_str());
    CreateDirectoryW(SkinFixturePath(L"late").c_str(), nullptr);
    // Removes the file that an earlier run left behind, so the first paint really misses it.
    DeleteFileW(SkinFixturePath(L"late\\late.png").c_str());
    // The layout has no children, so the point finds the layout itself.
    manager.FindControl(POINT{1, 1})->SetBkImage(L"late.png");
    manager.Render(bitmap.GetDC(), RECT{0, 0, 50, 50});
    EXPECT_EQ(At(10, 10), kBlue);
    const std::vector<unsigned char> png =
        ReadSkinFixture(L"installSkin\\Install_and_uninstall\\masked.png");
    FILE* file = _wfopen(SkinFixturePath(L"late\\late.png").c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwrite(png.data(), 1, png.size(), file);
    fclose(file);
    // The file exists by now, so only the remembered miss can keep it from being drawn.
    manager.Render(bitmap.GetDC(), RECT{0, 0, 50, 50});
    EXPECT_EQ(At(10, 10), kBlue);
    CPaintManagerUI manager2;  // a fresh cache reads it
    EXPECT_NE(manager2.GetImage(L"late.png", 0), nullptr);
    // The type is process-wide, and the other tests expect the archive again.
    CPaintManagerUI::SetResourceType(UILIB_ZIPRESOURCE);
}

// The colours are written with alpha 00 and still have to come out opaque.
TEST_F(Render, TextIsOpaqueInTheStateColour) {
    Paint(
        L"<Window size=\"200,60\"><Font id=\"5\" name=\"Arial\" size=\"40\" "
        L"bold=\"true\"/><VerticalLayout>"
        L"<Button name=\"b\" text=\"MMMM\" font=\"5\" textcolor=\"#00FFFFFF\" "
        L"hottextcolor=\"#00389BFD\"/>"
        L"</VerticalLayout></Window>");
    int white = 0, other = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const DWORD p = At(x, y);
            const DWORD a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // In premultiplied form white at partial coverage has all channels equal to alpha, as
            // in 0x80808080. Any other pixel, such as the coloured fringe of subpixel smoothing,
            // is counted in "other", which must stay 0.
            if (p == 0xFFFFFFFF)
                ++white;
            else if (p != 0 && !(r == a && g == a && b == a))
                ++other;  // white at partial coverage only
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_EQ(other, 0);

    CControlUI* button = manager.FindControl(L"b");
    // Changing the state paints nothing by itself here; the Render call below draws the hot
    // colour.
    button->SetState(UISTATE_HOT);
    manager.Render(bitmap.GetDC(), RECT{0, 0, 200, 60});
    // Each comparison adds 1 for a pixel in exactly the hot colour; the smoothed edges do not
    // count.
    int hot = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) hot += At(x, y) == 0xFF389BFD;
    EXPECT_GT(hot, 100);
}

TEST_F(Render, ColourFillBlendsByAlphaThroughGdiplus) {
    Paint(
        L"<Window size=\"40,40\"><VerticalLayout bkcolor=\"#FF00FF00\">"
        L"<Control float=\"true\" pos=\"0,0,0,0\" width=\"20\" height=\"20\" "
        L"bkcolor=\"#80FF0000\"/>"
        L"</VerticalLayout></Window>");
    EXPECT_EQ(At(30, 30), kGreen);
    const DWORD blended = At(5, 5);
    EXPECT_EQ(blended >> 24, 0xFFu);
    // Alpha 0x80 is 128 of 255, so red gives 255 * 128 / 255 = 128 and the green below keeps 127.
    // The tolerance of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xFF), 127, 2);

    // The plain DC form fills too.
    CRenderBitmap plain;
    ASSERT_TRUE(plain.Create(4, 4));
    CRenderEngine::DrawColor(plain.GetDC(), RECT{0, 0, 4, 4}, 0xFF0000FF);
    // Only the colour is compared; the alpha byte is masked off.
    EXPECT_EQ(plain.GetPixel(2, 2) & 0x00FFFFFF, 0x0000FFu);
}

TEST_F(Render, OnlyTheShownPageAndTheFilledPartArePainted) {
    Paint(
        L"<Window size=\"100,40\"><TabLayout name=\"tab\">"
        L"<VerticalLayout bkcolor=\"#FFFF0000\"/>"
        L"<VerticalLayout bkcolor=\"#FF0000FF\">"
        L" <Progress name=\"bar\" float=\"true\" pos=\"0,10,0,0\" width=\"100\" height=\"10\" "
        L"value=\"25\""
        L"  foreimage=\"file='Install_and_uninstall\\btn_return.png' source='20,0,23,24'\"/>"
        L"</VerticalLayout></TabLayout></Window>");
    EXPECT_EQ(At(50, 30), kRed);
    static_cast<CTabLayoutUI*>(manager.FindControl(L"tab"))->SelectItem(1);
    manager.Render(bitmap.GetDC(), RECT{0, 0, 100, 40});
    EXPECT_EQ(At(50, 30), kBlue);
    // The value 25 fills a quarter of the 100 pixels, columns 0 to 24. Column 25 shows the page
    // behind the bar.
    EXPECT_EQ(At(24, 15), kGreen);
    EXPECT_EQ(At(25, 15), kBlue);
}

TEST_F(Render, DirtyRectangleIsClearedAndRepainted) {
    Paint(L"<Window size=\"20,20\"><VerticalLayout name=\"root\" bkcolor=\"#FF0000FF\"/></Window>");
    // Colour 0 means no background, so the layout now paints nothing. The old blue would stay at
    // 5,5 if the rectangle were not cleared first.
    manager.FindControl(L"root")->SetBkColor(0);
    manager.Render(bitmap.GetDC(), RECT{0, 0, 10, 10});
    EXPECT_EQ(At(5, 5), 0u);
    EXPECT_EQ(At(15, 15), kBlue);  // outside the dirty rectangle
}

// The red strip is 5 rows high, at rows 0 to 4. Painted upside down it would lie at rows 15 to 19,
// and the two pixels read below would swap colours.
TEST_F(Render, BottomUpSectionsAndPlainBitmapsArePaintedTheRightWayUp) {
    Paint(
        L"<Window size=\"20,20\"><VerticalLayout><Control height=\"5\" bkcolor=\"#FFFF0000\"/>"
        L"<Control bkcolor=\"#FF0000FF\"/></VerticalLayout></Window>");
    const HDC screen = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(info.bmiHeader),
                      20,
                      20,
                      1,
                      32,
                      BI_RGB,
                      0,
                      0,
                      0,
                      0,
                      0};  // positive height: bottom-up
    void* bits = nullptr;
    const HBITMAP bottomUp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Made compatible with the screen because a fresh memory DC holds a monochrome bitmap and
    // would give a monochrome one. Unlike the section, this bitmap gives no pointer to its pixels.
    const HBITMAP plain = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    for (const HBITMAP target : {bottomUp, plain}) {
        // The three owners are destroyed in reverse order: the selection, the DC, then the bitmap.
        // GDI does not delete a bitmap that is still selected into a DC.
        const CScopedGdiObject<HBITMAP> owner(target);
        const CScopedMemoryDc dc(CreateCompatibleDC(nullptr));
        const CScopedSelection selection(dc.Get(), target);
        manager.Render(dc.Get(), RECT{0, 0, 20, 20});
        EXPECT_EQ(GetPixel(dc.Get(), 10, 2), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc.Get(), 10, 17), RGB(0, 0, 255));
    }
}
