// The end of a battle: the result, every key it writes to the save from a
// fixed save state, the result texts and buttons, the achievements set
// straight and through the unlock service, and the flee.
#include <limits>

#include "BattleFixture.h"
#include "engine/core/Saturating.h"
#include "game/battle/core/BattleRewards.h"

namespace cp {
namespace {

// Each test begins with a duel and a save full of non-zero numbers, so a result shows as the old
// value plus a known change. The battle is ended by setting hit points and calling
// check_game_over, by calling end_battle directly, or by fleeing. The outcome is then read from
// the store and from the calls and unlocks the services recorded. The core remembers that a battle
// is over, so a test ending a second one on the same duel must reset battle_over first.
class BattleEndTest : public BattleFixture {
protected:
    void SetUp() override {
        duel(1, 5, 60, 40);
        core.player.hp = 30;
        core.player_pet_level = 25;
        core.player.souls_max = 9;
        core.turn_count = 5;
        write_save([](ConfigFile& cfg) {
            cfg.set_value("player", "points", 100);
            cfg.set_value("player", "exp_boost", 0.02);
            cfg.set_value("stats", "total_battles", 4);
            cfg.set_value("stats", "wins", 9);
            // Already five entries, so one more result has to push out the oldest.
            cfg.set_value("stats", "recent_results", Array{true, false, true, true, false});
            // Both streaks are non-zero, a state play would not produce, so that a win, a loss and
            // a draw each have something to reset or keep.
            cfg.set_value("stats", "current_win_streak", 2);
            cfg.set_value("stats", "current_lose_streak", 3);
            cfg.set_value("stats", "max_win_streak", 2);
            cfg.set_value("stats", "total_damage", 50);
            cfg.set_value("stats", "total_heal", 5);
            cfg.set_value("stats", "max_single_damage", 10);
            cfg.set_value("stats", "max_single_damage_pet", 4);
            cfg.set_value("stats", "most_used_pet", 3);
            cfg.set_value("stats", "most_used_pet_count", 5);
            cfg.set_value("stats", "total_kills", 9);
            cfg.set_value("stats", "enemy_defeats_5", 3);
            cfg.set_value("stats", "most_defeated_enemy", 4);
            cfg.set_value("stats", "most_defeated_enemy_count", 3);
            cfg.set_value("stats", "total_points_earned", 1000);
            cfg.set_value("pets", "pet_1_battles", 5);
            cfg.set_value("pets", "pet_1_kills", 2);
            cfg.set_value("pets", "pet_1_exp", 40);
            cfg.set_value("pets", "pet_1_wins", 10);
            cfg.set_value("pets", "collection_0", Array{Dictionary{{"name", "爪击"}}, Dictionary{{"name", "守护"}}});
            // 爪击 also stands in the collection, and the 5 is no card. Together with the string in
            // deck_6, this shows that the card counts skip damaged entries.
            cfg.set_value("pets", "deck_1", Array{Dictionary{{"name", "爪击"}}, Dictionary{{"name", "舔伤"}}, 5});
            cfg.set_value("pets", "deck_6", "damaged");
        });
        core.battle_total_damage = 20;
        core.battle_total_heal = 7;
        core.battle_single_damage = 12;
        // The fraction is cut off when points are paid, so 3.6 adds 3.
        core.battle_turn_bonus = 3.6;
        core.player.glasses_bonus = 2;
    }

    ConfigFile saved() { return store->load(); }
    // The default of -1 tells a key that was never written from one written as 0.
    int64_t stat(const char* key, int64_t def = -1) { return saved().get_int("stats", key, def); }
    int64_t pet(const char* key, int64_t def = -1) { return saved().get_int("pets", key, def); }
    // A straight achievement sets two flags, the achievement and its mark as new; both must be
    // there.
    bool straight(const char* name) {
        ConfigFile cfg = saved();
        return cfg.get_bool("achievements", name, false) && cfg.get_bool("achievement_new", name, false);
    }
};

TEST_F(BattleEndTest, ArenaWinWritesEveryKey) {
    fields({24, 23, 30});
    core.enemy.hp = 0;
    EXPECT_TRUE(core.check_game_over());

    EXPECT_EQ(stat("total_battles"), 5);
    EXPECT_EQ(stat("wins"), 10);
    // The oldest entry, true, drops off the front and the win is appended at the back.
    EXPECT_EQ(saved().get_value("stats", "recent_results"), Variant(Array{false, true, true, false, true}));
    EXPECT_EQ(stat("current_win_streak"), 3);
    EXPECT_EQ(stat("current_lose_streak"), 0);
    EXPECT_EQ(stat("max_win_streak"), 3);
    EXPECT_EQ(stat("total_damage"), 70);
    EXPECT_EQ(stat("total_heal"), 12);
    EXPECT_EQ(stat("max_single_damage"), 12);
    // The record passes from pet 4 to pet 1 because this battle's 12 beats the saved 10.
    EXPECT_EQ(stat("max_single_damage_pet"), 1);
    EXPECT_EQ(pet("pet_1_battles"), 6);
    EXPECT_EQ(stat("most_used_pet"), 1);
    // Pet 1 now has 6 battles, more than the 5 of pet 3, and takes its place.
    EXPECT_EQ(stat("most_used_pet_count"), 6);
    EXPECT_EQ(stat("total_kills"), 10);
    EXPECT_EQ(pet("pet_1_kills"), 3);
    EXPECT_EQ(stat("enemy_defeats_5"), 4);
    // Enemy 5 goes from 3 defeats to 4 and so overtakes enemy 4, which stands at 3.
    EXPECT_EQ(stat("most_defeated_enemy"), 5);
    EXPECT_EQ(stat("most_defeated_enemy_count"), 4);
    // Three different names across the collection and the deck: 爪击, 守护 and 舔伤.
    EXPECT_EQ(stat("owned_cards"), 3);
    EXPECT_EQ(stat("owned_card_types"), 3);
    // int(25 x 1.02) = 25, then int(25 x 1.05) for field effect 24.
    EXPECT_EQ(pet("pet_1_exp"), 40 + 26);
    EXPECT_EQ(pet("pet_1_level"), 25);
    // Pet 1: 11 wins, souls min(1 + 1, 7 + 2).
    EXPECT_EQ(pet("pet_1_wins"), 11);
    EXPECT_EQ(pet("pet_1_souls"), 2);
    // The saved souls went up, but the running duel keeps its own maximum.
    EXPECT_EQ(core.player.souls_max, 9);
    // 40 + int(3.6) + 2 glasses = 45, x 1.05 for field effect 23.
    EXPECT_EQ(saved().get_int("player", "points", 0), 100 + 47);
    // The total grows by the boosted payout: 45 x 1.05 = 47.25, cut to 47.
    EXPECT_EQ(stat("total_points_earned"), 1047);
    EXPECT_EQ(saved().get_int("bag", "逢留果", 0), 1);
    EXPECT_TRUE(straight("首战告捷"));
    EXPECT_TRUE(straight("万象流转"));
    EXPECT_TRUE(straight("永恒的解脱"));
    // No meta entry, and no unlock in the services below: these achievements are written into the
    // save without passing through the unlock service.
    EXPECT_FALSE(saved().has_section_key("achievement_meta", "首战告捷"));

    EXPECT_EQ(core.result_text, "胜利！你击败了 羽毛\n获得 47 战斗点数");
    EXPECT_EQ(view.game_over_text, core.result_text);
    EXPECT_EQ(core.new_game_button_text, "新游戏");
    EXPECT_TRUE(core._last_battle_win);
    // The vectors are compared whole, so the order of the calls counts as well as their content.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"report_win_streak:win", "complete_task:win_battle",
                                                        "check_win_target:5", "check_win_with_pet:1"}));
    EXPECT_TRUE(services.unlocks.empty());
}

TEST_F(BattleEndTest, PointsJoinWhatTheSaveHoldsAtTheEnd) {
    core.player_money = 100;                                                      // loaded at set-up
    write_save([](ConfigFile& cfg) { cfg.set_value("player", "points", 500); });  // another writer meanwhile
    // No field effects here, so the payout is the plain 40 + 3 + 2 = 45.
    core.end_battle(true);
    EXPECT_EQ(saved().get_int("player", "points", 0), 500 + 45);
    // The core takes over the new balance from the save; adding to its own 100 would have given
    // 145 and lost the other writer's points.
    EXPECT_EQ(core.player_money, 545);
}

// The reward is added to the saved balance as it is, however large: no cap
// on what the save holds, and at the int64 limit the sums stop there.
TEST_F(BattleEndTest, WinsAddToSavedNumbersOfAnySize) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    struct Case {
        Variant stored;
        int64_t after_one, after_two;
    };
    // A win pays 45. From MAX - 50 the first gives MAX - 5 and the second would pass the limit, so
    // it stops at MAX. The float 1e300 is far beyond int64 and counts as MAX from the start.
    const Case cases[] = {
        {int64_t(1'000'000'000'000'000), 1'000'000'000'000'045, 1'000'000'000'000'090},
        {MAX - 50, MAX - 5, MAX},
        {MAX, MAX, MAX},
        {1e300, MAX, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ConfigFile::encode_value(c.stored));
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", 1);
            cfg.set_value("player", "points", c.stored);
            cfg.set_value("stats", "total_points_earned", c.stored);
            for (const char* key : {"total_battles", "wins", "current_win_streak", "total_damage", "total_kills"})
                cfg.set_value("stats", key, c.stored);
            cfg.set_value("pets", "pet_1_exp", c.stored);
            cfg.set_value("pets", "pet_1_wins", c.stored);
        });
        // Has to follow the write, so that the core starts from the stored numbers of this case.
        core.load_game_data();
        for (int64_t expected : {c.after_one, c.after_two}) {
            // Without this the second round would be ignored, since a battle that is over cannot
            // end again.
            core.battle_over = false;
            core.enemy.hp = 0;
            EXPECT_TRUE(core.check_game_over());
            // Compared as a Variant holding an integer, because the save may have held a float
            // before.
            EXPECT_EQ(saved().get_value("player", "points"), Variant(expected));
            EXPECT_EQ(saved().get_value("stats", "total_points_earned"), Variant(expected));
            EXPECT_EQ(core.player_money, expected);
        }
        ConfigFile after = saved();
        // The expected sums start from the stored value as an integer, which for 1e300 is already
        // the limit.
        int64_t big = c.stored.as_int();
        EXPECT_EQ(after.get_int("stats", "total_battles", 0), sat_add(big, 2));
        EXPECT_EQ(after.get_int("stats", "current_win_streak", 0), sat_add(big, 2));
        // The battle's damage of 20 is not reset between the two rounds, so it is added twice.
        EXPECT_EQ(after.get_int("stats", "total_damage", 0), sat_add(big, 40));
        // 25 x 1.02 = 25.5 is cut to 25 per win, which makes 50 for two.
        EXPECT_EQ(after.get_int("pets", "pet_1_exp", 0), sat_add(big, 50));
        EXPECT_EQ(after.get_int("pets", "pet_1_wins", 0), sat_add(big, 2));
    }
}

// The last five results, whatever the save held there: not a list, a short
// one, or a hand-made list far longer than five (cut in one step, so that
// a long list cannot hold up the end of the duel).
TEST_F(BattleEndTest, RecentResultsKeepTheLastFiveOfWhatTheSaveHeld) {
    Array long_list;
    // Numbers instead of results, so that the expected tail shows exactly which entries were kept.
    for (int64_t i = 0; i < 200'000; ++i) long_list.push_back(i);
    struct Case {
        Variant stored;
        Array after;
    };
    // A value that is no list is dropped, leaving just the new result. From the long list the last
    // four stay, 199996 to 199999, and the win is the fifth.
    const Case cases[] = {
        {Variant("damaged"), Array{true}},
        {Variant(Array{false, false}), Array{false, false, true}},
        {Variant(long_list), Array{int64_t(199'996), int64_t(199'997), int64_t(199'998), int64_t(199'999), true}},
    };
    for (const Case& c : cases) {
        write_save([&](ConfigFile& cfg) { cfg.set_value("stats", "recent_results", c.stored); });
        core.battle_over = false;
        core.end_battle(true);
        EXPECT_EQ(saved().get_value("stats", "recent_results"), Variant(c.after));
    }
}

TEST_F(BattleEndTest, ASecondEndChangesNothing) {
    core.end_battle(true);
    ConfigFile first = saved();
    // Other outcomes than the first are passed on purpose: a repeated end that still recorded
    // something would change the streaks or the text.
    core.end_battle(false);
    core.end_battle(false, true);
    EXPECT_EQ(saved().encode_to_text(), first.encode_to_text());
    EXPECT_EQ(core.result_text, "胜利！你击败了 羽毛\n获得 45 战斗点数");
}

TEST_F(BattleEndTest, LossAtOneEnemyHp) {
    // A second duel replaces the one from SetUp, but the save stays: the battle count below goes
    // from 4 to 5.
    duel(0, 2, 40, 30);
    core.player.hp = 0;
    core.enemy.hp = 1;
    core.player.death_cause = "burn";
    core.turn_count = 100;
    core.check_game_over();
    // Looks at the first unlock, so this one has to be reported before the others of the same
    // battle.
    EXPECT_EQ(services.unlocks.front().name, "棋差一招");
    EXPECT_EQ(services.unlocks.front().player_pet, 0);
    EXPECT_EQ(services.unlocks.front().enemy_pet, 2);
    EXPECT_TRUE(services.has_unlock("热死了"));
    EXPECT_TRUE(services.has_unlock("你们不要再打了"));
    EXPECT_FALSE(services.has_unlock("惨败"));
    EXPECT_EQ(stat("total_battles"), 5);
    EXPECT_EQ(stat("wins"), 9);
    EXPECT_EQ(stat("current_win_streak"), 0);
    EXPECT_EQ(stat("current_lose_streak"), 4);
    EXPECT_EQ(saved().get_value("stats", "recent_results"), Variant(Array{false, true, true, false, false}));
    EXPECT_EQ(pet("pet_0_exp"), 25);
    // A loss pays 5, and the turn bonus of 3.6 adds 3.
    EXPECT_EQ(saved().get_int("player", "points", 0), 100 + 5 + 3);
    EXPECT_EQ(core.result_text, "败北…你的卡宠 乌黔 倒下了\n获得 8 战斗点数");
    EXPECT_FALSE(core._last_battle_win);
    EXPECT_EQ(services.calls, std::vector<std::string>{"report_win_streak:loss"});
}

TEST_F(BattleEndTest, DrawWhenBothFall) {
    core.player.hp = 0;
    core.enemy.hp = 0;
    core.check_game_over();
    EXPECT_EQ(stat("total_battles"), 5);
    EXPECT_EQ(stat("wins"), 9);
    EXPECT_EQ(stat("current_win_streak"), 0);
    // A draw ends the win streak but is no loss: the losing streak stays at 3 and the wins at 9.
    EXPECT_EQ(stat("current_lose_streak"), 3);
    EXPECT_EQ(saved().get_int("player", "points", 0), 100 + 20 + 3 + 2);
    EXPECT_TRUE(straight("同归于尽"));
    EXPECT_EQ(core.result_text, "同归于尽！双方都倒下了\n获得 25 战斗点数");
    EXPECT_EQ(services.calls, std::vector<std::string>{"report_win_streak:draw"});
}

TEST_F(BattleEndTest, WinAchievementsThroughTheService) {
    struct Row {
        int64_t hp, turn, self_loss;
        const char* name;
    };
    // Against a plain win at 30 hp on turn 5 without self-inflicted loss, each row changes one
    // value. A wrong unlock can thus be traced to one condition.
    for (Row row : {Row{60, 5, 0, "显圣！"}, Row{1, 5, 0, "极限反杀"}, Row{30, 1, 0, "规则是死的，你也是"},
                    Row{30, 5, 30, "自虐狂"}}) {
        // A new duel for each row, because the previous one has ended; its unlocks are cleared so
        // that they are not counted here.
        duel(2, 3, 60, 30);
        services.unlocks.clear();
        core.player.hp = row.hp;
        core.turn_count = row.turn;
        core.ach_self_hp_loss = row.self_loss;
        core.enemy.hp = 0;
        core.check_game_over();
        // Exactly one, so the conditions must not overlap. Fatal, because the next line reads the
        // first element.
        ASSERT_EQ(services.unlocks.size(), 1u) << row.name;
        EXPECT_EQ(services.unlocks[0].name, row.name);
    }
    duel(2, 3, 60, 30);
    services.unlocks.clear();
    core.player.hp = 0;  // untouched enemy
    core.check_game_over();
    ASSERT_EQ(services.unlocks.size(), 1u);
    EXPECT_EQ(services.unlocks[0].name, "惨败");
    // No player pet is passed for this one, shown as -1, while the enemy's is given.
    EXPECT_EQ(services.unlocks[0].player_pet, -1);
    EXPECT_EQ(services.unlocks[0].enemy_pet, 3);
}

TEST_F(BattleEndTest, StreakAchievementsReadTheSavedStreaks) {
    // The win is added before the achievement is judged: 9 saved wins become 10, which also
    // replaces the old maximum of 2.
    write_save([](ConfigFile& cfg) { cfg.set_value("stats", "current_win_streak", 9); });
    core.end_battle(true);
    EXPECT_TRUE(services.has_unlock("势如破竹"));
    EXPECT_EQ(stat("max_win_streak"), 10);
}

TEST_F(BattleEndTest, FleeOnTheFirstTurn) {
    duel(2, 3, 100, 30);
    core.player.hp = 2;
    EXPECT_EQ(core._on_run_pressed(), "MainMenu");
    EXPECT_TRUE(services.has_unlock("告辞"));
    EXPECT_TRUE(services.has_unlock("溜了溜了"));
    EXPECT_TRUE(core.battle_over);
    // Fleeing breaks the win streak, yet the battle is not counted: the total stays at 4 and no
    // result is reported.
    EXPECT_EQ(stat("current_win_streak"), 0);
    EXPECT_EQ(stat("total_battles"), 4);
    EXPECT_TRUE(services.calls.empty());
    // The battle is already over, so a second press names no scene to change to.
    EXPECT_EQ(core._on_run_pressed(), "");
}

// Fleeing while the enemy's turn runs: the turn goes on to a kill, which
// records nothing for the fled battle.
TEST_F(BattleEndTest, FleeingStopsAResultOfTheRunningEnemyTurn) {
    duel(2, 3, 5, 30);
    // Needed to stop in the middle of the turn: its waits then last until the test moves the
    // clock.
    view.virtual_time = true;
    give(false, card("旋风击"));
    core.enemy.mana = core.enemy.mana_cap = 10;
    Task<> turn = core.enemy_turn();
    tree.advance(0.1);
    // If the turn were already finished, the flee would come after the kill and the test would
    // prove nothing.
    ASSERT_FALSE(turn.done());
    core._on_run_pressed();
    tree.run_until_idle(60.0);
    // The turn must really have run out; otherwise the checks below could pass merely because the
    // kill had not happened yet.
    ASSERT_TRUE(turn.done());
    EXPECT_EQ(stat("total_battles"), 4);
    EXPECT_TRUE(view.game_over_text.empty());
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(BattleEndTest, ExperienceCurve) {
    struct Row {
        int64_t level, need;
    };
    // Neighbouring levels pin the curve on both sides of 20, 50 and 80. It is not strictly rising:
    // 49 and 50 both need 10000. From 50 to 79 it gains 14500 over 29 levels, 500 each on average.
    for (Row row : {Row{1, 100}, Row{2, 150}, Row{19, 3900}, Row{20, 4200}, Row{49, 10000}, Row{50, 10000},
                    Row{79, 24500}, Row{80, 25000}, Row{99, 53500}})
        EXPECT_EQ(BattleRewards::_battle_exp_req(row.level), row.need) << row.level;
}

}  // namespace
}  // namespace cp
