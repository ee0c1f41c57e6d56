// The tower climbed from its screen: a run started from the challenge popup,
// each tower battle won through the duel's core in virtual time, the result
// panel's buttons leading on to the next layer and back to the tower, which
// then shows the cleared layers and the difficulty the run unlocked.
#include "BattleScreenFixture.h"
#include "engine/ui/Panel.h"
#include "game/battle/StarTower.h"

namespace cp {
namespace {

class StarTowerClimbTest : public BattleScreenFixture {
protected:
    // The duel that the wipe opens, run to the player's first move.
    Battle* next_battle(Node* previous) {
        for (int i = 0; i < 240 && (scene() == previous || scene_name() != "Battle"); ++i) advance(1.0 / 60);
        auto* battle = dynamic_cast<Battle*>(scene());
        if (!battle || battle == previous) return nullptr;
        for (int i = 0; i < 1200 && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        settle(battle);
        return battle->is_opening_done() ? battle : nullptr;
    }
    // The boss falls; the core ends the battle and the result panel shows.
    void win(Battle* battle) {
        BattleCore& core = *battle->core();
        core.enemy.hp = 0;
        core.check_game_over();
        advance(0.6);
    }
    std::string card_text(int64_t layer, const char* label) {
        auto* l = dynamic_cast<Label*>(find<Node>("LayerCard" + std::to_string(layer))->find_child(label));
        return l ? l->get_text() : "(none)";
    }
};

TEST_F(StarTowerClimbTest, ARunStartedFromTheScreenIsWonLayerByLayerAndShownOnTheTower) {
    write_fixed_save();
    open("StarTower");
    advance(0.1);
    ASSERT_TRUE(press("LayerCard1"));
    ASSERT_TRUE(press("StartButton"));

    Battle* first = next_battle(scene());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->core()->star_tower._star_tower_active);
    EXPECT_EQ(first->core()->star_tower._st_layer, 1);
    EXPECT_EQ(first->core()->enemy.pet_id, 6);
    win(first);
    ASSERT_TRUE(first->core()->battle_over);
    EXPECT_NE(text("ResultLabel").find("★ 首次通关，奖励 50 点数"), std::string::npos);
    EXPECT_EQ(read_save().get_int("star_tower", "current_progress"), 1);
    EXPECT_EQ(find<Button>("NewGameBtn")->get_text(), "继 续");
    ASSERT_TRUE(press("NewGameBtn"));

    Battle* second = next_battle(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->core()->star_tower._st_layer, 2);
    EXPECT_EQ(second->core()->enemy.pet_id, 7);
    win(second);
    EXPECT_NE(text("ResultLabel").find("★ 恭喜通关 N0！"), std::string::npos);
    EXPECT_EQ(find<Button>("MenuBtn")->get_text(), "返回游戏");
    ASSERT_TRUE(press("MenuBtn"));
    ASSERT_TRUE(wait_for_scene("StarTower"));
    advance(0.6);

    ConfigFile cfg = read_save();
    EXPECT_EQ(cfg.get_int("star_tower", "max_n_unlocked"), 1);
    EXPECT_EQ(cfg.get_int("star_tower", "current_progress"), 0);
    EXPECT_EQ(find<Label>("ProgressLabel")->get_text(), "最高通关 N0 丨 解锁 2/2");
    EXPECT_EQ(card_text(1, "StatusLabel"), "✨ 可挑战");  // the next run starts here
    EXPECT_EQ(card_text(2, "StatusLabel"), "✅ 已通关");
    screenshot("star_tower_after_climb.png", "StarTower", "back from a complete run: both floors cleared");
    // The run unlocked N1.
    ASSERT_TRUE(press("LayerCard1"));
    EXPECT_EQ(find<Panel>("DiffCell1")->find_child("Lock"), nullptr);
    EXPECT_NE(find<Panel>("DiffCell2")->find_child("Lock"), nullptr);
}

}  // namespace
}  // namespace cp
