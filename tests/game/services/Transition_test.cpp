#include "game/services/Transition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PixelTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "game/services/core/WipeBand.h"
#include "support/Gallery.h"
#include "support/Pointer.h"
#include "support/TempAssets.h"

namespace cp {
namespace {

constexpr double STEP = 0.01;  // real seconds per frame
constexpr float W = 1920, S = 34;

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        transition = tree.add_global(Transition::GLOBAL_NAME, std::make_unique<Transition>());
        band = transition->get_tooth_mask();
        solid = transition->get_solid_mask();
    }
    // Runs frames until `t` real seconds have passed since the test began.
    void run_to(double t) {
        while (now + STEP / 2 < t) {
            tree.frame(STEP);
            now += STEP;
        }
    }
    std::function<void()> counter(int& n) {
        return [&n] { ++n; };
    }
    float band_x() const { return band->get_position().x; }

    test::TempAssets assets;
    SceneTree tree;
    Transition* transition = nullptr;
    TextureRect* band = nullptr;
    ColorRect* solid = nullptr;
    double now = 0;
};

TEST_F(TransitionTest, OneWipeCoversCallsBackOnceHoldsAndLeavesToTheRight) {
    ASSERT_EQ(Transition::get(&tree), transition);
    EXPECT_FALSE(band->is_visible());
    EXPECT_EQ(band->get_size(), Vector2(W + 4 * S, 1080));
    int calls = 0;
    transition->play_transition(counter(calls));
    EXPECT_TRUE(band->is_visible());
    EXPECT_EQ(band_x(), -W - 2 * S);

    run_to(0.1);  // half-way in, at constant speed
    EXPECT_NEAR(band_x(), -W / 2 - 2 * S, 1.0);
    run_to(0.19);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(solid->is_visible());
    run_to(0.21);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(solid->is_visible());
    EXPECT_FALSE(band->is_visible());
    run_to(0.31);  // still holding
    EXPECT_TRUE(solid->is_visible());
    run_to(0.34);
    EXPECT_FALSE(solid->is_visible());
    EXPECT_TRUE(band->is_visible());
    EXPECT_GT(band_x(), -2 * S);
    run_to(0.42);  // easing out: more than half the way after half the time
    EXPECT_GT(band_x(), -2 * S + (W + 4 * S) / 2);
    run_to(0.54);
    EXPECT_EQ(band_x(), W + 2 * S);
    EXPECT_FALSE(transition->is_running());
    run_to(1.0);
    EXPECT_EQ(calls, 1);
}

// A new call starts over from the left, whatever the running wipe was doing.
TEST_F(TransitionTest, ANewCallReplacesTheRunningWipe) {
    struct Case {
        const char* what;
        double second_call_at;
        int first_calls;  // how often the first callback ever runs
    };
    const Case cases[] = {
        {"sliding in", 0.1, 0},
        {"holding", 0.25, 1},
        {"sliding out", 0.4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int first = 0, second = 0;
        transition->play_transition(counter(first));
        run_to(now + c.second_call_at);
        double t0 = now;
        transition->play_transition(counter(second));
        EXPECT_EQ(band_x(), -W - 2 * S);  // the band jumps back to its start
        EXPECT_TRUE(band->is_visible());
        EXPECT_FALSE(solid->is_visible());  // uncovered at once
        run_to(t0 + 0.19);
        EXPECT_EQ(second, 0);
        run_to(t0 + 0.21);
        EXPECT_EQ(second, 1);
        run_to(t0 + 0.6);
        EXPECT_EQ(first, c.first_calls);
        EXPECT_EQ(second, 1);
        EXPECT_FALSE(transition->is_running());
    }
}

TEST_F(TransitionTest, RunsOnRealTimeWhateverTheGameSpeed) {
    tree.time_scale = 2.0;
    int calls = 0;
    transition->play_transition(counter(calls));
    run_to(0.19);
    EXPECT_EQ(calls, 0);
    run_to(0.21);
    EXPECT_EQ(calls, 1);
    run_to(0.5);
    EXPECT_TRUE(transition->is_running());
    run_to(0.54);
    EXPECT_FALSE(transition->is_running());
}

TEST_F(TransitionTest, NeverTakesThePointer) {
    auto scene = std::make_unique<Control>("Screen");
    auto* button = scene->make_child<Button>("Go");
    button->set_rect(Rect2(0, 0, 1920, 1080));
    int presses = 0;
    button->pressed.connect([&] { ++presses; });
    tree.change_scene_to(std::move(scene));
    tree.frame(STEP);
    transition->play_transition(nullptr);
    for (double at : {0.1, 0.25}) {  // band over the middle, then the solid cover
        run_to(at);
        test::click_at(tree, {960, 540});
    }
    EXPECT_EQ(presses, 2);
}

// Writes the screen with the band half-way across: navy on the left, the
// screen on the right, the teeth in between.
// The band's picture is the edge shading at every pixel centre.
TEST_F(TransitionTest, TheBandPictureIsTheShadingAtEveryPixel) {
    EXPECT_EQ(band->get_texture(), nullptr);  // made for the first wipe
    transition->play_transition(nullptr);
    const TexturePtr& tex = band->get_texture();
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->get_width(), int(W + 4 * S));
    WipeBand shape{W, 1080, S, S};
    TexturePtr each_pixel = PixelTexture::make(tex->get_width(), tex->get_height(), [&](int x, int y, int w, int h) {
        return Color(1, 1, 1, shape.pixel_opacity(x, y, w, h));
    });
    EXPECT_TRUE(tex->pixels() == each_pixel->pixels());
}

TEST_F(TransitionTest, ScreenshotWithTheBandHalfWayAcross) {
    auto scene = std::make_unique<ColorRect>("Screen");
    scene->set_color(Color(0.95f, 0.85f, 0.55f, 1));
    scene->set_rect(Rect2(0, 0, 1920, 1080));
    auto* title = scene->make_child<Label>("Title");
    title->set_text("主菜单");
    title->add_theme_font_size_override("font_size", 96);
    title->add_theme_color_override("font_color", Color(0.3f, 0.15f, 0.1f, 1));
    title->set_position({1200, 460});
    tree.change_scene_to(std::move(scene));
    tree.frame(STEP);
    transition->play_transition(nullptr);
    run_to(now + 0.1);

    auto r = Renderer::create_headless();
    ASSERT_NE(r, nullptr);
    r->begin_frame();
    r->draw_tree(tree);
    EXPECT_TRUE(r->capture_png(test::screenshot_path("transition_half_way.png", "Transition", "band half-way across")));
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    };
    EXPECT_TRUE(near(r->read_pixel(400, 540), transition->color));
    EXPECT_TRUE(near(r->read_pixel(1600, 200), Color(0.95f, 0.85f, 0.55f)));
    // The toothed edge: at the same height some pixels near x = 1000 are
    // partly covered, and the set-in differs from one height to the next.
    int partial = 0;
    for (int x = 940; x < 1060; ++x) {
        Color c = r->read_pixel(x, 17);
        partial += !near(c, transition->color) && !near(c, Color(0.95f, 0.85f, 0.55f));
    }
    EXPECT_GT(partial, 5);
}

}  // namespace
}  // namespace cp
