/*
 * Drives a scroll view with pointer, touch and wheel events and checks the offset, the bar and the
 * buttons inside. A press goes to a button, yet the view may take it over as a drag, so the tests
 * look at both the recorded clicks and the scroll offset. The last test builds views of its own to
 * check the space left for the bars. There the layout is flushed before sizes are read, since new
 * text or a new minimum size changes them.
 */
#include "engine/ui/ScrollContainer.h"

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"

using namespace cp;

// A 200 x 100 view at (50, 50) over ten 40 px rows of buttons.
class ScrollTest : public test::UiTest {
protected:
    ScrollTest() {
        scroll = root->make_child<ScrollContainer>("List");
        scroll->set_position({50, 50});
        scroll->set_size({200, 100});
        scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
        list = scroll->make_child<VBoxContainer>("Rows");
        // Without gaps, row i covers exactly i * 40 to i * 40 + 40, which the expected offsets
        // below count on.
        list->add_theme_constant_override("separation", 0);
        for (int i = 0; i < 10; ++i) {
            auto* b = list->make_child<Button>("Row" + std::to_string(i));
            b->set_custom_minimum_size({0, 40});
            // i is captured by value, so each button keeps reporting its own row.
            b->pressed.connect([this, i] { clicked.push_back(i); });
        }
    }
    ScrollContainer* scroll = nullptr;
    VBoxContainer* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, ContentFillsTheWidthBesideItsBarAndScrollsWithinItsHeight) {
    Rect2 bar = scroll->get_v_bar_rect();
    ASSERT_TRUE(bar.has_area());
    EXPECT_EQ(list->get_size(), Vector2(bar.position.x - 2, 400)) << "the bar and its insets are left free";
    // Ten rows of 40 px make 400, less the 100 px view.
    EXPECT_EQ(scroll->get_v_scroll_max(), 300);
    // Offsets outside 0 to 300 are clamped, not refused, and the list moves up by the offset that
    // results.
    scroll->set_v_scroll(1000);
    EXPECT_EQ(scroll->get_v_scroll(), 300);
    EXPECT_EQ(list->get_position(), Vector2(0, -300));
    scroll->set_v_scroll(-5);
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    EXPECT_TRUE(scroll->get_v_bar_rect().has_area());
}

TEST_F(ScrollTest, PressWithinTheDeadZoneStillClicksTheButton) {
    // y 70 is 20 px into the view, and the release at y 64 is 14 px into it, so both lie on row 0.
    mouse({100, 70}, true);
    motion({104, 64});  // 6 px: below the dead zone
    mouse({104, 64}, false);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_EQ(scroll->get_v_scroll(), 0);
}

TEST_F(ScrollTest, DragPastTheDeadZoneScrollsAndCancelsTheClick) {
    // Mouse and finger must behave alike; each round begins again at offset 0 with no clicks
    // recorded.
    for (bool finger : {false, true}) {
        scroll->set_v_scroll(0);
        clicked.clear();
        if (finger) {
            touch({100, 140}, true);
            drag({100, 120});
            drag({100, 80});
            touch({100, 80}, false);
        } else {
            // y 140 is 90 px into the view, which is row 2, the button that must let go of its
            // press. The pointer then rises from 140 to 80, and the offset of 60 shows that the
            // distance covered inside the dead zone counts too.
            mouse({100, 140}, true);
            motion({100, 120});
            motion({100, 80});
            mouse({100, 80}, false);
        }
        EXPECT_TRUE(clicked.empty()) << finger;
        EXPECT_EQ(scroll->get_v_scroll(), 60) << finger;  // follows the pointer from the press point
        EXPECT_FALSE(scroll->is_dragging());
        auto* row = list->get_node_as<Button>("Row2");
        EXPECT_FALSE(row->is_holding());
    }
    // The next tap lands on the scrolled content: 20 px into the view is 80 px into the list.
    click({100, 70});
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(ScrollTest, WheelScrollsTheInnermostViewAndScrollToEndShowsTheLastRow) {
    InputEvent wheel;
    wheel.type = InputType::MOUSE_BUTTON;
    wheel.button = MOUSE_BUTTON_WHEEL_DOWN;
    wheel.pressed = true;
    wheel.position = {100, 100};
    tree.dispatch_input(wheel);
    EXPECT_EQ(scroll->get_v_scroll(), static_cast<int>(ScrollContainer::DEFAULT_WHEEL_STEP));
    wheel.position = {400, 400};  // outside: nothing
    tree.dispatch_input(wheel);
    EXPECT_EQ(scroll->get_v_scroll(), static_cast<int>(ScrollContainer::DEFAULT_WHEEL_STEP));

    auto* extra = list->make_child<Button>("Extra");
    extra->set_custom_minimum_size({0, 40});
    // Now 11 * 40 - 100 = 340. No flush comes between adding the row and this call, so the call
    // itself has to take the new row into account.
    scroll->scroll_to_end();
    EXPECT_EQ(scroll->get_v_scroll(), 340);

    scroll->set_v_scroll(0);
    scroll->ensure_visible(list->get_node_as<Control>("Row5"));
    EXPECT_EQ(scroll->get_v_scroll(), 140);  // row 5 ends at 240, the view is 100 tall
}

// Wrapped text wraps beside a shown bar and never runs under it; with nothing
// to scroll there is no bar and the text takes the whole width. A shown
// horizontal bar leaves its height free the same way.
TEST_F(ScrollTest, WrappedTextStaysClearOfTheBar) {
    auto* area = root->make_child<ScrollContainer>("Text");
    area->set_rect(Rect2(300, 50, 200, 100));
    area->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    auto* label = area->make_child<Label>("Body");
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_text("短短一行");
    Control::flush_layout();
    EXPECT_FALSE(area->get_v_bar_rect().has_area());
    EXPECT_EQ(label->get_size().x, 200);

    // The run of x has no space to wrap at, so it tests breaking inside a word, while the Chinese
    // text makes enough lines to need the bar.
    label->set_text(std::string(30, 'x') +
                    "这是一段很长的情报文字，要在滚动区域里换行好几次才能读完，读到最后也不会被滚动条挡住。");
    Control::flush_layout();
    Rect2 bar = area->get_v_bar_rect();
    ASSERT_TRUE(bar.has_area());
    EXPECT_LE(label->get_size().x, bar.position.x);
    for (const TextLine& line : label->get_text_layout().lines) EXPECT_LE(line.width, bar.position.x);

    auto* row_area = root->make_child<ScrollContainer>("Row");
    row_area->set_rect(Rect2(300, 200, 200, 100));
    row_area->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    auto* row = row_area->make_child<HBoxContainer>("Cells");
    // 600 px of content in a 200 px view forces the horizontal bar. The row then gets the height
    // above the bar, less a 2 px inset.
    row->set_custom_minimum_size({600, 0});
    Control::flush_layout();
    Rect2 h_bar = row_area->get_h_bar_rect();
    ASSERT_TRUE(h_bar.has_area());
    EXPECT_EQ(row->get_size(), Vector2(600, h_bar.position.y - 2));
}
