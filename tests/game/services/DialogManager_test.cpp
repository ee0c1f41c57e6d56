/*
 * Drives DialogManager through its typing, pressing, saving and layout on a SceneTree stepped by
 * 0.01 s. The fixture puts the dialogue over a screen that counts the presses reaching it, so the
 * tests can tell a press the dialogue took from one it let through. A press first completes the
 * text being typed, then moves to the next one, and after the last it closes the layer, emits
 * dialog_finished and records the tutorial key in an in-memory save.
 */
#include "game/services/DialogManager.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"
#include "game/save/SaveStore.h"
#include "support/Gallery.h"
#include "support/Pointer.h"
#include "support/TempAssets.h"

namespace cp {
namespace {

constexpr double STEP = 0.01;

// A screen node that counts the presses its own _input sees.
class CountingScreen : public ColorRect {
public:
    using ColorRect::ColorRect;
    int inputs = 0;
    void _input(InputEvent& e) override { inputs += e.is_left_press(); }
};

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = tree.add_global(DialogManager::GLOBAL_NAME, std::make_unique<DialogManager>(save.get()));
        auto scene = std::make_unique<CountingScreen>("Screen");
        scene->set_rect(Rect2(0, 0, 1920, 1080));
        screen = scene.get();
        button = scene->make_child<Button>("Start");
        // One button fills the screen, so a press that gets past the dialogue is counted wherever
        // it lands.
        button->set_rect(Rect2(0, 0, 1920, 1080));
        button->set_flat(true);
        button->pressed.connect([this] { ++screen_presses; });
        tree.change_scene_to(std::move(scene));
        tree.frame(STEP);
        dialog->dialog_finished.connect([this] { ++finished; });
    }
    void run_for(double seconds) {
        for (double t = 0; t + STEP / 2 < seconds; t += STEP) tree.frame(STEP);
    }
    // The point lies outside the dialogue box, whose left edge is at x 560 or 460, so these
    // presses also show that a click beside the box counts.
    void press() { test::click_at(tree, {300, 300}); }
    int64_t shown() const { return dialog->current_char_index; }
    // Loads the store afresh, so it sees what was written and not what the dialogue remembers.
    bool saved_key(const char* key) { return save->load().get_bool("tutorial", key, false); }

    test::TempAssets assets;
    // Declared before tree and so destroyed after it: the DialogManager in the tree was given this
    // raw pointer.
    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    SceneTree tree;
    DialogManager* dialog = nullptr;
    CountingScreen* screen = nullptr;
    Button* button = nullptr;
    int screen_presses = 0;
    int finished = 0;
};

TEST_F(DialogManagerTest, TypesOneCharacterEveryFiftiethOfASecondOnTheScaledClock) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        tree.time_scale = scale;
        // At 0.05 s of scaled time per character, the four appear at 0, 0.05, 0.10 and 0.15 s and
        // typing ends at 0.20. The waits below add up to 0.04, 0.06, 0.16 and 0.21, divided by the
        // scale.
        dialog->start_dialog({"你好呀！"});  // four characters
        EXPECT_EQ(shown(), 1);               // the first shows at once
        EXPECT_EQ(dialog->get_label()->get_visible_characters(), 1);
        run_for(0.04 / scale);
        EXPECT_EQ(shown(), 1);
        run_for(0.02 / scale);
        EXPECT_EQ(shown(), 2);
        run_for(0.1 / scale);  // 0.16: the last at 0.15, typing still on until 0.20
        EXPECT_EQ(shown(), 4);
        EXPECT_TRUE(dialog->is_typing());
        run_for(0.05 / scale);
        EXPECT_FALSE(dialog->is_typing());
        EXPECT_EQ(dialog->get_label()->get_visible_characters(), -1);
        press();  // after the final step a press moves on: the end
        EXPECT_FALSE(dialog->is_active);
        EXPECT_EQ(finished, 1);
        finished = 0;
    }
}

TEST_F(DialogManagerTest, PressCompletesThenAdvancesAndTheEndMarksTheTutorial) {
    EXPECT_FALSE(dialog->is_tutorial_done("battle_intro"));
    dialog->start_dialog({"第一句话很长很长", "第二句"}, "battle_intro");
    // About three of the eight characters are out by then, so the press finds typing still in
    // progress.
    run_for(0.1);
    press();  // completes the text being typed
    EXPECT_EQ(dialog->current_index, 0);
    // Counts characters, not the three UTF-8 bytes each of these takes.
    EXPECT_EQ(shown(), 8);
    EXPECT_FALSE(dialog->is_typing());
    press();  // moves on
    EXPECT_EQ(dialog->current_index, 1);
    EXPECT_EQ(dialog->full_text, "第二句");
    EXPECT_EQ(shown(), 1);
    press();
    EXPECT_EQ(shown(), 3);
    // The last text is complete but still on show; the key is written by the press that closes it.
    EXPECT_FALSE(saved_key("battle_intro"));
    EXPECT_EQ(finished, 0);
    press();
    EXPECT_FALSE(dialog->is_active);
    EXPECT_FALSE(dialog->is_showing());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(saved_key("battle_intro"));
    EXPECT_TRUE(dialog->is_tutorial_done("battle_intro"));
    EXPECT_EQ(dialog->current_tutorial_key, "");
    EXPECT_EQ(screen_presses, 0);  // no press reached the screen
    // The screen's _input saw nothing either, so the dialogue consumes a press before the scene's
    // nodes get it.
    EXPECT_EQ(screen->inputs, 0);
    press();
    EXPECT_EQ(screen_presses, 1);  // hidden: presses go through again
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogManagerTest, StartAndHideEdgeCases) {
    // An empty list finishes at once, marking its key.
    dialog->start_dialog({}, "empty");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(dialog->is_showing());
    EXPECT_TRUE(saved_key("empty"));

    // A second start while one runs is ignored entirely.
    dialog->start_dialog({"甲"}, "first");
    dialog->start_dialog({"乙", "丙"}, "second");
    EXPECT_EQ(dialog->texts, (std::vector<std::string>{"甲"}));
    // A single character is typed out after 0.05 s, so one press closes the dialogue; pressed
    // sooner, it would just complete the text.
    run_for(0.1);
    press();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(saved_key("first"));
    EXPECT_FALSE(saved_key("second"));

    // Without a key nothing is written, but the end is still announced.
    std::string before = save->load().encode_to_text();
    dialog->start_dialog({"丁"});
    run_for(0.1);
    press();
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(save->load().encode_to_text(), before);

    // hide_dialog closes without marking or announcing; a new start begins afresh.
    dialog->start_dialog({"戊戊戊"}, "hidden");
    dialog->hide_dialog();
    run_for(0.5);
    EXPECT_FALSE(dialog->is_active);
    EXPECT_EQ(dialog->current_char_index, 1);  // typing stopped with the layer
    EXPECT_FALSE(saved_key("hidden"));
    EXPECT_EQ(finished, 3);
    press();
    EXPECT_EQ(screen_presses, 1);
    dialog->start_dialog({"己"});
    EXPECT_TRUE(dialog->is_active);
    EXPECT_EQ(dialog->current_index, 0);
}

TEST_F(DialogManagerTest, ShowDialogBlocksPressesWithoutStartingADialogue) {
    dialog->show_dialog();
    press();
    EXPECT_EQ(screen_presses, 0);
    EXPECT_FALSE(dialog->is_active);
    dialog->hide_dialog();
    press();
    EXPECT_EQ(screen_presses, 1);
}

TEST_F(DialogManagerTest, TagsAreNeverTypedAndPlayerTextCannotAddAny) {
    dialog->start_dialog({"[color=#ff0000]红色[/color]字"});
    RichTextLabel* label = dialog->get_label();
    EXPECT_EQ(label->get_total_character_count(), 3);
    EXPECT_EQ(label->get_parsed_text(), "红色字");
    EXPECT_EQ(shown(), 1);
    run_for(0.16);
    EXPECT_FALSE(dialog->is_typing());  // three characters, so done at 0.15
    // Closes the first dialogue; while it is active the next start would be ignored.
    press();

    std::string name = "[b]坏人[/b][color=red]";
    dialog->start_dialog({"欢迎你，" + DialogManager::escape_player_text(name) + "！"});
    EXPECT_EQ(label->get_parsed_text(), "欢迎你，" + name + "！");
    // 4 for the greeting, 20 for the name with its brackets counted as plain characters (3 + 2 + 4
    // + 11), 1 for the closing mark.
    EXPECT_EQ(label->get_total_character_count(), 4 + 20 + 1);
}

TEST_F(DialogManagerTest, BoxSitsLowAndCentredWithTheDrawnFallbacks) {
    dialog->start_dialog({"一"});
    Control* box = dialog->get_box();
    EXPECT_EQ(box->get_name(), "bg");
    EXPECT_EQ(box->get_size(), Vector2(800, 150));
    // Centred on the 1920 wide screen: (1920 - 800) / 2 = 560. The top edge sits at 82 % of the
    // height.
    EXPECT_EQ(box->get_position(), Vector2(560, 0.82f * 1080));
    EXPECT_EQ(dialog->get_label()->get_position(), Vector2(24, 20));
    EXPECT_EQ(dialog->get_label()->get_size().x, 752);
    // Kept 20 from the box's right and bottom edges: 800 - 24 - 20 = 756 and 150 - 24 - 20 = 106.
    EXPECT_EQ(dialog->get_indicator()->get_rect(), Rect2(756, 106, 24, 24));
    EXPECT_EQ(dialog->get_click_catcher()->get_color(), Color(0, 0, 0, 0.01f));
}

TEST_F(DialogManagerTest, BoxTakesThePicturesSizeWhenThePictureExists) {
    ASSERT_TRUE(assets.write_picture(DialogManager::DIALOG_BG_PATH, 1000, 200, Color(0.9f, 0.9f, 0.8f, 1)));
    ASSERT_TRUE(assets.write_picture(DialogManager::NEXT_ICON_PATH, 30, 40, Color(1, 0.5f, 0, 1)));
    // The fixture's manager was added before the pictures were written, so a second tree gets one
    // made after them.
    SceneTree other;
    auto* d = other.add_global(DialogManager::GLOBAL_NAME, std::make_unique<DialogManager>(nullptr));
    d->start_dialog({"一"});
    // The same placing with the picture sizes: (1920 - 1000) / 2 = 460, and for the icon 1000 - 30
    // - 20 = 950 and 200 - 40 - 20 = 140.
    EXPECT_EQ(d->get_box()->get_rect(), Rect2(460, 0.82f * 1080, 1000, 200));
    EXPECT_EQ(d->get_indicator()->get_rect(), Rect2(950, 140, 30, 40));
    EXPECT_EQ(d->get_label()->get_theme_color("default_color"), DialogManager::TEXT_COLOR);
    EXPECT_FALSE(d->is_tutorial_done("anything"));  // no save: nothing is ever done
}

// Writes the dialogue box with its text half-typed over a screen.
TEST_F(DialogManagerTest, ScreenshotWithHalfTypedText) {
    screen->set_color(Color(0.55f, 0.75f, 0.9f, 1));
    auto* title = screen->make_child<Label>("Title");
    title->set_text("对战");
    title->add_theme_font_size_override("font_size", 80);
    title->set_position({860, 300});
    dialog->start_dialog({"欢迎来到[color=#ffcc33]卡宠[/color]的世界！点击任意位置继续。"});
    // One character at once and ten more at 0.05 s each by 0.50 s; the colour tags take no time.
    run_for(0.52);  // 11 of the 19 characters
    EXPECT_EQ(shown(), 11);
    auto r = Renderer::create_headless();
    ASSERT_NE(r, nullptr);
    r->begin_frame();
    r->draw_tree(tree);
    EXPECT_TRUE(r->capture_png(test::screenshot_path("dialog_half_typed.png", "DialogManager", "text half typed")));
    Color box = r->read_pixel(565, 1010);  // inside the box, clear of the text
    // The screen behind is light (red 0.55, blue 0.9), so dark values show that the box was drawn
    // over it.
    EXPECT_LT(box.r, 0.25f);
    EXPECT_LT(box.b, 0.25f);
}

}  // namespace
}  // namespace cp
