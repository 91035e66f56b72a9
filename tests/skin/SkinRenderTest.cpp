// The pages painted by the kit, checked at places the markup gives: each
// image inside its control's rectangle in each state, the page background
// wherever no control draws, the option's state, the white texts of the path
// row, and the bar's fill. Each page is kept as a PNG in tests/skin/shots/.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "PngFile.h"
#include "SkinScene.h"
#include "SkinTestSupport.h"
#include "kit/base/ScopedHandle.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/OptionUI.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/ContainerUI.h"
#include "resources/KxSkinNames.h"

namespace {

// Every control under `control` that draws something: all but plain layouts.
void CollectDrawn(CControlUI* control, std::vector<CControlUI*>& drawn) {
    // A null result marks a control that holds no children. Such a control is always collected; a
    // container is collected just when it has a background image of its own.
    auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
    // A control is added before its children are visited, so a starting control that draws comes
    // first in the list. The background test relies on that.
    if (container == nullptr || !control->GetBkImage().IsEmpty()) drawn.push_back(control);
    if (container != nullptr)
        for (int i = 0; i < container->GetCount(); ++i)
            CollectDrawn(container->GetItemAt(i), drawn);
}

class SkinRender : public ::testing::Test {
protected:
    void SetUp() override {
        CKitString error;
        ASSERT_TRUE(scene.Build(error)) << error.GetData();
    }
    const CRenderBitmap& Show(int page) {
        EXPECT_TRUE(scene.ShowPage(page));
        return scene.Render();
    }
    const CImageData& Image(const wchar_t* file) {
        const CImageData* image = scene.Manager().GetImage(file, 0);
        EXPECT_NE(image, nullptr);
        static const CImageData none;
        return image ? *image : none;
    }
    DWORD BackgroundAt(int page, int x, int y) {
        const CImageData& bg = Image(KX_SKIN_PAGES[page].background);
        return bg.pixels[static_cast<std::size_t>(y) * bg.width + x];
    }
    // Opaque pixels of the image's `part` (all of it when empty) that the shot
    // does not show at `at` plus their place in the image; `compared` counts them all.
    int MissingOpaquePixels(const CRenderBitmap& shot, const wchar_t* file, POINT at,
                            RECT part = RECT{}) {
        const CImageData& image = Image(file);
        if (IsRectEmpty(&part)) part = RECT{0, 0, image.width, image.height};
        int missing = 0;
        for (LONG y = part.top; y < part.bottom; ++y) {
            for (LONG x = part.left; x < part.right; ++x) {
                const DWORD pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
                if ((pixel >> 24) != 0xFF) continue;
                ++compared;
                missing += shot.GetPixel(at.x + x, at.y + y) != pixel;
            }
        }
        return missing;
    }
    POINT TopLeft(const wchar_t* name) {
        const RECT& rc = scene.Find(name)->GetPos();
        return POINT{rc.left, rc.top};
    }
    int CountColour(const CRenderBitmap& shot, const RECT& rc, DWORD colour) {
        int count = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x) count += shot.GetPixel(x, y) == colour;
        return count;
    }

    CSkinScene scene;
    int compared = 0;
};

CKitString ShotPath(int page) {
    const CKitString folder = BuildPath(L"tests\\skin\\shots");
    // Fails when the folder is already there, which is fine, so the result is ignored. It creates
    // one level, so the folder above must exist.
    CreateDirectoryW(folder, nullptr);
    CKitString path;
    path.Format(L"%ls\\page%d.png", folder.GetData(), page);
    return path;
}

}  // namespace

TEST_F(SkinRender, EachPageShowsItsBackgroundWhereNoControlDraws) {
    for (int page = 0; page < KX_PAGE_COUNT; ++page) {
        SCOPED_TRACE(page);
        const CRenderBitmap& shot = Show(page);
        EXPECT_TRUE(WritePng(shot, RECT{0, 0, 700, 420}, ShotPath(page)));
        std::vector<CControlUI*> drawn;
        CollectDrawn(scene.Page(page), drawn);
        // Left in the list, the page would mark its whole rectangle as covered and leave nothing
        // to compare.
        drawn.erase(drawn.begin());  // the page itself draws the background
        // One flag for each pixel of the 700 by 420 window, row by row.
        std::vector<bool> covered(700 * 420, false);
        for (CControlUI* control : drawn) {
            RECT rc;
            const RECT window{0, 0, 700, 420};
            // Clipping to the window keeps the indexes into the flags valid for a control that
            // reaches beyond the edge. Hidden controls and those wholly outside cover nothing.
            if (!control->IsVisibleInTree() || !IntersectRect(&rc, &control->GetPos(), &window))
                continue;
            for (LONG y = rc.top; y < rc.bottom; ++y)
                for (LONG x = rc.left; x < rc.right; ++x) covered[y * 700 + x] = true;
        }
        int differing = 0, outside = 0;
        for (int y = 0; y < 420; ++y) {
            for (int x = 0; x < 700; ++x) {
                if (covered[y * 700 + x]) continue;
                ++outside;
                differing += shot.GetPixel(x, y) != BackgroundAt(page, x, y);
            }
        }
        EXPECT_EQ(differing, 0);
        // More than 147000 pixels must have been compared. Otherwise a large control could cover
        // the page and the comparison above would prove little.
        EXPECT_GT(outside, 700 * 420 / 2);
    }
}

TEST_F(SkinRender, ButtonImagesFillTheirRectanglesInEachState) {
    const wchar_t* const I = L"Install_and_uninstall\\";
    // Each row sets extra state bits on one control and names the image expected for them. The
    // install button expects its hover image when pushed too, since the skin's image table has no
    // pressed one for it.
    const struct {
        int page;
        const wchar_t* name;
        UINT state;
        const wchar_t* image;
        // The return button is 100 wide and its image 24, so the image cannot be compared as a
        // whole; its rows take the left 20 columns.
        RECT part;  // the part drawn unscaled (empty: the whole image)
    } cases[] = {
        {0, KX_SKIN_INSTALL_BTN, 0, L"btn_install.png", {}},
        {0, KX_SKIN_INSTALL_BTN, UISTATE_HOT, L"btn_install_hover.png", {}},
        {0, KX_SKIN_INSTALL_BTN, UISTATE_HOT | UISTATE_PUSHED, L"btn_install_hover.png", {}},
        {1, KX_SKIN_INSTALL_BTN1, UISTATE_HOT, L"btn_install_hover.png", {}},
        {3, KX_SKIN_COMPLETE_BTN, 0, L"btn_experience.png", {}},
        {3, KX_SKIN_COMPLETE_BTN, UISTATE_HOT, L"btn_experience_hover.png", {}},
        {3, KX_SKIN_COMPLETE_BTN, UISTATE_HOT | UISTATE_PUSHED, L"btn_experience_press.png", {}},
        {0, KX_SKIN_MINBTN, 0, L"icon_public_hide.png", {}},
        {2, KX_SKIN_MINBTN2, UISTATE_HOT, L"icon_public_hide_hover.png", {}},
        {0, KX_SKIN_CLOSEBTN, 0, L"icon_public_close.png", {}},
        {0, KX_SKIN_CLOSEBTN, UISTATE_HOT, L"icon_public_close_hover.png", {}},
        {3, KX_SKIN_CLOSEBTN3, UISTATE_HOT | UISTATE_PUSHED, L"icon_public_close_press.png", {}},
        {1, KX_SKIN_GOBACKBTN, 0, L"btn_return.png", {0, 0, 20, 24}},
        {1, KX_SKIN_GOBACKBTN, UISTATE_HOT, L"btn_return_hover.png", {0, 0, 20, 24}},
        {1,
         KX_SKIN_GOBACKBTN,
         UISTATE_HOT | UISTATE_PUSHED,
         L"btn_return_press.png",
         {0, 0, 20, 24}},
        {0, KX_SKIN_PROTOCAL_OPT, 0, L"btn_select.png", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        CControlUI* button = scene.Find(c.name);
        ASSERT_NE(button, nullptr);
        // The bits are added to the state the control already has, so that what the markup set,
        // such as an option being selected, stays in force.
        const UINT normal = button->GetState();
        button->SetState(normal | c.state);
        compared = 0;
        // The state must be set before this call, which paints, and the control's position is read
        // after it.
        const CRenderBitmap& shot = Show(c.page);  // lays the page out
        EXPECT_EQ(MissingOpaquePixels(shot, CKitString(I) + c.image, TopLeft(c.name), c.part), 0);
        EXPECT_GT(compared, 0);
        // All cases share one scene, so a state left behind would show in later shots of the same
        // page.
        button->SetState(normal);
    }
}

TEST_F(SkinRender, UnselectedOptionShowsTheEmptyBox) {
    auto* option = static_cast<COptionUI*>(scene.Find(KX_SKIN_DESKTOP_SHORT_CUT_OPT));
    ASSERT_NE(option, nullptr);
    // The markup is expected to start this option as selected. Checking that first shows that the
    // change below is what empties the box.
    const CRenderBitmap& selected = Show(1);
    const POINT at = TopLeft(KX_SKIN_DESKTOP_SHORT_CUT_OPT);
    EXPECT_EQ(MissingOpaquePixels(selected, L"Install_and_uninstall\\btn_select.png", at), 0);
    option->Selected(false, false);
    const CRenderBitmap& shot = Show(1);
    // Inside the box the page shows through; its border is lighter than the page.
    EXPECT_EQ(shot.GetPixel(at.x + 9, at.y + 9), BackgroundAt(1, at.x + 9, at.y + 9));
    const DWORD border = shot.GetPixel(at.x + 1, at.y + 9);
    const DWORD page = BackgroundAt(1, at.x + 1, at.y + 9);
    // Compares the lowest colour byte, one pixel in from the left edge at half height. Where the
    // page has 40, the border must have more than 100.
    EXPECT_GT(border & 0xFF, (page & 0xFF) + 60);
}

TEST_F(SkinRender, PathRowDrawsItsTextsInWhite) {
    const CRenderBitmap& shot = Show(1);
    const RECT label{50, 84, 123, 113};  // the label "安装路径" from its padding
    // Smoothed glyph edges are mixed with the background and miss the exact colour, so the limits
    // ask for a modest number of pure pixels and not for a full count.
    EXPECT_GT(CountColour(shot, label, 0xFFFFFFFF), 30);
    EXPECT_GT(CountColour(shot, scene.Find(KX_SKIN_PATH_LAB)->GetPos(), 0xFFEEEEEE), 30);
    EXPECT_GT(CountColour(shot, scene.Find(KX_SKIN_MODIFY_BTN)->GetPos(), 0xFFFFFFFF), 10);
    // This area takes in the three rectangles counted above, so those counts cannot come from the
    // background image.
    int white = 0;  // the background alone has none of these colours there
    for (LONG y = 78; y < 118; ++y)
        for (LONG x = 50; x < 651; ++x) {
            const DWORD p = BackgroundAt(1, x, y);
            white += p == 0xFFFFFFFF || p == 0xFFEEEEEE;
        }
    EXPECT_EQ(white, 0);
}

TEST_F(SkinRender, BarFillCoversItsShareOfTheTrack) {
    auto* bar = static_cast<CProgressUI*>(scene.Find(KX_SKIN_INSTALL_PRG));
    ASSERT_NE(bar, nullptr);
    const wchar_t fill[] = L"Install_and_uninstall\\table_progress_bar.png";
    const CImageData& fillImage = Image(fill);
    const RECT& rc = bar->GetPos();
    const LONG middleRow = 7;
    const DWORD fillMiddle = fillImage.pixels[middleRow * fillImage.width + 50];
    // The later checks look for this exact colour in the shot, which works only if the pixel is
    // opaque and not blended with the track.
    ASSERT_EQ(fillMiddle >> 24, 0xFFu);

    // At 0 the track alone shows: nothing of the fill, and not the bare page.
    ASSERT_EQ(bar->GetValue(), 0);
    const CRenderBitmap& empty = Show(2);
    EXPECT_EQ(CountColour(empty, rc, fillMiddle), 0);
    // 350 is the middle of the window and well inside the bar, which runs from 55 to 649.
    EXPECT_NE(empty.GetPixel(350, rc.top + middleRow), BackgroundAt(2, 350, rc.top + middleRow));

    // At 100 the fill covers the whole bar: its ends unscaled, its middle stretched.
    bar->SetValue(100);
    const CRenderBitmap& full = Show(2);
    compared = 0;
    EXPECT_EQ(MissingOpaquePixels(full, fill, POINT{rc.left, rc.top}, RECT{0, 0, 10, 14}), 0);
    // The origin is chosen so that the image's right edge meets the bar's. With the bar ending at
    // 649 it is 546, and image column 93 lands on 639.
    EXPECT_EQ(MissingOpaquePixels(full, fill, POINT{rc.right - 103, rc.top}, RECT{93, 0, 103, 14}),
              0);
    EXPECT_GT(compared, 0);
    // Between the two 10-pixel ends, each pixel of the middle row must have the fill's colour: 594
    // - 20 = 574 of them.
    EXPECT_EQ(
        CountColour(full,
                    RECT{rc.left + 10, rc.top + middleRow, rc.right - 10, rc.top + middleRow + 1},
                    fillMiddle),
        rc.right - rc.left - 20);

    // At 50 it stops half-way.
    bar->SetValue(50);
    const CRenderBitmap& half = Show(2);
    // 55 + 594 / 2 = 352. The first probe, at 332, keeps clear of the fill's own 10-pixel right
    // end; the second, at 353, lies just past the fill.
    const LONG edge = rc.left + (rc.right - rc.left) / 2;
    EXPECT_EQ(half.GetPixel(edge - 20, rc.top + middleRow), fillMiddle);
    EXPECT_NE(half.GetPixel(edge + 1, rc.top + middleRow), fillMiddle);
}

TEST_F(SkinRender, TheSkinsFontsHaveGlyphsForEveryText) {
    std::vector<CControlUI*> drawn;
    // Starts at the root and does not look at visibility, so texts on pages that are not shown are
    // checked too.
    CollectDrawn(scene.Find(KX_SKIN_VER_ROOT), drawn);
    const CScopedMemoryDc memory(CreateCompatibleDC(nullptr));
    const HDC dc = memory.Get();
    int texts = 0;
    for (CControlUI* control : drawn) {
        auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"));
        if (label == nullptr || label->GetText().IsEmpty()) continue;
        ++texts;
        // GetGlyphIndicesW answers for the font selected into the DC, so each label's own font has
        // to be selected before its text is looked up.
        const CScopedSelection font(dc, scene.Manager().GetFont(label->GetFont()));
        const CKitString& text = label->GetText();
        std::vector<WORD> glyphs(text.GetLength());
        // The flag makes the call write 0xFFFF for a character the font lacks. The returned count
        // must equal the text's length, or some entries would not have been filled in.
        ASSERT_EQ(GetGlyphIndicesW(dc, text, text.GetLength(), glyphs.data(),
                                   GGI_MARK_NONEXISTING_GLYPHS),
                  static_cast<DWORD>(text.GetLength()));
        for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF) << "a character without a glyph";
    }
    // Guards against a pass in which few or no labels were found.
    EXPECT_GE(texts, 9);
}
