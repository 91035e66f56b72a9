// The layout maths on its own: the rectangles of the tree tests' skins,
// computed with no window and no device context. Built for Wine and natively.
#include "kit/core/LayoutMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b) {
    if (rc.left == l && rc.top == t && rc.right == r && rc.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

LayoutChild Fixed(LONG width, LONG height, RECT padding = RECT{}) {
    LayoutChild child;
    child.fixedWidth = width;
    child.fixedHeight = height;
    child.padding = padding;
    return child;
}

}  // namespace

TEST(LayoutMath, HorizontalBarSharesTheFreeWidthAndHonoursPadding) {
    // A spacer, then two 24 x 24 buttons with padding: the title bar of the main skin.
    const std::vector<RECT> placed = LinearFlow(
        {Fixed(0, 0), Fixed(24, 24, RECT{0, 11, 11, 0}), Fixed(24, 24, RECT{0, 11, 21, 0})},
        RECT{0, 0, 700, 54}, true);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_TRUE(RectIs(placed[0], 0, 0, 620, 54));
    EXPECT_TRUE(RectIs(placed[1], 620, 11, 644, 35));
    EXPECT_TRUE(RectIs(placed[2], 655, 11, 679, 35));
}

TEST(LayoutMath, VerticalFlowGivesTheRoundingRestToTheLastFlexibleChild) {
    // 420 - 54 - 80 - 5 = 281 shared by two flexible children: 140 and 141.
    const std::vector<RECT> placed =
        LinearFlow({Fixed(700, 54), Fixed(700, 80), Fixed(0, 0), Fixed(0, 0, RECT{0, 5, 0, 0})},
                   RECT{0, 0, 700, 420}, false);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_TRUE(RectIs(placed[1], 0, 54, 700, 134));
    EXPECT_TRUE(RectIs(placed[2], 0, 134, 700, 274));
    EXPECT_TRUE(RectIs(placed[3], 0, 279, 700, 420));
}

TEST(LayoutMath, NestedRowWithPaddedChildren) {
    const std::vector<RECT> row =
        LinearFlow({Fixed(73, 29, RECT{50, 30, 0, 0}), Fixed(520, 40, RECT{8, 24, 0, 0})},
                   RECT{0, 54, 700, 134}, true);
    EXPECT_TRUE(RectIs(row[0], 50, 84, 123, 113));
    EXPECT_TRUE(RectIs(row[1], 131, 78, 651, 118));
    const std::vector<RECT> box =
        LinearFlow({Fixed(0, 40), Fixed(60, 32, RECT{0, 4, 4, 0})}, row[1], true);
    EXPECT_TRUE(RectIs(box[0], 131, 78, 587, 118));
    EXPECT_TRUE(RectIs(box[1], 587, 82, 647, 114));
}

TEST(LayoutMath, FixedSizesBeyondTheAreaLeaveNothingToShare) {
    const std::vector<RECT> placed =
        LinearFlow({Fixed(80, 0), Fixed(0, 0), Fixed(60, 0)}, RECT{10, 0, 110, 20}, true);
    EXPECT_TRUE(RectIs(placed[0], 10, 0, 90, 20));
    EXPECT_TRUE(RectIs(placed[1], 90, 0, 90, 20)) << "the flexible child gets no width";
    EXPECT_TRUE(RectIs(placed[2], 90, 0, 150, 20)) << "fixed sizes are kept, past the edge";
    EXPECT_TRUE(LinearFlow({}, RECT{0, 0, 10, 10}, false).empty());
}

TEST(LayoutMath, CellsAndFloatingChildren) {
    EXPECT_TRUE(
        RectIs(FitInCell(Fixed(0, 0, RECT{5, 6, 7, 8}), RECT{0, 0, 100, 50}), 5, 6, 93, 42));
    EXPECT_TRUE(RectIs(FitInCell(Fixed(30, 0), RECT{0, 0, 100, 50}), 0, 0, 30, 50));
    // Padding wider than the cell gives an empty rectangle, never one turned inside out.
    EXPECT_TRUE(
        RectIs(FitInCell(Fixed(0, 0, RECT{60, 0, 60, 0}), RECT{0, 0, 100, 50}), 60, 0, 60, 50));

    LayoutChild floating = Fixed(18, 18);
    floating.fixedXY = SIZE{28, 26};
    EXPECT_TRUE(RectIs(FloatRect(floating, RECT{0, 352, 700, 420}), 28, 378, 46, 396));
}
