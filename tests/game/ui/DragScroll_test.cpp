// Drag scrolling of a list of buttons: a small wobble still clicks, a drag
// scrolls and clicks nothing, and the time of the last scrolling movement is
// kept for the screens that refuse a tap right after a drag.
#include "game/ui/DragScroll.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

class DragScrollTest : public test::ScreenFixture {
protected:
    void make_list(DragScrollOptions options) {
        open_empty_screen();
        list = scene()->make_child<ScrollContainer>("List");
        list->set_rect(Rect2(100, 100, 400, 400));
        auto* column = list->make_child<VBoxContainer>("Column");
        for (int i = 0; i < 10; ++i) {
            auto* b = column->make_child<Button>("Row" + std::to_string(i));
            b->set_text("第" + std::to_string(i + 1) + "行");
            b->set_custom_minimum_size({380, 100});
            b->pressed.connect([this, i] { clicked.push_back(i); });
        }
        helper = DragScroll::attach(list, options);
        advance(0.02);
    }

    ScrollContainer* list = nullptr;
    DragScroll* helper = nullptr;
    std::vector<int> clicked;
};

TEST_F(DragScrollTest, AWobbleBelowTheThresholdClicksADragScrollsAndClicksNothing) {
    DragScrollOptions options;
    options.threshold = 10;
    make_list(options);
    for (test::Pointer kind : {test::Pointer::MOUSE, test::Pointer::TOUCH}) {
        drag({300, 150}, {300, 158}, 0.1, 4, kind);  // 8 px: a tap
        EXPECT_EQ(list->get_v_scroll(), 0);
    }
    EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
    EXPECT_FALSE(helper->dragged_within(1000));

    drag({300, 450}, {300, 250}, 0.2, 10, test::Pointer::TOUCH);
    EXPECT_EQ(list->get_v_scroll(), 200);  // the content followed the finger
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_TRUE(helper->dragged_within(0.2));
    advance(0.2);
    EXPECT_FALSE(helper->dragged_within(0.2));
    EXPECT_NEAR(helper->seconds_since_drag(), 0.2 + 2 * SceneTree::FRAME_SECONDS, 0.02);
}

// Threshold 0: any movement scrolls (the deck builder's collection list).
TEST_F(DragScrollTest, WithNoThresholdEveryMovementScrolls) {
    DragScrollOptions options;
    options.threshold = 0;
    make_list(options);
    drag({300, 300}, {300, 297}, 0.05, 3);
    EXPECT_EQ(list->get_v_scroll(), 3);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(helper->dragged_within(0.2));
}

// A finger's own threshold: its jitter neither scrolls nor counts as a drag,
// while the mouse still scrolls at any movement.
TEST_F(DragScrollTest, AFingerMayHaveAThresholdOfItsOwn) {
    DragScrollOptions options;
    options.threshold = 0;
    options.touch_threshold = 10;
    make_list(options);
    drag({300, 300}, {300, 294}, 0.05, 3, test::Pointer::TOUCH);
    EXPECT_EQ(list->get_v_scroll(), 0);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    EXPECT_FALSE(helper->dragged_within(1000));
    drag({300, 300}, {300, 297}, 0.05, 3, test::Pointer::MOUSE);
    EXPECT_EQ(list->get_v_scroll(), 3);
    EXPECT_TRUE(helper->dragged_within(0.2));
}

}  // namespace
}  // namespace cp
