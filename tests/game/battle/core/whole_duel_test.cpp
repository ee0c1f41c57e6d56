// Whole duels headless, from a save to a written result, with a bot for the
// player: every duel ends, no card record is lost or duplicated, HP, mana
// and stacks stay within their rules, and the save reads back.
#include <gtest/gtest.h>

#include <map>

#include "DuelBot.h"
#include "game/battle/core/RecordingBattleView.h"

namespace cp {
namespace {

using Census = std::map<std::string, int>;

bool counted(const Variant& v) {
    if (!v.is_dict()) return false;
    Dictionary d = v.as_dict();
    return !d.get_bool("consumable", false) && !d.get_bool("is_heart_demon", false) && !d.get_bool("is_skill", false);
}

// The side's cards that last the whole battle, by name, wherever they are.
Census census(const Side& s) {
    Census names;
    for (const Array* pile : {&s.draw_pile, &s.discard_pile})
        for (const Variant& v : *pile)
            if (counted(v)) names[v.as_dict().get_string("name")] += 1;
    for (const CardHandle& c : s.hand)
        if (c.is_live() && counted(c.card_data())) names[c.card_data().get_string("name")] += 1;
    for (const Dictionary* item : {&s.weapon_data, &s.equip_data})
        if (!item->empty() && counted(*item)) names[item->get_string("name")] += 1;
    return names;
}

// Cards that may leave the battle for good, or appear in it, by rule.
bool may_leave(const std::string& name) { return name == "凤凰石" || name == "猴刀左葬" || name == "猫猫墨镜"; }
bool may_appear(const std::string& name) { return name == "再生"; }

std::string census_fault(const Census& before, const Census& after) {
    for (const auto& [name, n] : before) {
        auto it = after.find(name);
        int now = it == after.end() ? 0 : it->second;
        if (now < n && !may_leave(name)) return "lost " + name;
        if (now > n && !may_appear(name)) return "duplicated " + name;
    }
    for (const auto& [name, n] : after)
        if (!before.count(name) && !may_appear(name)) return "appeared " + name;
    return "";
}

std::string side_fault(const BattleCore& core, bool is_player) {
    const Side& s = core.side(is_player);
    std::string who = is_player ? "player " : "enemy ";
    if (s.hp < 0 || s.hp > s.max_hp) return who + "hp " + std::to_string(s.hp) + "/" + std::to_string(s.max_hp);
    if (s.mana < 0) return who + "mana " + std::to_string(s.mana);
    for (int64_t v : {s.burn_stacks, s.poison_stacks, s.parasite_stacks, s.cold_stacks, s.heavy_stacks, s.frozen_turns,
                      s.barrier, s.temp_defense, s.vulnerable, s.mana_cap})
        if (v < 0) return who + "negative status";
    return "";
}

// Three rules can make a duel go on for ever between players who cannot
// finish it: 通天塔 (53) wears every hit down to 5 %; 心事重重 (50) burns a
// card a turn until each side cycles a single card (when the enemy's card
// is a freeze, the player never acts again); and the slime boss wearing
// 分裂增殖 regrows a heal every turn. Such a duel is left by fleeing after
// the turn budget, or after 50 turns without acting; any other duel must
// end by its result.
bool stalemate_by_rule(const BattleCore& core) {
    return core._has_field_buff(53) || core._has_field_buff(50) ||
           (core.enemy.pet_id == 6 && core.enemy.equip_data.get_string("name") == "分裂增殖");
}

TEST(WholeDuel, SoakOfSeededDuels) {
    constexpr int DUELS = 2000;
    QuietLog quiet;
    int wins = 0, losses = 0, draws = 0, tower = 0, stalemates = 0;
    for (uint64_t seed = 1; seed <= DUELS; ++seed) {
        HeadlessDuel<SilentBattleView> duel(seed);
        BattleCore& core = duel.core;
        Census player_cards, enemy_cards;
        bool watch_cards = true;
        std::string fault;
        bool ended = duel.play(300, [&] {
            if (duel.player_turns == 0) {
                player_cards = census(core.player);
                enemy_cards = census(core.enemy);
                // Field effects 27 and 50 make and destroy cards by rule.
                watch_cards = !core._has_field_buff(27) && !core._has_field_buff(50);
            }
            for (bool is_player : {true, false})
                if (fault.empty()) fault = side_fault(core, is_player);
            if (fault.empty() && core._count_non_skill_cards(false) > core._get_max_hand_size(false))
                fault = "enemy hand over its limit";
        });
        ASSERT_EQ(fault, "") << "seed " << seed;
        if (!ended) {
            ASSERT_FALSE(duel.stuck) << "seed " << seed << " stopped with nothing to wait for";
            ASSERT_TRUE(stalemate_by_rule(core))
                << "seed " << seed << " still running after " << duel.player_turns << " turns";
            ASSERT_EQ(duel.fled_to, core.star_tower._star_tower_active ? "StarTower" : "MainMenu");
            ConfigFile fled = duel.store->load();
            ASSERT_EQ(fled.get_int("stats", "total_battles", 0), 0) << "seed " << seed;
            ASSERT_EQ(fled.get_int("stats", "current_win_streak", -1), 0) << "seed " << seed;
            stalemates += 1;
            continue;
        }
        if (watch_cards) {
            ASSERT_EQ(census_fault(player_cards, census(core.player)), "") << "seed " << seed << " (player)";
            ASSERT_EQ(census_fault(enemy_cards, census(core.enemy)), "") << "seed " << seed << " (enemy)";
        }
        for (bool is_player : {true, false}) ASSERT_EQ(side_fault(core, is_player), "") << "seed " << seed;

        ConfigFile written = duel.store->load();
        ConfigFile back;
        ASSERT_EQ(back.parse(written.encode_to_text()), OK) << "seed " << seed;
        ASSERT_EQ(back.get_int("stats", "total_battles", 0), 1) << "seed " << seed;
        ASSERT_EQ(back.get_string("pending_battle", "mode"), "") << "seed " << seed;
        ASSERT_FALSE(core.result_text.empty());
        bool draw = core.player.hp <= 0 && core.enemy.hp <= 0;
        (draw ? draws : core._last_battle_win ? wins : losses) += 1;
        tower += core.star_tower._star_tower_active ? 1 : 0;
    }
    // The bot is no match for the machine, but both sides win now and then.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(tower, DUELS / 8);
    RecordProperty("wins", wins);
    RecordProperty("losses", losses);
    RecordProperty("draws", draws);
    RecordProperty("stalemates", stalemates);
    EXPECT_LT(stalemates, DUELS / 10);  // a loose bound: most duels end by their result
}

// Seed 4708 draws 心事重重 and an enemy left cycling 千里冰封+: it freezes the
// player again every turn, so the player never acts again and the duel
// cannot end. The bot flees once it has waited 50 turns.
TEST(WholeDuel, APlayerFrozenForGoodFleesInsteadOfWaitingForEver) {
    QuietLog quiet;
    HeadlessDuel<SilentBattleView> duel(4708);
    EXPECT_FALSE(duel.play(300));
    EXPECT_FALSE(duel.stuck);
    EXPECT_TRUE(duel.core._has_field_buff(50));
    EXPECT_EQ(duel.fled_to, duel.core.star_tower._star_tower_active ? "StarTower" : "MainMenu");
    EXPECT_GT(duel.core.turn_count - duel.last_acting_turn, HeadlessDuel<SilentBattleView>::MAX_TURNS_WITHOUT_ACTING);
    EXPECT_LT(duel.player_turns, 300);
}

// The same seed plays the same duel: a failing seed can be replayed.
TEST(WholeDuel, ASeedReplaysTheSameDuel) {
    HeadlessDuel<RecordingBattleView> first(424242), second(424242);
    ASSERT_TRUE(first.play(300));
    ASSERT_TRUE(second.play(300));
    EXPECT_EQ(first.view.log_lines, second.view.log_lines);
    EXPECT_EQ(first.core.result_text, second.core.result_text);
}

// With the recording view taking its time on the game clock the duel runs
// through the same rules, only spread over frames.
TEST(WholeDuel, RunsInVirtualTime) {
    HeadlessDuel<RecordingBattleView> duel(77);
    duel.view.virtual_time = true;
    Task<> opening = duel.core.open_battle();
    duel.tree.run_until_idle(600.0);
    ASSERT_TRUE(opening.done());
    for (int turn = 0; turn < 300 && !duel.core.battle_over; ++turn) {
        ASSERT_TRUE(duel.core.is_player_turn) << turn;
        for (int i = 0; i < 6 && duel.core.turn_active && !duel.core.battle_over; ++i) {
            duel.bot.try_one_card();
            duel.tree.run_until_idle(600.0);
        }
        if (duel.core.battle_over) break;
        duel.core._on_end_turn_pressed();
        duel.tree.run_until_idle(600.0);
        for (int guard = 0; guard < 64 && duel.core.is_overflowing; ++guard) {
            duel.bot.discard_one();
            duel.tree.run_until_idle(600.0);
        }
    }
    EXPECT_TRUE(duel.core.battle_over);
    EXPECT_FALSE(duel.view.game_over_text.empty());
}

}  // namespace
}  // namespace cp
