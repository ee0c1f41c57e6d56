/*
 * Checks the behaviour that controls share: named properties, transforms and picking, mouse
 * filters, tooltips, text reveal, ranges and Node2D placement. Each test adds its own nodes under
 * the fixture's root, then either calls setters directly or sends input through the tree. Where
 * time matters, as for tooltips and the cost of idle frames, the test advances the tree by hand
 * and compares the state before and after.
 */
#include "UiTestUtil.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node2D.h"
#include "engine/ui/PopupLayer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiStats.h"

using namespace cp;

class ControlTest : public test::UiTest {};

TEST_F(ControlTest, PropertiesTweensAnimateRoundTrip) {
    auto* c = root->make_child<Control>("Card");
    c->set_size({100, 140});
    struct Case {
        const char* name;
        Variant value;
    };
    // The rows run in order on one control and their effects stay. The position row leaves (30,
    // 40), which the position:y check after the loop builds on, and modulate:a writes a single
    // component of the colour set two rows earlier.
    const Case cases[] = {
        {"position", Vector2(30, 40)},
        {"size", Vector2(120, 150)},
        {"scale", Vector2(1.25f, 0.8f)},
        {"rotation", 0.5},
        {"pivot_offset", Vector2(50, 70)},
        {"custom_minimum_size", Vector2(110, 0)},
        {"modulate", Color(1, 0.5f, 0.5f, 1)},
        {"self_modulate", Color(0.5f, 1, 1, 1)},
        {"modulate:a", 0.25},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(c->set_property(k.name, k.value)) << k.name;
        EXPECT_EQ(c->get_property(k.name), k.value) << k.name;
    }
    EXPECT_TRUE(c->set_property("position:y", 7.0));
    EXPECT_EQ(c->get_position(), Vector2(30, 7));
    // A value of the wrong type is refused through the return value, as is an unknown name.
    EXPECT_FALSE(c->set_property("position", "not a vector"));
    EXPECT_FALSE(c->set_property("no_such_property", 1));
}

TEST_F(ControlTest, ScaleAndRotationTurnAboutThePivotForDrawingAndPicking) {
    auto* c = root->make_child<Control>("Card");
    c->set_position({100, 100});
    c->set_size({100, 140});
    c->set_pivot_offset({50, 70});
    c->set_scale({2, 2});
    // The centre stays put; the corners move out by half the size.
    EXPECT_EQ(c->get_global_transform().xform({50, 70}), Vector2(150, 170));
    // The pivot sits at global (150, 170) and the doubled size is 200 x 280, so the top left is
    // (150 - 100, 170 - 140).
    EXPECT_EQ(c->get_global_rect(), Rect2(50, 30, 200, 280));
    // (60, 40) lies outside the unscaled rectangle, which begins at (100, 100), so a hit shows
    // that picking uses the transform.
    EXPECT_EQ(tree.pick_item({60, 40}), c);
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    EXPECT_NE(tree.pick_item({60, 40}), c);
}

TEST_F(ControlTest, MouseFiltersDecideWhoSeesAPress) {
    auto* back = root->make_child<Control>("Back");
    back->set_rect(Rect2(0, 0, 300, 300));
    auto* front = back->make_child<Control>("Front");
    front->set_rect(Rect2(0, 0, 100, 100));
    std::vector<std::string> seen;
    // A click is more than one event. Recording just the left press gives one entry per control
    // and click.
    back->gui_input.connect([&](const InputEvent& e) {
        if (e.is_left_press()) seen.push_back("back");
    });
    front->gui_input.connect([&](const InputEvent& e) {
        if (e.is_left_press()) seen.push_back("front");
    });
    struct Case {
        MouseFilter filter;
        std::vector<std::string> expected;
    };
    // The press at (50, 50) is over both controls. STOP ends it at the front one, PASS hands it on
    // to the parent afterwards, and IGNORE lets it through as if the front one were not there.
    const Case cases[] = {{Control::MOUSE_FILTER_STOP, {"front"}},
                          {Control::MOUSE_FILTER_PASS, {"front", "back"}},
                          {Control::MOUSE_FILTER_IGNORE, {"back"}}};
    for (const Case& c : cases) {
        seen.clear();
        front->set_mouse_filter(c.filter);
        click({50, 50});
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ControlTest, TooltipShowsAfterTheHoverDelayAndHidesOnLeaving) {
    auto* c = root->make_child<Control>("Icon");
    c->set_rect(Rect2(100, 100, 40, 40));
    c->set_tooltip_text("免疫：本回合不受伤害");
    motion({120, 120}, 0);
    tree.advance(0.2);
    PopupLayer* layer = PopupLayer::find(&tree);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->is_tooltip_visible());
    // Brings the hover to 0.7 s. The test thus accepts a delay between 0.2 and 0.7 s without
    // fixing its exact value.
    tree.advance(0.5);
    EXPECT_TRUE(layer->is_tooltip_visible());
    EXPECT_EQ(layer->get_tooltip_label()->get_text(), "免疫：本回合不受伤害");
    motion({600, 600}, 0);
    tree.advance(0.1);
    EXPECT_FALSE(layer->is_tooltip_visible());
}

TEST_F(ControlTest, TypewriterCountsCodePointsAndNothingIsMeasuredTwice) {
    auto* label = root->make_child<Label>("Line");
    label->set_text("你好，😀世界");
    // Six code points; the emoji counts as one although it takes four bytes in UTF-8.
    EXPECT_EQ(label->get_total_character_count(), 6);
    label->set_visible_characters(4);
    EXPECT_FLOAT_EQ(label->get_visible_ratio(), 4.0f / 6.0f);
    EXPECT_TRUE(label->set_property("visible_ratio", 0.5));
    // Half of six characters. Ratio and count are two views of one state, so setting either
    // changes the other.
    EXPECT_EQ(label->get_visible_characters(), 3);
    Vector2 full = label->get_size();
    label->set_visible_characters(1);
    EXPECT_EQ(label->get_size(), full);  // the box stays the whole text's, so lines never move

    // Settles pending layout first, so that the counters below measure just the idle frames.
    Control::flush_layout();
    UiStats before = ui_stats();
    for (int i = 0; i < 5; ++i) {
        tree.advance(1.0 / 60);
        (void)label->get_minimum_size();
        (void)label->get_text_layout();
    }
    // The getters in the loop must answer from stored results: five frames without a change add no
    // text layout and no placement.
    EXPECT_EQ(ui_stats().text_layouts, before.text_layouts);
    EXPECT_EQ(ui_stats().controls_placed, before.controls_placed);
}

TEST_F(ControlTest, RangesClampSnapAndReport) {
    auto* slider = root->make_child<HSlider>("Volume");
    slider->set_rect(Rect2(100, 100, 220, 20));
    slider->set_max(10);
    std::vector<double> values;
    slider->value_changed.connect([&](double v) { values.push_back(v); });
    slider->set_value(3.4);
    slider->set_value(99);
    // 3.4 snaps to the whole step 3 and 99 is clamped to the maximum of 10, with one report for
    // each.
    EXPECT_EQ(values, (std::vector<double>{3, 10}));
    // Pressing at the left end (past the grabber radius) and dragging to the middle.
    mouse({105, 110}, true);
    // x = 210 is 110 px into a slider 220 px wide, so half of the range, 5.
    motion({210, 110});
    mouse({210, 110}, false);
    EXPECT_EQ(slider->get_value(), 5);
    EXPECT_EQ(values.front(), 3);
    // The third report comes from the press at the left end, before the drag moved the value
    // again.
    EXPECT_EQ(values[2], 0);

    auto* bar = root->make_child<ProgressBar>("Hp");
    bar->set_max(0);  // no range: empty, never a division by zero
    EXPECT_EQ(bar->get_as_ratio(), 0);
}

TEST_F(ControlTest, Node2DPlacesByPositionRotationAndScale) {
    auto* n = root->make_child<Node2D>("Fx");
    n->set_position({10, 20});
    n->set_scale({2, 2});
    auto* child = n->make_child<Node2D>("Spark");
    child->set_position({5, 0});
    // The child's offset goes through the parent's scale: 10 + 2 * 5 = 20, and y stays at 20.
    EXPECT_EQ(child->get_global_position(), Vector2(20, 20));
    child->set_global_position({0, 0});
    // The inverse way: (0 - 10) / 2 = -5 and (0 - 20) / 2 = -10.
    EXPECT_EQ(child->get_position(), Vector2(-5, -10));
    EXPECT_TRUE(n->set_property("position:x", 3.0));
    EXPECT_EQ(n->get_property("position"), Variant(Vector2(3, 20)));
}
