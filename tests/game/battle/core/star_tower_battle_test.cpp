// The Star Tower's side of the duel: the hand-off read and consumed at
// set-up, the boss deck at the difficulty's level, the result of a tower
// battle with its progress, first clears and unlocked difficulties, and the
// set-up of the next battle from the result panel.
#include <algorithm>

#include "BattleFixture.h"
#include "game/data/StarTowerDatabase.h"

namespace cp {
namespace {

// The tests talk to the tower through the save file: hand_off writes the pending battle,
// _load_star_tower_config takes it into core.star_tower, and the results are read back from the
// store.
class StarTowerModeTest : public BattleFixture {
protected:
    // Only layer, boss and difficulty are chosen by the caller; the bonuses, multiplier and field
    // rule come from the difficulty's row, so a hand-off cannot contradict the database. The
    // fallbacks of 0 and 1.0 leave a battle unchanged.
    void hand_off(int64_t layer, int64_t boss, int64_t n) {
        Dictionary row = StarTowerDatabase::get_difficulty(n);
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("pending_battle", "mode", "star_tower");
            cfg.set_value("pending_battle", "layer", layer);
            cfg.set_value("pending_battle", "boss_id", boss);
            cfg.set_value("pending_battle", "difficulty", n);
            cfg.set_value("pending_battle", "hp_bonus", row.get_float("hp", 0.0));
            cfg.set_value("pending_battle", "atk_bonus", row.get_int("atk", 0));
            cfg.set_value("pending_battle", "multiplier", row.get_float("mult", 1.0));
            cfg.set_value("pending_battle", "field_rule", row.get_string("rule", "none"));
        });
    }
    // A tower battle at its end, the enemy down.
    void win_tower_battle(int64_t layer, int64_t boss, int64_t n) {
        // The order matters. The hand-off has to be written before it is loaded, and loaded before
        // the result is settled; the enemy's HP is zeroed after duel, which sets up both sides. As
        // no blow is struck, no damage enters the reward.
        hand_off(layer, boss, n);
        core.star_tower._load_star_tower_config();
        duel(2, boss, 30, 30);
        core.enemy.hp = 0;
        core.check_game_over();
    }
    // Loads afresh on every call, so the checks see what was really written and not a copy held by
    // the core.
    ConfigFile saved() { return store->load(); }
    // The fallback of -99 is a value the tests never expect, so a missing key cannot pass for a
    // stored 0 or for the -1 that failed_layer uses.
    int64_t tower(const std::string& key, int64_t def = -99) { return saved().get_int("star_tower", key, def); }
    // Order and duplicates are kept, because one test counts how often a name occurs.
    std::vector<std::string> deck_names() const {
        std::vector<std::string> out;
        for (const Variant& v : core.enemy.deck) out.push_back(v.as_dict().get_string("name"));
        return out;
    }
};

TEST_F(StarTowerModeTest, HandOffIsReadOnceAndConsumed) {
    hand_off(2, 7, 12);
    core.star_tower._load_star_tower_config();
    EXPECT_TRUE(core.star_tower._star_tower_active);
    EXPECT_EQ(core.star_tower._st_layer, 2);
    EXPECT_EQ(core.star_tower._st_boss_id, 7);
    EXPECT_EQ(core.star_tower._st_difficulty, 12);
    EXPECT_DOUBLE_EQ(core.star_tower._st_hp_bonus, 1.05);
    EXPECT_EQ(core.star_tower._st_atk_bonus, 3);
    EXPECT_DOUBLE_EQ(core.star_tower._st_multiplier, 2.2);
    EXPECT_EQ(core.star_tower._st_field_rule, "one_good_one_bad");
    ConfigFile cfg = saved();
    // Consuming means blanking the mode and setting boss_id to -1. The rest of the section stays,
    // so its presence alone does not mean that a tower battle is pending.
    EXPECT_EQ(cfg.get_string("pending_battle", "mode"), "");
    EXPECT_EQ(cfg.get_int("pending_battle", "boss_id", 0), -1);
    EXPECT_EQ(cfg.get_int("pending_battle", "layer", 0), 2);  // the other keys stay

    core.star_tower._load_star_tower_config();  // the next duel is an arena battle
    EXPECT_FALSE(core.star_tower._star_tower_active);
    // The second load also puts the fields back to their neutral values, so a tower multiplier
    // cannot leak into an arena reward.
    EXPECT_EQ(core.star_tower._st_boss_id, -1);
    EXPECT_DOUBLE_EQ(core.star_tower._st_multiplier, 1.0);
}

TEST_F(StarTowerModeTest, AHandOffNamingNoBossGivesAnArenaBattle) {
    // No boss has the number 42. The hand-off is refused but still consumed, so it does not come
    // up again at the next battle.
    hand_off(1, 42, 3);
    core.star_tower._load_star_tower_config();
    EXPECT_FALSE(core.star_tower._star_tower_active);
    EXPECT_EQ(saved().get_string("pending_battle", "mode"), "");
}

TEST_F(StarTowerModeTest, BossDeckIsRaisedByTheDifficulty) {
    core.star_tower._st_boss_id = 7;
    core.star_tower._st_difficulty = 12;
    // The deck is built several times, and each result must have 18 cards at the right level.
    for (int draw = 0; draw < 6; ++draw) {
        core.enemy.deck = core.star_tower._override_star_tower_deck();
        ASSERT_EQ(core.enemy.deck.size(), 18);
        for (const Variant& v : core.enemy.deck) {
            Dictionary card = v.as_dict();
            // Cards without base_name carry no level to compare and are passed over; the three
            // named below must be present under their plain names.
            if (card.has("base_name")) {
                EXPECT_EQ(card.get_int("level", -1), 2) << card.get_string("name");
            }
        }
        std::vector<std::string> names = deck_names();
        for (const char* kept : {"水之环", "水之灵域", "听潮"})
            EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;
    }
    core.star_tower._st_boss_id = 6;
    // The step lies between N4 and N5: at 4 the deck still holds the "守护-" form, at 5 it is gone,
    // and plain 守护 occurs in both.
    for (auto [n, has_lowest] : {std::pair<int64_t, bool>{4, true}, {5, false}}) {
        core.star_tower._st_difficulty = n;
        core.enemy.deck = core.star_tower._override_star_tower_deck();
        std::vector<std::string> names = deck_names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "守护-") > 0, has_lowest) << n;
        EXPECT_GT(std::count(names.begin(), names.end(), "守护"), 0) << n;
    }
    // A trailing "+" is read as level 2. The extra parentheses are needed because the preprocessor
    // does not treat braces as grouping and would split the macro's arguments at the commas inside
    // them.
    EXPECT_EQ(StarTowerBattle::_parse_card_name("守护+"), (Dictionary{{"base", "守护"}, {"level", 2}}));
    EXPECT_EQ(StarTowerBattle::_find_card_scaled("守护-", 6, 1).get_string("name"), "守护");
    EXPECT_EQ(StarTowerBattle::_find_card_data_by_name("水之环", 0).get_string("name"), "水之环");
}

TEST_F(StarTowerModeTest, SetUpMakesTheBossTheEnemy) {
    write_save([](ConfigFile& cfg) {
        cfg.set_value("player", "pet_id", 2);
        cfg.set_value("pets", "pet_2_level", 12);
    });
    // The save must hold both the pet and the hand-off before load_game_data and init_battle run,
    // since the set-up is built from them.
    hand_off(2, 7, 4);  // N4: no field effects, HP +20 %, attack +1
    core.load_game_data();
    Task<> setup = core.init_battle();
    run(setup);
    EXPECT_EQ(core.enemy.pet_id, 7);
    // The boss is taken at level 12, the level saved for the player's pet, then raised by a fifth;
    // the cast drops the fraction.
    EXPECT_EQ(core.enemy.max_hp, static_cast<int64_t>(PetDatabase::get_max_hp(7, 12) * (1.0 + 0.2)));
    EXPECT_EQ(core.enemy.permanent_attack, 1);
    EXPECT_EQ(core.enemy.deck.size(), 18);
}

TEST_F(StarTowerModeTest, FirstClearOfTheFirstLayer) {
    write_save([](ConfigFile& cfg) { cfg.set_value("player", "points", 10); });
    win_tower_battle(1, 6, 0);
    EXPECT_EQ(core.result_text, "胜利！你击败了 米粒\n★ 首次通关，奖励 50 点数\n获得 70 战斗点数");
    // The first-clear reward of 50 is paid into the balance, giving 130, but the earned total
    // below counts the battle's 70 alone.
    EXPECT_EQ(saved().get_int("player", "points", 0), 10 + 70 + 50);
    EXPECT_EQ(saved().get_int("stats", "total_points_earned", 0), 70);
    EXPECT_EQ(tower("current_progress"), 1);
    EXPECT_EQ(tower("failed_layer"), -1);
    EXPECT_EQ(tower("max_n_unlocked"), 0);
    EXPECT_TRUE(saved().get_bool("star_tower", "layer_1_cleared", false));
    EXPECT_TRUE(saved().get_bool("star_tower", "layer_1_first_clear_claimed", false));
    // A 0 here is a real record, a clear at N0, and not the absence of one.
    EXPECT_EQ(tower("layer_1_max_cleared_n"), 0);
    EXPECT_TRUE(saved().get_bool("achievements", "进军", false));
    EXPECT_FALSE(saved().get_bool("achievements", "史莱姆之梦", false));
    EXPECT_EQ(core.new_game_button_text, "继 续");
    EXPECT_EQ(core.menu_button_text, "返回游戏");

    // The again button continues with the next open layer at the run's difficulty.
    write_save([](ConfigFile& cfg) { cfg.set_value("star_tower", "current_n", 3); });
    // The battle just won was at N0, so the 3 found below can only come from current_n in the
    // save. The returned string names the scene to open.
    EXPECT_EQ(core._on_new_game_pressed(), "Battle");
    ConfigFile cfg = saved();
    EXPECT_EQ(cfg.get_string("pending_battle", "mode"), "star_tower");
    EXPECT_EQ(cfg.get_int("pending_battle", "layer", 0), 2);
    EXPECT_EQ(cfg.get_int("pending_battle", "boss_id", 0), 7);
    EXPECT_EQ(cfg.get_int("pending_battle", "difficulty", 0), 3);
    EXPECT_EQ(cfg.get_int("pending_battle", "atk_bonus", 0), 1);
    EXPECT_EQ(cfg.get_string("pending_battle", "field_rule"), "none");
}

TEST_F(StarTowerModeTest, LastLayerCompletesTheRun) {
    struct Row {
        int64_t max_n_before, max_n_after;
        const char* line;
    };
    // In each row the number announced is one less than the level unlocked afterwards, and 21 is
    // where unlocking stops: the last row starts and ends there, and names N20.
    for (Row row : {Row{0, 1, "★ 恭喜通关 N0！"}, Row{10, 11, "★ 恭喜通关 N10！"}, Row{21, 21, "★ 恭喜通关 N20！"}}) {
        // Written again for each row because a completed run resets the progress to 0. Layer 2 is
        // marked as claimed, which keeps the first-clear reward out of the sums.
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("star_tower", "current_progress", 1);
            cfg.set_value("star_tower", "max_n_unlocked", row.max_n_before);
            cfg.set_value("star_tower", "layer_2_first_clear_claimed", true);
            cfg.set_value("star_tower", "layer_2_max_cleared_n", 7);
        });
        win_tower_battle(2, 7, 3);
        EXPECT_EQ(tower("current_progress"), 0);
        EXPECT_EQ(tower("max_n_unlocked"), row.max_n_after);
        // The win is at N3, below the recorded 7, so the record is kept.
        EXPECT_EQ(tower("layer_2_max_cleared_n"), 7);  // never falls
        // int((60 + 0 + 0) x 1.3) + 50; no first-clear line this time.
        EXPECT_EQ(core.result_text, std::string("胜利！你击败了 泫\n") + row.line + "\n获得 128 战斗点数");
        EXPECT_EQ(core.new_game_button_text, "再 战");
    }
    EXPECT_EQ(core._on_new_game_pressed(), "Battle");  // a fresh run from the first layer
    EXPECT_EQ(saved().get_int("pending_battle", "layer", 0), 1);
    EXPECT_EQ(tower("failed_layer"), -1);
}

TEST_F(StarTowerModeTest, SlimeBossPaysItsOwnRate) {
    fields({23});
    write_save([](ConfigFile& cfg) { cfg.set_value("star_tower", "layer_1_first_clear_claimed", true); });
    hand_off(1, 6, 5);  // M = 1.5
    core.star_tower._load_star_tower_config();
    duel(2, 6, 30, 30);
    // Set once more after duel, so that the effect is sure to be in force when the result is
    // settled.
    fields({23});
    core.battle_turn_bonus = 9.0;  // not paid against boss 6
    core.enemy.hp = 0;
    core.check_game_over();
    EXPECT_EQ(core.result_text, "胜利！你击败了 米粒\n获得 84 战斗点数");
    // The N0 win over the same boss does not grant this. The two tests differ in both difficulty
    // and field effect, so neither alone is shown to be the condition.
    EXPECT_TRUE(saved().get_bool("achievements", "史莱姆之梦", false));
}

TEST_F(StarTowerModeTest, LossEndsTheRun) {
    write_save([](ConfigFile& cfg) { cfg.set_value("star_tower", "current_progress", 1); });
    hand_off(2, 7, 4);
    core.star_tower._load_star_tower_config();
    duel(2, 7, 30, 30);
    core.player.hp = 0;
    core.check_game_over();
    EXPECT_EQ(tower("current_progress"), 0);
    // The layer that was lost is recorded, and the next run nevertheless starts from layer 1.
    EXPECT_EQ(tower("failed_layer"), 2);
    EXPECT_FALSE(saved().get_bool("achievements", "进军", false));
    EXPECT_EQ(core.new_game_button_text, "再 战");
    EXPECT_EQ(core._on_new_game_pressed(), "Battle");
    EXPECT_EQ(saved().get_int("pending_battle", "layer", 0), 1);
    EXPECT_EQ(core._on_menu_pressed(), "StarTower");
}

TEST_F(StarTowerModeTest, NextLayerBeyondTheOpenOnesWritesNothing) {
    // Layer 2 is the last one open, so there is no successor. Not even an empty section may appear
    // in the save, as a later load would look there for a battle.
    core.star_tower._configure_next_star_tower_layer(2);
    EXPECT_FALSE(saved().has_section("pending_battle"));
}

TEST_F(StarTowerModeTest, FleeingATowerBattle) {
    write_save([](ConfigFile& cfg) { cfg.set_value("star_tower", "current_progress", 1); });
    hand_off(2, 7, 0);
    core.star_tower._load_star_tower_config();
    EXPECT_EQ(core._on_run_pressed(), "StarTower");
    EXPECT_EQ(tower("current_progress"), 0);
    // Fleeing resets the progress as a loss does but records no failed layer, and it leads
    // straight back to the tower.
    EXPECT_EQ(tower("failed_layer"), -1);
}

}  // namespace
}  // namespace cp
