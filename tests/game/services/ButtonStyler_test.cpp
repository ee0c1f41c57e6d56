/*
 * Checks the look and the press bounce that ButtonStyler::style_button gives a button, on a live
 * SceneTree advanced in fixed 0.01 s frames. The fixture adds the styler as a global and makes a
 * scene with one button; the tests style it, click its centre and read back theme, scale, pivot
 * and disabled flag. The bounce runs on the tree's scaled clock, while the tests count real
 * seconds. The last test renders two buttons headlessly and judges their labels by pixel colour.
 */
#include "game/services/ButtonStyler.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "support/Gallery.h"
#include "support/Pointer.h"
#include "support/TempAssets.h"

namespace cp {
namespace {

constexpr double STEP = 0.01;
// Middle of the fixture's button: 100 + 200 / 2 and 100 + 80 / 2.
const Vector2 CENTRE{200, 140};

class ButtonStylerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.add_global(ButtonStyler::GLOBAL_NAME, std::make_unique<ButtonStyler>());
        auto scene = std::make_unique<Control>("Screen");
        button = scene->make_child<Button>("EndTurn");
        button->set_text("结束回合");
        button->set_rect(Rect2(100, 100, 200, 80));
        // The raw pointer dangles once a scene change frees the button; ref can still be asked
        // whether it lives.
        ref = button;
        tree.change_scene_to(std::move(scene));
        tree.frame(STEP);
    }
    // Runs frames for `seconds` of real time.
    void run_for(double seconds) {
        // The half step absorbs rounding in the summed t: 0.06 gives six frames, for t from 0 to
        // 0.05, and not a seventh.
        for (double t = 0; t + STEP / 2 < seconds; t += STEP) tree.frame(STEP);
    }

    test::TempAssets assets;
    SceneTree tree;
    Button* button = nullptr;
    NodeRef<Button> ref;
};

TEST_F(ButtonStylerTest, LookWithThePictureAndWithTheDrawnFallback) {
    // The drawn pass must come first, because the picture stays once it is written. The second
    // pass styles the same button again, so the textured boxes have to replace the flat ones.
    for (bool with_picture : {false, true}) {
        SCOPED_TRACE(with_picture ? "picture" : "fallback");
        if (with_picture) {
            ASSERT_TRUE(assets.write_picture(ButtonStyler::BG_PATH, 32, 32, Color(1, 1, 1, 1)));
        }
        ButtonStyler::style_button(button);
        EXPECT_EQ(button->get_theme_font_size("font_size"), 32);
        for (const char* name : {"font_color", "font_hover_color", "font_pressed_color"})
            EXPECT_EQ(button->get_theme_color(name), ButtonStyler::TEXT_COLOR) << name;
        EXPECT_EQ(button->get_theme_color("font_disabled_color"), ButtonStyler::DISABLED_TEXT_COLOR);
        StyleBoxPtr normal = button->get_theme_stylebox("normal");
        EXPECT_EQ(button->get_theme_stylebox("hover"), normal);  // a press shows itself by the bounce alone
        EXPECT_EQ(button->get_theme_stylebox("pressed"), normal);
        StyleBoxPtr disabled = button->get_theme_stylebox("disabled");
        if (with_picture) {
            auto* pic = dynamic_cast<StyleBoxTexture*>(normal.get());
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->texture_margin, (std::array<float, 4>{8, 8, 8, 8}));
            EXPECT_EQ(pic->expand_margin, (std::array<float, 4>{4, 4, 4, 4}));
            // Disabled means 0.4 alpha in both looks: here through the modulate colour, in the
            // drawn one through the background's own alpha.
            auto* off = dynamic_cast<StyleBoxTexture*>(disabled.get());
            ASSERT_NE(off, nullptr);
            EXPECT_EQ(off->modulate_color, Color(1, 1, 1, 0.4f));
            EXPECT_EQ(off->texture_margin, pic->texture_margin);
        } else {
            auto* flat = dynamic_cast<StyleBoxFlat*>(normal.get());
            ASSERT_NE(flat, nullptr);
            EXPECT_EQ(flat->expand_margin, (std::array<float, 4>{4, 4, 4, 4}));
            auto* off = dynamic_cast<StyleBoxFlat*>(disabled.get());
            ASSERT_NE(off, nullptr);
            EXPECT_FLOAT_EQ(off->bg_color.a, 0.4f);
        }
    }
    ButtonStyler::style_button(nullptr);  // ignored
}

TEST_F(ButtonStylerTest, PressBlockLastsTheBounceOnTheScaledClock) {
    struct Case {
        double time_scale;
        double block;  // real seconds
    };
    for (Case c : {Case{1.0, 0.32}, Case{2.0, 0.16}}) {
        SCOPED_TRACE(c.time_scale);
        tree.time_scale = c.time_scale;
        int presses = 0;
        // Drops the styler's handler from the previous pass as well, so style_button has to hook
        // again and the count below is the counter plus one hook.
        button->pressed.disconnect_all();
        button->pressed.connect([&] { ++presses; });
        ButtonStyler::style_button(button);
        ButtonStyler::style_button(button);  // styling twice still hooks once
        EXPECT_EQ(button->pressed.get_connection_count(), 2);

        test::click_at(tree, CENTRE);
        EXPECT_EQ(presses, 1);
        EXPECT_TRUE(button->is_disabled());
        EXPECT_EQ(button->get_pivot_offset(), Vector2(100, 40));
        // The squash is checked 0.06 s into scaled time, which is 0.03 s real at double speed.
        run_for(0.06 / c.time_scale);
        EXPECT_NEAR(button->get_scale().x, 1.25, 0.01);  // squashed
        EXPECT_NEAR(button->get_scale().y, 0.8, 0.01);
        test::click_at(tree, CENTRE);  // ignored while the bounce runs
        EXPECT_EQ(presses, 1);
        // Brings the waits to 0.02 s short of the block: 0.06 + 0.24 = 0.30 at normal speed, 0.03
        // + 0.11 = 0.14 at double. The 0.03 after it ends 0.01 s past the block.
        run_for(c.block - 0.06 / c.time_scale - 0.02);
        EXPECT_TRUE(button->is_disabled());
        run_for(0.03);
        EXPECT_FALSE(button->is_disabled());
        EXPECT_EQ(button->get_scale(), Vector2(1, 1));
        test::click_at(tree, CENTRE);
        EXPECT_EQ(presses, 2);
        // Lets the second click's bounce finish; a button still blocked would ignore the next
        // pass's click.
        run_for(0.5);
    }
}

TEST_F(ButtonStylerTest, ReEnablesOnlyWhatItDisabledAndOnlyWhileTheButtonLives) {
    // The screen's own handler, connected first, disables the button: no bounce.
    button->pressed.connect([this] { button->set_disabled(true); });
    ButtonStyler::style_button(button);
    test::click_at(tree, CENTRE);
    run_for(0.5);
    EXPECT_TRUE(button->is_disabled());
    EXPECT_EQ(button->get_scale(), Vector2(1, 1));
    // The untouched pivot shows that no bounce was started, rather than one that has already
    // ended.
    EXPECT_EQ(button->get_pivot_offset(), Vector2(0, 0));

    // Disabled again by the screen during the bounce: enabled at its end anyway.
    button->pressed.disconnect_all();
    button->set_disabled(false);
    ButtonStyler::style_button(button);
    test::click_at(tree, CENTRE);
    run_for(0.1);
    button->set_disabled(true);
    // 0.1 + 0.25 = 0.35 s, just past the 0.32 s bounce.
    run_for(0.25);
    EXPECT_FALSE(button->is_disabled());

    // A press that changes the screen frees the button mid-bounce.
    tree.register_scene("Other", [] { return std::make_unique<Control>("Other"); });
    // Connected after the styler's own handler, so the bounce has begun when the scene change is
    // asked for.
    button->pressed.connect([this] { tree.change_scene("Other"); });
    test::click_at(tree, CENTRE);
    run_for(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(tree.get_current_scene_name(), "Other");
}

// The drawn look (no picture), enabled and disabled, written for a person to
// look at; the disabled one keeps its grey text.
TEST_F(ButtonStylerTest, ScreenshotOfTheDrawnLookEnabledAndDisabled) {
    auto* off = tree.get_current_scene()->make_child<Button>("Close");
    off->set_text("关闭");
    off->set_rect(Rect2(400, 100, 200, 80));
    off->set_disabled(true);
    ButtonStyler::style_button(button);
    ButtonStyler::style_button(off);
    tree.frame(STEP);
    auto r = Renderer::create_headless(700, 280);
    ASSERT_NE(r, nullptr);
    r->begin_frame(Color(0.55f, 0.75f, 0.9f, 1));
    r->draw_tree(tree);
    EXPECT_TRUE(
        r->capture_png(test::screenshot_path("button_look.png", "ButtonStyler", "drawn look, enabled and disabled")));
    // Darkest pixel of each label: navy on the enabled button, grey on the disabled one.
    auto darkest = [&](Rect2 area) {
        Color best(1, 1, 1, 1);
        for (int y = int(area.position.y); y < int(area.end().y); ++y)
            for (int x = int(area.position.x); x < int(area.end().x); ++x) {
                Color c = r->read_pixel(x, y);
                if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
            }
        return best;
    };
    // Both areas lie well inside their buttons (100 to 300 and 400 to 600 across, 100 to 180
    // down), so neither the edges nor the backdrop are sampled.
    Color on = darkest(Rect2(130, 120, 140, 40)), grey = darkest(Rect2(450, 120, 100, 40));
    EXPECT_LT(on.r, 0.3f);
    EXPECT_GT(on.b, on.r + 0.1f);
    // Near-equal red and blue mean grey, and red above 0.45 tells it from the enabled text, whose
    // red is below 0.3.
    EXPECT_NEAR(grey.r, grey.b, 0.06f);
    EXPECT_GT(grey.r, 0.45f);
}

}  // namespace
}  // namespace cp
