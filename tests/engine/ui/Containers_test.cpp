/*
 * Builds small trees of containers and checks the exact rectangles their children receive, then
 * how those rectangles react to changes. The first test runs a table of builder functions, each of
 * which fills a fresh area and returns the control to measure. The later tests change children,
 * text or widths in place and read sizes back, mostly without running a frame, so they also
 * require layout to be up to date when it is read.
 */
#include <functional>

#include "UiTestUtil.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"

using namespace cp;

namespace {

// A plain leaf for the layouts: its custom minimum size is what the parent container has to work
// with.
Control* box(Control* parent, Vector2 min, const char* name = "Box") {
    auto* c = parent->make_child<ColorRect>(name);
    c->set_custom_minimum_size(min);
    return c;
}

// A 400 x 300 area at (20, 10) for each case to build in.
Control* area(Control* root) {
    auto* a = root->make_child<Control>("Area");
    a->set_position({20, 10});
    a->set_size({400, 300});
    return a;
}

struct LayoutCase {
    const char* name;
    std::function<Control*(Control* area)> build;  // returns the control to check
    // In global coordinates, so the area's own offset of (20, 10) is part of it. The table writes
    // that offset as the first term of its sums.
    Rect2 expected_global;
};

const LayoutCase LAYOUT_CASES[] = {
    {"vbox in margin in center",
     [](Control* a) {
         auto* center = a->make_child<CenterContainer>();
         center->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
         auto* margin = center->make_child<MarginContainer>();
         margin->set_margin_all(10);
         auto* vbox = margin->make_child<VBoxContainer>();
         vbox->add_theme_constant_override("separation", 4);
         box(vbox, {100, 20});
         // Asks for 60 px but is expected at 100: the first box makes the column 100 wide and the
         // default flags fill it.
         return box(vbox, {60, 30});
     },
     // margin 120 x 74 centred at (140, 113); second child 24 px down the vbox
     {20 + 140 + 10, 10 + 113 + 10 + 24, 100, 30}},
    {"grid with separations",
     [](Control* a) {
         auto* grid = a->make_child<GridContainer>();
         grid->set_columns(3);
         grid->add_theme_constant_override("h_separation", 5);
         grid->add_theme_constant_override("v_separation", 7);
         // With the box below there are five children in three columns, so index 4 lands in row 1,
         // column 1. Column 0 is 20 wide plus a gap of 5, row 0 is 10 high plus a gap of 7, and
         // column 1 widens to 30 for the last box.
         for (int i = 0; i < 4; ++i) box(grid, {20, 10});
         return box(grid, {30, 12});  // row 1, column 1
     },
     {20 + 25, 10 + 17, 30, 12}},
    {"hbox expand ratios",
     [](Control* a) {
         auto* hbox = a->make_child<HBoxContainer>();
         hbox->add_theme_constant_override("separation", 0);
         hbox->set_anchors_and_offsets_preset(Control::PRESET_TOP_WIDE);
         Control* one = box(hbox, {10, 10});
         one->set_h_size_flags(Control::SIZE_EXPAND_FILL);
         Control* two = box(hbox, {10, 10});
         two->set_h_size_flags(Control::SIZE_EXPAND_FILL);
         // Shares 400 px as 1:2, which is 133.3 and 266.7. The expected edges fall on whole
         // pixels, 133 and 267.
         two->set_stretch_ratio(2);
         return two;
     },
     {20 + 133, 10, 267, 10}},
    {"bottom right preset with margin",
     [](Control* a) {
         Control* c = box(a, {50, 20});
         // The margin of 8 is taken off both far edges: 400 - 50 - 8 = 342 and 300 - 20 - 8 = 272.
         c->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT, Control::PRESET_MODE_MINSIZE, 8);
         return c;
     },
     {20 + 342, 10 + 272, 50, 20}},
    {"full rect panel keeps child inside style margins",
     [](Control* a) {
         auto* panel = a->make_child<PanelContainer>();
         auto style = std::make_shared<StyleBoxFlat>();
         style->content_margin = {6, 4, 6, 4};
         panel->add_theme_stylebox_override("panel", style);
         panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
         Control* c = box(panel, {10, 10});
         // Fills the 400 - 6 - 6 = 388 px across, but keeps its height of 10 and sits at the
         // bottom of the content box.
         c->set_v_size_flags(Control::SIZE_SHRINK_END);
         return c;
     },
     {20 + 6, 10 + 300 - 4 - 10, 388, 10}},
    {"shrink centre in a vbox cell",
     [](Control* a) {
         auto* vbox = a->make_child<VBoxContainer>();
         vbox->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
         vbox->set_alignment(BoxContainer::ALIGNMENT_CENTER);
         Control* c = box(vbox, {41, 20});
         // The spare width is 400 - 41 = 359, and half of it, 179.5, is expected as 179. The odd
         // width is there to pin down this rounding.
         c->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
         return c;
     },
     {20 + 179, 10 + 140, 41, 20}},
};

}  // namespace

class ContainerLayout : public test::UiTest {};

TEST_F(ContainerLayout, NestedContainersGiveExactRectanglesBeforeAnyFrame) {
    for (const LayoutCase& c : LAYOUT_CASES) {
        Control* a = area(root);
        Control* checked = c.build(a);
        // No frame has run since the build, so asking for the rectangle must itself bring the
        // layout up to date.
        EXPECT_EQ(checked->get_global_rect(), c.expected_global) << c.name;
        // Frees the area at once, and the checked control with it, so the next case starts under
        // an empty root.
        a->free();
    }
}

TEST_F(ContainerLayout, ChildrenChangingMoveTheirSiblings) {
    auto* vbox = root->make_child<VBoxContainer>();
    vbox->add_theme_constant_override("separation", 0);
    Control* a = box(vbox, {50, 10}, "A");
    Control* b = box(vbox, {50, 20}, "B");
    Control* c = box(vbox, {50, 30}, "C");
    EXPECT_EQ(c->get_position(), Vector2(0, 30));

    // A hidden child takes no room: C moves up from 30 to 10 and the box shrinks to 10 + 30.
    b->hide();
    EXPECT_EQ(c->get_position(), Vector2(0, 10));
    EXPECT_EQ(vbox->get_size(), Vector2(50, 40));

    a->set_custom_minimum_size({80, 15});
    EXPECT_EQ(c->get_position(), Vector2(0, 15));
    EXPECT_EQ(c->get_size().x, 80);  // fills the widened column

    box(vbox, {10, 5}, "D");
    // B is still hidden, so the height is 15 + 30 + 5.
    EXPECT_EQ(vbox->get_size(), Vector2(80, 50));

    a->queue_free();
    tree.advance(1.0 / 60);
    EXPECT_EQ(c->get_position(), Vector2(0, 0));
    // With A gone the widest visible child is C, so the width falls back from 80 to 50, and the
    // height is 30 + 5.
    EXPECT_EQ(vbox->get_size(), Vector2(50, 35));
}

TEST_F(ContainerLayout, LabelSizeIsKnownAsSoonAsItHasText) {
    auto* label = root->make_child<Label>();
    label->add_theme_font_size_override("font_size", 20);
    label->set_text("卡宠大战");
    Vector2 one_line = label->get_size();
    EXPECT_GT(one_line.x, 60);
    EXPECT_GT(one_line.y, 15);

    // Wrapping at a set width grows the height, never the width.
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // Half the line plus 1 px leaves room for two of the four equally wide characters, which gives
    // two lines.
    label->set_custom_minimum_size({one_line.x / 2 + 1, 0});
    // A size below the minimum is raised to it, so this makes the label take exactly its new
    // minimum size.
    label->set_size({0, 0});
    EXPECT_EQ(label->get_line_count(), 2);
    EXPECT_FLOAT_EQ(label->get_size().x, one_line.x / 2 + 1);
    EXPECT_GT(label->get_size().y, one_line.y * 1.5f);
}

TEST_F(ContainerLayout, WrappingLabelInAVBoxTakesTheBoxWidth) {
    auto* vbox = root->make_child<VBoxContainer>();
    vbox->set_position({0, 0});
    vbox->set_custom_minimum_size({120, 0});
    auto* label = vbox->make_child<Label>();
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_text("这是一段很长的中文文字，需要自动换行才能放得下。");
    EXPECT_EQ(label->get_size().x, 120);
    EXPECT_GT(label->get_line_count(), 1);
    // The height depends on the wrapping, which depends on the width: the box passes its 120 px
    // down first and then takes its height from the wrapped label.
    EXPECT_EQ(vbox->get_size().y, label->get_size().y);
}

TEST_F(ContainerLayout, ResizedIsEmittedOnceThePassSettles) {
    auto* panel = root->make_child<Control>();
    int count = 0;
    Vector2 seen;
    panel->resized.connect([&] {
        ++count;
        // Reads the size inside the handler, so a signal sent before the final size was in place
        // would leave a wrong value here.
        seen = panel->get_size();
    });
    panel->set_anchors_and_offsets_preset(Control::PRESET_CENTER_TOP);
    panel->set_size({200, 100});
    Control::flush_layout();
    EXPECT_GE(count, 1);
    EXPECT_EQ(seen, Vector2(200, 100));
    int before = count;
    panel->set_position({5, 5});
    Control::flush_layout();
    EXPECT_EQ(count, before);  // moving is not resizing
}
