// The Star Tower screen driven like a player drives it: the layer list, the
// challenge popup with its grid, the start button and the ways off the
// screen, on a real save folder with an empty asset folder.
#include "game/battle/StarTower.h"

#include <cmath>

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollContainer.h"
#include "game/ui/GamePicture.h"
#include "game/ui/ModalPanel.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

class StarTowerScreenTest : public test::ScreenFixture {
protected:
    void tower(std::initializer_list<std::pair<const char*, Variant>> keys) {
        save_store().update([&](ConfigFile& cfg) {
            for (const auto& [key, value] : keys) cfg.set_value("star_tower", key, value);
        });
    }
    StarTower* open_tower() {
        StarTower* screen = open_as<StarTower>("StarTower");
        advance(0.1);
        return screen;
    }
    Button* card(int64_t layer) { return find<Button>("LayerCard" + std::to_string(layer)); }
    std::string card_text(int64_t layer, const char* label) {
        auto* l = card(layer)->find_child(label);
        return l ? static_cast<Label*>(l)->get_text() : "(none)";
    }
    std::string text(const char* name) { return find<Label>(name)->get_text(); }
    Panel* cell(int64_t n) { return find<Panel>("DiffCell" + std::to_string(n)); }
    bool popup_open() {
        auto* p = find_optional<ModalPanel>("ChallengePopup");
        return p && !p->is_closing();
    }
};

TEST_F(StarTowerScreenTest, ANewSaveShowsFloorZeroAsTheChallenge) {
    StarTower* screen = open_tower();
    EXPECT_EQ(text("ProgressLabel"), "最高通关 N0 丨 解锁 0/2");
    EXPECT_EQ(card_text(1, "FloorLabel"), "第 0 层");
    EXPECT_EQ(card_text(1, "NameLabel"), "米粒");
    EXPECT_EQ(card_text(1, "StatusLabel"), "✨ 可挑战");
    EXPECT_EQ(card_text(2, "StatusLabel"), "🔒 未解锁");
    for (int64_t layer = 3; layer <= 9; ++layer) {
        EXPECT_TRUE(card(layer)->is_disabled());
        EXPECT_EQ(card_text(layer, "NameLabel"), "？？？");
        EXPECT_EQ(card_text(layer, "Unknown"), "❓");
    }
    // The boss avatar is drawn round with the boss's initial when its picture is missing.
    auto* avatar = static_cast<GamePicture*>(card(1)->find_child("Picture"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->is_fallback());
    // Opened at floor 0: the list is scrolled to its end.
    auto* list = find<ScrollContainer>("LayerList");
    EXPECT_GT(list->get_v_scroll_max(), 0);
    EXPECT_EQ(list->get_v_scroll(), list->get_v_scroll_max());
    // The challenge glows: its tint rises above white and comes back.
    advance(1.2);
    EXPECT_GT(card(1)->get_modulate().r, 1.1f);
    advance(1.2);
    EXPECT_LT(card(1)->get_modulate().r, 1.01f);
    EXPECT_EQ(card(2)->get_modulate(), Color(0.65f, 0.65f, 0.75f, 0.9f));

    ASSERT_TRUE(press("LayerCard1"));
    ASSERT_TRUE(popup_open());
    EXPECT_EQ(text("BossName"), "米粒");
    EXPECT_EQ(text("LayerTitle"), "「史莱姆」");
    EXPECT_EQ(text("TraitLabel"), "特性·史莱姆：所有恢复量+1，每回合获得护甲（基础2点，每20级+1）。");
    EXPECT_EQ(cell(0)->get_scale(), Vector2(1.1f, 1.1f));
    EXPECT_EQ(cell(0)->find_child("Lock"), nullptr);
    for (int64_t n = 1; n <= 20; ++n) EXPECT_NE(cell(n)->find_child("Lock"), nullptr) << n;
    EXPECT_EQ(text("PreviewLine1"), "敌方生命：+0%\u3000│\u3000敌方攻击：+0");
    EXPECT_EQ(text("PreviewLine2"), "结算奖励：×1.0\u3000│\u3000无场地效果");
    EXPECT_EQ(find<Button>("StartButton")->get_text(), "开始挑战");
    EXPECT_EQ(find_optional<Label>("LockedLine"), nullptr);
    EXPECT_EQ(screen->selected_difficulty(), 0);
    ASSERT_TRUE(press("DiffCell4"));  // locked: nothing changes
    EXPECT_EQ(screen->selected_difficulty(), 0);
    EXPECT_EQ(cell(4)->get_scale(), Vector2(1, 1));
    screenshot("star_tower_popup.png", "StarTower", "challenge popup of floor 0 on a new save");

    ASSERT_TRUE(press("CancelButton"));
    EXPECT_FALSE(popup_open());
    ASSERT_TRUE(press("LayerCard2"));
    ASSERT_TRUE(popup_open());
    EXPECT_EQ(find<Button>("StartButton")->get_text(), "从第0层开始挑战");
    EXPECT_EQ(find<Button>("StartButton")->get_custom_minimum_size().x, 280);
    // A press on the backdrop closes it too.
    tap({60, 1040});
    EXPECT_FALSE(popup_open());
    EXPECT_FALSE(read_save().has_section("pending_battle"));
}

// Where a label's text is drawn inside its parent: its measured size,
// placed by its alignment.
Rect2 text_rect(const Label* label) {
    const TextLayout& text = label->get_text_layout();
    Rect2 box = label->get_rect();
    // Both alignments count start, centre, end.
    auto share = [](int align) { return align == HORIZONTAL_ALIGNMENT_CENTER ? 0.5f : align == 0 ? 0.0f : 1.0f; };
    Vector2 at{std::floor((box.size.x - text.box_width) * share(label->get_horizontal_alignment())),
               std::floor((box.size.y - text.size.y) * share(label->get_vertical_alignment()))};
    return Rect2(box.position + at, text.size);
}

// A locked difficulty's 🔒 sits in its cell's corner beside the number, never
// over it, in every cell from N0 to N20, and stays inside the cell.
TEST_F(StarTowerScreenTest, LockMarksLeaveTheDifficultyNumbersClear) {
    open_tower();
    ASSERT_TRUE(press("LayerCard1"));
    advance(0.1);
    for (int64_t n = 0; n <= 20; ++n) {
        SCOPED_TRACE("N" + std::to_string(n));
        auto* lock = static_cast<Label*>(cell(n)->find_child("Lock"));
        ASSERT_EQ(lock != nullptr, n > 0);
        if (!lock) continue;
        Rect2 number = text_rect(cell(n)->get_node_as<Label>("Label")), mark = text_rect(lock);
        EXPECT_FALSE(number.intersects(mark));
        Vector2 size = cell(n)->get_size();
        EXPECT_TRUE(mark.position.x >= 0 && mark.position.y >= 0 && mark.end().x <= size.x && mark.end().y <= size.y);
    }
}

TEST_F(StarTowerScreenTest, ShotAtTheDefaultWindowSize) {
    ASSERT_NE(open_tower(), nullptr);
    EXPECT_TRUE(window_screenshot("star_tower_window.png", "StarTower", "the layer list of a new save"));
}

TEST_F(StarTowerScreenTest, CaptionsOfTheChallengePopup) {
    open_tower();
    ASSERT_TRUE(press("LayerCard1"));
    expect_captions("ChallengePopup", {{"Title", "挑 战"},
                                       {"TraitHeading", "【特性】"},
                                       {"DiffHeading", "选 择 难 度"},
                                       {"CancelButton", "取 消"},
                                       {"StartButton", "开始挑战"}});
}

TEST_F(StarTowerScreenTest, ARunUnderWayLocksItsDifficulty) {
    tower({{"max_n_unlocked", 8},
           {"current_n", 3},
           {"current_progress", 1},
           {"layer_1_cleared", true},
           {"layer_1_first_clear_claimed", true},
           {"layer_1_max_cleared_n", 3}});
    StarTower* screen = open_tower();
    EXPECT_EQ(card_text(1, "StatusLabel"), "✅ 已通关");
    EXPECT_EQ(card_text(2, "StatusLabel"), "✨ 可挑战");
    EXPECT_EQ(text("ProgressLabel"), "最高通关 N7 丨 解锁 1/2");
    screenshot("star_tower_run.png", "StarTower", "a run under way: floor 0 cleared, floor 1 to challenge");

    ASSERT_TRUE(press("LayerCard2"));
    EXPECT_EQ(find<Button>("StartButton")->get_text(), "继续挑战");
    EXPECT_EQ(text("LockedLine"), "（本轮挑战中，难度已锁定为 N3）");
    EXPECT_EQ(screen->selected_difficulty(), 3);
    ASSERT_TRUE(press("DiffCell5"));
    EXPECT_EQ(screen->selected_difficulty(), 3);
    EXPECT_EQ(cell(3)->get_scale(), Vector2(1.1f, 1.1f));
    screenshot("star_tower_run_popup.png", "StarTower", "popup of a run under way, difficulty locked at N3");

    ASSERT_TRUE(press("StartButton"));
    ConfigFile cfg = read_save();
    EXPECT_EQ(cfg.get_int("pending_battle", "layer"), 2);
    EXPECT_EQ(cfg.get_int("pending_battle", "boss_id"), 7);
    EXPECT_EQ(cfg.get_int("pending_battle", "difficulty"), 3);
    EXPECT_EQ(cfg.get_int("star_tower", "current_progress"), 1);
    EXPECT_TRUE(wait_for_scene("Battle"));
}

TEST_F(StarTowerScreenTest, ACrownMarksALayerClearedAtN20) {
    tower({{"max_n_unlocked", 21},
           {"current_n", 20},
           {"layer_1_cleared", true},
           {"layer_1_max_cleared_n", 20},
           {"layer_2_cleared", true},
           {"layer_2_max_cleared_n", 20}});
    open_tower();
    EXPECT_EQ(text("ProgressLabel"), "最高通关 N20 丨 解锁 2/2");
    // Floor 0 is the next run's first battle: its challenge shows, not its mark.
    EXPECT_EQ(card_text(1, "StatusLabel"), "✨ 可挑战");
    EXPECT_EQ(card(1)->find_child("Crown"), nullptr);
    EXPECT_EQ(card_text(2, "StatusLabel"), "N20 🏆");
    EXPECT_EQ(card_text(2, "Crown"), "👑");
    screenshot("star_tower_cleared.png", "StarTower", "every layer cleared at N20: floor 1 crowned");
}

TEST_F(StarTowerScreenTest, StartSavesTheChoiceAndASecondPressDoesNothing) {
    tower({{"max_n_unlocked", 12}, {"current_n", 2}});
    StarTower* screen = open_tower();
    // Floor 1's popup without a run starts floor 0, at the difficulty chosen here.
    ASSERT_TRUE(press("LayerCard2"));
    ASSERT_TRUE(press("DiffCell11"));
    EXPECT_EQ(screen->selected_difficulty(), 11);
    EXPECT_EQ(cell(11)->get_scale(), Vector2(1.1f, 1.1f));
    EXPECT_EQ(cell(2)->get_scale(), Vector2(1, 1));
    EXPECT_EQ(text("PreviewLine1"), "敌方生命：+92%\u3000│\u3000敌方攻击：+3");
    EXPECT_EQ(text("PreviewLine2"), "结算奖励：×2.1\u3000│\u3000场地：一优一劣");

    Button* start = find<Button>("StartButton");
    Vector2 at = start->get_global_rect().center();
    ASSERT_TRUE(press("StartButton"));
    EXPECT_TRUE(start->is_disabled());
    EXPECT_TRUE(find<Button>("CancelButton")->is_disabled());
    ConfigFile cfg = read_save();
    EXPECT_EQ(cfg.get_string("pending_battle", "mode"), "star_tower");
    EXPECT_EQ(cfg.get_int("pending_battle", "layer"), 1);
    EXPECT_EQ(cfg.get_int("pending_battle", "difficulty"), 11);
    EXPECT_EQ(cfg.get_int("star_tower", "current_n"), 11);

    // The duel would consume the hand-off; a second press must not write it again.
    save_store().update([](ConfigFile& c) { c.set_value("pending_battle", "mode", ""); });
    tap(at);
    tap({60, 1040});  // nor does the backdrop close the popup now
    EXPECT_EQ(read_save().get_string("pending_battle", "mode"), "");
    EXPECT_EQ(scene_name(), "StarTower");  // the wipe covers the screen first
    ASSERT_TRUE(wait_for_scene("Battle"));
}

TEST_F(StarTowerScreenTest, TheListFollowsADragAndBackLeadsToTheMenu) {
    open_tower();
    auto* list = find<ScrollContainer>("LayerList");
    int bottom = list->get_v_scroll();
    drag({200, 500}, {200, 900});  // beside the cards
    EXPECT_LT(list->get_v_scroll(), bottom);
    EXPECT_FALSE(popup_open());
    ASSERT_TRUE(press("BackButton"));
    ASSERT_TRUE(wait_for_scene("MainMenu"));
}

}  // namespace
}  // namespace cp
