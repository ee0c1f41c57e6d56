/*
 * Tests the layout arithmetic alone, on plain rectangles and item lists, without a tree, a font or
 * a renderer. Anchors and offsets turn into a rectangle inside a parent, and the box and grid
 * functions turn a size and a list of items into one rectangle per item, in the same order. The
 * expected numbers are worked out by hand.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

// Fills its cell both ways unless told otherwise, so a test spells out just the flags it is about.
LayoutItem item(float w, float h, int hf = SIZE_FILL, int vf = SIZE_FILL, float ratio = 1) {
    return LayoutItem{{w, h}, hf, vf, ratio};
}

}  // namespace

TEST(Layout, PresetsPlaceAControlOfGivenSizeInsideTheParent) {
    struct Case {
        LayoutPreset preset;
        Rect2 expected;
    };
    const Vector2 parent{400, 300}, size{100, 50};
    const Case cases[] = {
        {PRESET_TOP_LEFT, {10, 10, 100, 50}},        {PRESET_TOP_RIGHT, {290, 10, 100, 50}},
        {PRESET_BOTTOM_RIGHT, {290, 240, 100, 50}},  {PRESET_CENTER, {150, 125, 100, 50}},
        {PRESET_CENTER_BOTTOM, {150, 240, 100, 50}}, {PRESET_TOP_WIDE, {10, 10, 380, 50}},
        {PRESET_BOTTOM_WIDE, {10, 240, 380, 50}},    {PRESET_LEFT_WIDE, {10, 10, 100, 280}},
        {PRESET_FULL_RECT, {10, 10, 380, 280}},      {PRESET_HCENTER_WIDE, {150, 10, 100, 280}},
    };
    for (const Case& c : cases) {
        // The margin of 10 applies on the sides a preset touches: bottom right gives 400 - 100 -
        // 10 = 290 and 300 - 50 - 10 = 240, while a centred axis ignores it, as in (400 - 100) / 2
        // = 150.
        Rect2 r = anchored_rect(preset_anchors(c.preset), preset_offsets(c.preset, size, 10), parent, {});
        EXPECT_EQ(r, c.expected) << "preset " << c.preset;
    }
}

TEST(Layout, AnchoredRectGrowsToItsMinimumInTheGrowDirection) {
    Anchors a = preset_anchors(PRESET_TOP_RIGHT);
    Offsets o = preset_offsets(PRESET_TOP_RIGHT, {40, 20});
    // The offsets give x 160 to 200, 20 px short of the minimum of 60. By default the left edge
    // holds and the rectangle runs past the parent; BEGIN holds the right edge, and BOTH adds 10
    // px on either side.
    EXPECT_EQ(anchored_rect(a, o, {200, 100}, {60, 20}), Rect2(160, 0, 60, 20));
    EXPECT_EQ(anchored_rect(a, o, {200, 100}, {60, 20}, GROW_DIRECTION_BEGIN), Rect2(140, 0, 60, 20));
    EXPECT_EQ(anchored_rect(a, o, {200, 100}, {60, 20}, GROW_DIRECTION_BOTH), Rect2(150, 0, 60, 20));
    // offsets_for_rect is the inverse of anchored_rect.
    Rect2 r(13, 7, 50, 30);
    EXPECT_EQ(anchored_rect(a, offsets_for_rect(a, r, {200, 100}), {200, 100}, {}), r);
}

TEST(Layout, BoxSharesSpareRoomByRatioAndKeepsMinimums) {
    // 300 wide, 10 px gaps: 20 fixed, then 260 shared 1:3 -> 65 / 195.
    auto r = layout_box(
        {300, 40}, false, 10, ALIGNMENT_BEGIN,
        {item(20, 10), item(10, 10, SIZE_EXPAND_FILL, SIZE_FILL, 1), item(10, 10, SIZE_EXPAND_FILL, SIZE_FILL, 3)});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], Rect2(0, 0, 20, 40));
    EXPECT_EQ(r[1], Rect2(30, 0, 65, 40));
    // Starts after the second item and a gap: 30 + 65 + 10 = 105, and ends exactly at 300.
    EXPECT_EQ(r[2], Rect2(105, 0, 195, 40));

    // An expander whose share is below its minimum keeps its minimum; the other takes the rest.
    r = layout_box({200, 40}, false, 0, ALIGNMENT_BEGIN,
                   {item(150, 10, SIZE_EXPAND_FILL), item(10, 10, SIZE_EXPAND_FILL)});
    // An even split would be 100 each, below this item's minimum of 150, so the other is left with
    // 50.
    EXPECT_EQ(r[0], Rect2(0, 0, 150, 40));
    EXPECT_EQ(r[1], Rect2(150, 0, 50, 40));
}

TEST(Layout, BoxAlignmentAndShrinkFlagsPlaceChildrenInTheirCells) {
    std::vector<LayoutItem> items{item(50, 20, SIZE_SHRINK_CENTER), item(30, 20, SIZE_SHRINK_END)};
    struct Case {
        BoxAlignment align;
        float first_y;
    };
    // The column is 20 + 4 + 20 = 44 high in 100, so 56 px are spare: none, half or all of it goes
    // above the first child.
    for (Case c : {Case{ALIGNMENT_BEGIN, 0}, Case{ALIGNMENT_CENTER, 28}, Case{ALIGNMENT_END, 56}}) {
        auto r = layout_box({100, 100}, true, 4, c.align, items);
        // Across the box, centring gives (100 - 50) / 2 = 25 and shrinking to the end gives 100 -
        // 30 = 70.
        EXPECT_EQ(r[0], Rect2(25, c.first_y, 50, 20)) << c.align;
        EXPECT_EQ(r[1], Rect2(70, c.first_y + 24, 30, 20)) << c.align;
    }
    EXPECT_EQ(box_minimum_size(true, 4, items), Vector2(50, 44));
}

TEST(Layout, GridColumnsTakeTheirWidestChildAndExpandShares) {
    std::vector<LayoutItem> items{item(40, 10), item(20, 30), item(10, 10), item(60, 5), item(10, 10)};
    // Items fill row by row. The columns are 40 and 60 wide, so 40 + 5 + 60 = 105; the rows are
    // 30, 10 and 10 high, so 50 + 2 * 3 = 56.
    EXPECT_EQ(grid_minimum_size(2, {5, 3}, items), Vector2(105, 56));
    auto r = layout_grid({105, 56}, 2, {5, 3}, items);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], Rect2(0, 0, 40, 30));
    EXPECT_EQ(r[1], Rect2(45, 0, 60, 30));
    EXPECT_EQ(r[3], Rect2(45, 33, 60, 10));
    EXPECT_EQ(r[4], Rect2(0, 46, 40, 10));

    // An expanding column takes the spare width; fewer children than columns use fewer columns.
    r = layout_grid({200, 10}, 4, {10, 0}, {item(20, 10), item(20, 10, SIZE_EXPAND_FILL)});
    // Two used columns have one gap: 200 - 20 - 10 = 170. Counting gaps for four columns would
    // leave just 150.
    EXPECT_EQ(r[1], Rect2(30, 0, 170, 10));
}
