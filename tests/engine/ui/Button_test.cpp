/*
 * Drives buttons with synthetic mouse and touch input and checks the signals, draw modes and state
 * that result. The fixture puts one button under the root and counts its pressed, button_down and
 * button_up signals, so a test sends input and then compares counters. Tests that involve deferred
 * work, such as freeing a node or running a tween, must also advance the tree before they look at
 * the outcome.
 */
#include "engine/ui/Button.h"

#include "UiTestUtil.h"
#include "engine/time/Tween.h"
#include "engine/ui/TextureButton.h"

using namespace cp;

class ButtonTest : public test::UiTest {
protected:
    // The button covers x 100 to 300 and y 100 to 180, so (150, 140) and (290, 170) hit it and
    // (400, 400) misses.
    ButtonTest() {
        button = root->make_child<Button>("OK");
        button->set_text("确定");
        button->set_position({100, 100});
        button->set_size({200, 80});
        button->pressed.connect([this] { ++presses; });
        button->button_down.connect([this] { ++downs; });
        button->button_up.connect([this] { ++ups; });
    }
    Button* button = nullptr;
    int presses = 0, downs = 0, ups = 0;
    const Vector2 inside{150, 140}, inside2{290, 170}, outside{400, 400};
};

TEST_F(ButtonTest, PressesOnReleaseInsideOnlyForMouseAndTouchAlike) {
    struct Case {
        const char* name;
        bool touch;
        Vector2 down, up;
        int expected_presses;
    };
    const Case cases[] = {
        {"mouse inside", false, inside, inside2, 1},          {"mouse released outside", false, inside, outside, 0},
        {"mouse pressed outside", false, outside, inside, 0}, {"touch inside", true, inside, inside2, 1},
        {"touch released outside", true, inside, outside, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and one set of counters, so the counts start again from zero
        // here.
        presses = downs = ups = 0;
        if (c.touch) {
            touch(c.down, true);
            drag(c.up);
            touch(c.up, false);
        } else {
            mouse(c.down, true);
            motion(c.up);
            mouse(c.up, false);
        }
        EXPECT_EQ(presses, c.expected_presses) << c.name;
        // The up signal follows the press, not the release point: pressing at (150, 140) and
        // releasing at (400, 400) gives one down, one up and no press.
        bool began_inside = c.down == inside;
        EXPECT_EQ(downs, began_inside ? 1 : 0) << c.name;
        EXPECT_EQ(ups, began_inside ? 1 : 0) << c.name;
        EXPECT_FALSE(button->is_holding()) << c.name;
    }
}

TEST_F(ButtonTest, DraggingOutAndBackInStillPressesAndShowsTheHold) {
    mouse(inside, true);
    EXPECT_EQ(button->get_draw_mode(), BaseButton::DRAW_HOVER_PRESSED);
    motion(outside);
    EXPECT_NE(button->get_draw_mode(), BaseButton::DRAW_PRESSED);
    motion(inside2);
    mouse(inside2, false);
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, DisabledButtonsIgnorePressesAndDisablingDropsAHold) {
    button->set_disabled(true);
    click(inside);
    // Neither counter can go below zero, so a zero sum means both are zero.
    EXPECT_EQ(presses + downs, 0);
    EXPECT_EQ(button->get_draw_mode(), BaseButton::DRAW_DISABLED);

    button->set_disabled(false);
    mouse(inside, true);
    button->set_disabled(true);  // e.g. a handler disabling it mid-press
    // Enabled again before the release, so a press here could come only from a hold that survived
    // the disabling.
    button->set_disabled(false);
    mouse(inside, false);
    EXPECT_EQ(presses, 0);
}

TEST_F(ButtonTest, ToggleModeFlipsAndReportsBeforePressed) {
    button->set_toggle_mode(true);
    // Both handlers append to one list, which records their relative order as well as their
    // number.
    std::vector<std::string> order;
    button->toggled.connect([&](bool on) { order.push_back(on ? "on" : "off"); });
    button->pressed.connect([&] { order.push_back("pressed"); });
    click(inside);
    EXPECT_TRUE(button->is_pressed());
    click(inside);
    EXPECT_FALSE(button->is_pressed());
    EXPECT_EQ(order, (std::vector<std::string>{"on", "pressed", "off", "pressed"}));
    // Changes the state without a signal, so the list keeps the four entries of the two clicks.
    button->set_pressed_no_signal(true);
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(ButtonTest, HandlerThatFreesTheButtonIsSafe) {
    button->pressed.connect([this] { button->queue_free(); });
    click(inside);
    // queue_free defers the deletion, so a frame has to pass before the node is gone. After it the
    // button pointer dangles, hence the lookup by name.
    tree.advance(1.0 / 60);
    EXPECT_EQ(root->find_child("OK"), nullptr);
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, TextureButtonTakesItsPictureSizeAndPresses) {
    auto tex = Texture::from_pixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    auto* tb = root->make_child<TextureButton>("Pic");
    tb->set_texture_normal(tex);
    tb->set_position({500, 500});
    int n = 0;
    tb->pressed.connect([&] { ++n; });
    // No size was set, so this one comes from the texture. The button spans x 500 to 564, which
    // puts the second click 6 px past its right edge.
    EXPECT_EQ(tb->get_size(), Vector2(64, 32));
    click({530, 510});
    click({570, 510});  // beside it
    EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, TweensAnimateScaleAboutTheCentreAndCanBlockPresses) {
    // The press feedback of styled buttons: disable, squash about the centre, enable.
    button->pressed.connect([this] {
        button->set_disabled(true);
        button->set_pivot_offset(button->get_size() * 0.5f);
        // The steps run one after another: 0.06 s of squash, 0.2 s back, then the callback at 0.26
        // s. The two advances below add up to 0.36 s, past the end.
        auto tw = create_tween(button);
        tw->tween_property(button, "scale", Vector2(1.25f, 0.8f), 0.06);
        tw->tween_property(button, "scale", Vector2(1, 1), 0.2);
        // Holds a NodeRef and tests it, since the button may be gone by the time the callback
        // runs.
        tw->tween_callback([ref = NodeRef<Button>(button)] {
            if (ref) ref->set_disabled(false);
        });
    });
    click(inside);
    tree.advance(0.06);
    EXPECT_NEAR(button->get_scale().x, 1.25f, 1e-3);
    // The pivot is half of 200 x 80, so local (100, 40) stays at (100, 100) + (100, 40) whatever
    // the scale.
    EXPECT_EQ(button->get_global_transform().xform({100, 40}), Vector2(200, 140));  // centre stays
    click(inside);                                                                  // ignored while disabled
    tree.advance(0.3);
    EXPECT_EQ(button->get_scale(), Vector2(1, 1));
    EXPECT_FALSE(button->is_disabled());
    EXPECT_EQ(presses, 1);
}
