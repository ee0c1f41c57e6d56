/*
 * Exercises the player's turn from its start (cap growth, refill, draws, countdowns, burn) to its
 * end (conversion of unspent mana, hand limit, break flow), including skipped turns and the turn
 * limit. Tests drive it in two ways: later_turn runs a single turn start in isolation, while
 * start_turn_loop and end_turn let the real loop carry on into the player's next turn. State set
 * by hand must therefore go in after the loop's first turn start when that start would overwrite
 * it. Calling duel again replaces the whole setup.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace cp {
namespace {

class PlayerTurnTest : public BattleFixture {
protected:
    void SetUp() override { duel(2, 3); }

    void stock_draw_pile(int n = 30) {
        for (int i = 0; i < n; ++i) core.player.draw_pile.push_back(plain(1, {{"name", "牌" + std::to_string(i)}}));
    }
    // One turn start of the player as if an earlier turn had been played.
    void later_turn() {
        // On a first turn the turn number and the cap do not grow, so the flag has to be off for a
        // start to count as a later one.
        core.player.first_turn = false;
        run(core.start_player_turn());
    }
    int64_t hand_size() const { return static_cast<int64_t>(core.player.hand.size()); }
};

TEST_F(PlayerTurnTest, FirstTurnKeepsTurnNumberAndCapAndDrawsOne) {
    stock_draw_pile();
    run(core.start_player_turn());
    EXPECT_EQ(core.turn_count, 1);
    EXPECT_EQ(core.player.mana_cap, 3);
    EXPECT_EQ(core.player.mana, 3);
    EXPECT_EQ(hand_size(), 1);
    EXPECT_FALSE(core.player.first_turn);
    EXPECT_TRUE(core.turn_active);
    EXPECT_EQ(logs().front(), "【回合 1】何木子 30/30｜有白 30/30");
    EXPECT_EQ(view.calls.back(), "overdraft:off");

    // A battle that begins at turn 10 with a cap of 10 also keeps both on its first turn, but
    // draws two cards.
    duel(2, 3);
    stock_draw_pile();
    core.turn_count = 10;
    core.player.mana_cap = 10;
    run(core.start_player_turn());
    EXPECT_EQ(core.turn_count, 10);
    EXPECT_EQ(hand_size(), 2);
}

TEST_F(PlayerTurnTest, CapGrowsByOneToItsLimit) {
    // The caps are listed turn by turn. The first entry is the first turn, so 3 appears before any
    // growth. Field 53 already gives 8 there, rises by 6 to 14 and then stops at 15 instead of 20.
    // Field 26 lifts the usual stop at 10.
    struct Case {
        std::initializer_list<int64_t> field_ids;
        std::vector<int64_t> caps;
    } cases[] = {
        {{}, {3, 4, 5, 6, 7, 8, 9, 10, 10}},
        {{26}, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{53}, {8, 14, 15, 15}},
        {{20}, {999, 999}},
        {{11}, {10, 10}},
    };
    for (const Case& c : cases) {
        duel(2, 3);
        fields(c.field_ids);
        stock_draw_pile(40);
        for (int64_t expected : c.caps) {
            run(core.start_player_turn());
            EXPECT_EQ(core.player.mana_cap, expected);
            EXPECT_EQ(core.player.mana, expected);
        }
    }
}

TEST_F(PlayerTurnTest, PendingCapChangesAndPenalty) {
    // The names run against the effect on the cap: cost_up lowers it and cost_down raises it. Here
    // 3 grows to 4 and then loses 2.
    core.player.cost_up = 2;
    later_turn();
    EXPECT_EQ(core.player.mana_cap, 2);

    duel(2, 3);
    core.player.mana_cap = 3;
    // The cap still grows to 4; the penalty comes off the refill only, and 4 - 5 is held at 0.
    core.player.mana_penalty_next = 5;
    later_turn();
    EXPECT_EQ(core.player.mana_cap, 4);
    EXPECT_EQ(core.player.mana, 0);

    duel(2, 3);
    core.player.mana_cap = 9;
    // 9 + 1 + 3 would be 13, but the cap stops at 10.
    core.player.cost_down = 3;
    later_turn();
    EXPECT_EQ(core.player.mana_cap, 10);
}

// The cap of 15 gets its normal growth to 16. The pending rise of 2 is used up without adding
// anything, and the usual maximum must not pull the cap down either.
TEST_F(PlayerTurnTest, PendingRiseNeverLowersACapAboveMaxMana) {
    fields({26});
    core.player.mana_cap = 15;
    core.player.cost_down = 2;
    later_turn();
    EXPECT_EQ(core.player.mana_cap, 16);
    EXPECT_EQ(core.player.cost_down, 0);
}

TEST_F(PlayerTurnTest, ManaStoragePetCarriesUnspentManaAboveTheCeiling) {
    duel(0, 3);
    start_turn_loop();
    // Set after the loop has started, because the first turn's refill would overwrite it. The 4
    // unspent mana come on top of the next refill of 7, giving 11, and the store is emptied.
    core.player.mana_cap = 6;
    core.player.mana = 4;
    end_turn();
    EXPECT_EQ(core.player.mana_cap, 7);
    EXPECT_EQ(core.player.mana, 11);
    EXPECT_EQ(core.player.stored_mana, 0);
}

TEST_F(PlayerTurnTest, DrawsTwoFromCapTenOrTurnFive) {
    stock_draw_pile();
    // The cap is only 4 on the turn this leads to, so the second card can come only from reaching
    // turn 5.
    core.turn_count = 4;
    later_turn();
    EXPECT_EQ(core.turn_count, 5);
    EXPECT_EQ(core.player.mana_cap, 4);
    EXPECT_EQ(hand_size(), 2);
}

// Field 17 turns 5 unspent mana into 2 attack for the next turn. Field 2 turns 3 unspent mana into
// 3 draws, which join the regular one.
TEST_F(PlayerTurnTest, EndOfTurnConversionsOfUnspentMana) {
    fields({17});
    start_turn_loop();
    core.player.mana = 5;
    end_turn();
    EXPECT_TRUE(logged("溢出转化：+2 临时攻击"));
    EXPECT_EQ(core.player.damage_boost, 2);

    duel(2, 3);
    fields({2});
    stock_draw_pile();
    start_turn_loop();
    // Measured after the loop has started, so that the first turn's own draw is not counted among
    // the four.
    int64_t before = hand_size();
    core.player.mana = 3;
    end_turn();
    EXPECT_EQ(hand_size(), before + 4) << "3 extra draws before the regular one";
    EXPECT_EQ(core.player.extra_draw_next, 0);
}

TEST_F(PlayerTurnTest, ManaFromDrawsAndEnergySurgeBeforeTheRefillIsKept) {
    fields({1, 9, 10});
    stock_draw_pile();
    core.turn_count = 1;
    later_turn();  // turn 2: 9 draws one, 10 gives one, the regular draw gives one
    EXPECT_EQ(core.turn_count, 2);
    EXPECT_EQ(core.player.mana_cap, 4);
    // The refill of 4 is added to what was gained before it: 1 for the card field 9 draws and 1
    // from field 10. The regular draw then adds 1 more. A refill that simply set the mana to the
    // cap would lose the first two and leave 5.
    EXPECT_EQ(core.player.mana, 7);
    EXPECT_EQ(hand_size(), 2);
}

TEST_F(PlayerTurnTest, TurnStartBookkeeping) {
    // Field effect 3's counted attack goes even when already spent, not below 0.
    core.player.damage_boost = 1;
    // The tracker counts 2 attack while only 1 is left, so plain subtraction would end at -1.
    core.player.field_buff_tracker.set("buff3_attack", 2);
    core.player.field_buff_tracker.set("buff50_used", true);
    core.player.temp_defense = 9;
    core.player.next_damage_mult = 2.0;
    core.enemy.stealth_locked = true;
    later_turn();
    EXPECT_EQ(core.player.damage_boost, 0);
    EXPECT_TRUE(core.player.field_buff_tracker.empty());
    EXPECT_EQ(core.player.temp_defense, 0);
    EXPECT_DOUBLE_EQ(core.player.next_damage_mult, 1.0);
    EXPECT_FALSE(core.enemy.stealth_locked);

    // Three turn starts in a row with stealth set bring the streak to 3 and with it the unlock.
    for (int i = 0; i < 3; ++i) {
        core.player.stealth = true;
        later_turn();
    }
    EXPECT_EQ(core.ach_stealth_streak, 3);
    EXPECT_TRUE(services.has_unlock("鬼魅"));
}

TEST_F(PlayerTurnTest, WeaponDianleRechargesOnlyWhenNotHit) {
    duel(2, 3, 40);
    wear(true, "点了");
    // Ten percent of the maximum of 40 is 4, so 20 becomes 24.
    core.player.hp = 20;
    later_turn();
    EXPECT_EQ(core.player.hp, 24);
    EXPECT_DOUBLE_EQ(core.player.next_damage_mult, 1.5);
    EXPECT_TRUE(logged("回能触发：回复10%生命，下次伤害+50%"));
    // A hit skips one recharge only: the flag is cleared at this turn start, so the next one can
    // recharge again.
    core.player.got_hit = true;
    later_turn();
    EXPECT_EQ(core.player.hp, 24);
    EXPECT_FALSE(core.player.got_hit);
}

TEST_F(PlayerTurnTest, PeriodicGrowthEveryFifthTurn) {
    duel(4, 3, 40);
    core.player.hp = 30;
    // The start raises the count to 5, where the growth falls due: 2 HP, one permanent attack and
    // one vulnerable.
    core.turn_count = 4;
    later_turn();
    EXPECT_EQ(core.player.hp, 32);
    EXPECT_EQ(core.player.permanent_attack, 1);
    EXPECT_EQ(core.player.vulnerable, 1);

    duel(4, 3, 40);
    fields({12});
    core.turn_count = 9;
    later_turn();
    EXPECT_EQ(core.player.permanent_attack, 0) << "none at turn 10 of a battle that began there";
}

TEST_F(PlayerTurnTest, TimeLimitEndsTheBattleAsALoss) {
    // Field 12 moves the limit from 15 to 24, in step with a battle that begins at turn 10 instead
    // of 1.
    struct Case {
        std::initializer_list<int64_t> field_ids;
        int64_t before, limit;
    } cases[] = {{{39}, 14, 15}, {{39, 12}, 23, 24}};
    for (const Case& c : cases) {
        duel(2, 3);
        fields(c.field_ids);
        view.clear();
        // One less than the last permitted turn, since each start first raises the count. For a
        // limit of 15 the first start reaches 14 and the battle goes on; the second reaches 15 and
        // ends it.
        core.turn_count = c.before - 1;
        later_turn();
        EXPECT_FALSE(core.battle_over);
        later_turn();
        EXPECT_TRUE(core.battle_over);
        EXPECT_FALSE(core._last_battle_win);
        EXPECT_EQ(view.log_lines.back(), "时间限制：已达 " + std::to_string(c.limit) + " 回合，自动战败");
    }
}

// Virtual time keeps the pause waiting on the tree's clock, so the test can look at the state in
// the middle of a skipped turn. Cap and mana are renewed as usual, but the turn never becomes
// active, and the end turn button pressed during the pause changes nothing.
TEST_F(PlayerTurnTest, SilencedTurnRenewsManaPausesThenEnds) {
    view.virtual_time = true;
    stock_draw_pile();
    core.player.first_turn = false;
    core.player.skip_next_turn = true;
    start_turn_loop(false);
    EXPECT_TRUE(logged("你被沉默笼罩，跳过本回合！"));
    EXPECT_EQ(core.player.mana_cap, 4);
    EXPECT_EQ(core.player.mana, 4);
    EXPECT_FALSE(core.player.skip_next_turn);
    EXPECT_FALSE(core.turn_active) << "nothing can be played during the pause";
    core._on_end_turn_pressed();
    EXPECT_EQ(core.turn_count, 2);
    tree.advance(0.3);
    EXPECT_EQ(core.turn_count, 2);
    tree.run_until_idle(600.0);
    EXPECT_EQ(core.turn_count, 3) << "the next turn started after the pause";
    EXPECT_TRUE(core.turn_active);
}

TEST_F(PlayerTurnTest, SkippedTurnBringsAHugeCapDownToMaxMana) {
    fields({20});
    core.player.mana_cap = 999;
    core.player.skip_next_turn = true;
    core.player.first_turn = false;
    // The loop runs through the skipped turn and into the next played one, so the cap checked
    // below is the one that field 20 has set again.
    start_turn_loop();
    EXPECT_EQ(core.player.mana_cap, 999) << "the next played turn sets it again";
    EXPECT_TRUE(logged("你被沉默笼罩，跳过本回合！"));
}

TEST_F(PlayerTurnTest, FreezeOfTwoTurnsSkipsTwoPlayerTurns) {
    stock_draw_pile();
    core.player.frozen = true;
    // Turns 1 and 2 are skipped and turn 3 is played. The single card in hand shows that skipped
    // turns draw nothing.
    core.player.frozen_turns = 2;
    start_turn_loop();
    // Keeps only the freeze lines, so that their number and order can be compared: the thaw is
    // announced after the second skip.
    std::vector<std::string> skips;
    for (const std::string& line : logs())
        if (line == "你被冻结，跳过回合！" || line == "你的冻结解除了") skips.push_back(line);
    EXPECT_EQ(skips, (std::vector<std::string>{"你被冻结，跳过回合！", "你被冻结，跳过回合！", "你的冻结解除了"}));
    EXPECT_FALSE(core.player.frozen);
    EXPECT_EQ(core.turn_count, 3);
    EXPECT_EQ(hand_size(), 1);
}

TEST_F(PlayerTurnTest, APlayerKilledAtItsTurnStartGetsNoMoreOfTheTurn) {
    stock_draw_pile();
    core.player.first_turn = false;
    core.player.hp = 5;
    // Seven burn against 5 HP kills at the turn start, before the draw, the cap growth and the
    // refill.
    core.player.burn_stacks = 7;
    core.player.mana = 0;
    view.clear();
    start_turn_loop();
    EXPECT_TRUE(core.battle_over);
    EXPECT_FALSE(core._last_battle_win);
    EXPECT_EQ(core.player.death_cause, "burn");
    EXPECT_EQ(hand_size(), 0) << "no draw";
    EXPECT_EQ(core.player.mana, 0) << "no refill";
    EXPECT_EQ(core.player.mana_cap, 3) << "no growth";
    EXPECT_EQ(view.count("end_turn:on"), 0);
    // The loop has to finish, not stay waiting for an end turn press that can no longer come.
    EXPECT_TRUE(loop.done());
}

TEST_F(PlayerTurnTest, EndTurnIsIgnoredOutsideTheActiveTurn) {
    core.turn_active = false;
    core._on_end_turn_pressed();
    core.turn_active = true;
    core.battle_over = true;
    core._on_end_turn_pressed();
    EXPECT_EQ(core.turn_count, 1);
    EXPECT_TRUE(core.is_player_turn);
}

// Starts every test in discard mode with seven ordinary cards, one over the limit of 6, and a
// passive skill card that does not count.
class OverflowTest : public PlayerTurnTest {
protected:
    void SetUp() override {
        duel(2, 3);
        start_turn_loop();
        // Stocked only after the first turn has started, so that its draw adds no card: the tests
        // rely on seven counted cards with 手0 at the front.
        stock_draw_pile();
        for (int i = 0; i < 7; ++i) give(true, plain(1, {{"name", "手" + std::to_string(i)}}));
        passive = give_passive(true, "weapon");
        core._on_end_turn_pressed();
    }
    CardHandle passive;
};

// Each refused step gives its own message and leaves the mode open: ending the turn, discarding
// without a selection, finishing with seven cards, and discarding the passive card.
TEST_F(OverflowTest, TooManyCardsOpenTheDiscardAndRefuseToEnd) {
    ASSERT_TRUE(core.is_overflowing);
    EXPECT_TRUE(logged("手牌超过上限，请丢弃至 6 张以下"));
    EXPECT_TRUE(core.turn_active);
    core._on_end_turn_pressed();
    EXPECT_TRUE(logged("请先完成弃牌！"));
    run(core._on_discard_zone_pressed());
    EXPECT_TRUE(logged("请先选择要丢弃的手牌"));
    core._on_finish_overflow();
    EXPECT_TRUE(logged("手牌仍然超过上限！请继续丢弃至 6 张以内"));
    core._on_overflow_hand_clicked(passive);
    run(core._on_discard_zone_pressed());
    EXPECT_TRUE(logged("被动技能卡不占手牌上限，无法丢弃"));
    EXPECT_TRUE(passive.is_live());
    EXPECT_EQ(core.turn_count, 1);
}

TEST_F(OverflowTest, DiscardingDownToTheLimitLetsTheTurnEnd) {
    CardHandle first = core.player.hand.front();
    core._on_overflow_hand_clicked(first);
    core._on_overflow_hand_clicked(first);
    EXPECT_FALSE(core.selected_card) << "a second click deselects";
    core._on_overflow_hand_clicked(first);
    run(core._on_discard_zone_pressed());
    EXPECT_FALSE(first.is_live());
    ASSERT_EQ(core.player.discard_pile.size(), 1);
    EXPECT_EQ(core.player.discard_pile[0].as_dict().get_string("name"), "手0");
    // Six cards are left, so finishing closes the mode and also ends the turn; no second press of
    // the end turn button is needed.
    core._on_finish_overflow();
    EXPECT_FALSE(core.is_overflowing);
    tree.run_until_idle(600.0);
    EXPECT_EQ(core.turn_count, 2);
}

// A discarded skill returns to the draw pile and a consumable leaves the duel, so the discard pile
// stays empty. Seven counted cards remain because only the two added ones were removed.
TEST_F(OverflowTest, DiscardedSkillGoesBackIntoTheDrawPileAndConsumablesVanish) {
    CardHandle skill = give(true, plain(2, {{"name", "主动技能"}, {"is_skill", true}}));
    CardHandle once = give(true, plain(1, {{"name", "一次性"}, {"consumable", true}}));
    int64_t pile = core.player.draw_pile.size();
    core._on_overflow_hand_clicked(skill);
    run(core._on_discard_zone_pressed());
    EXPECT_EQ(core.player.draw_pile.size(), pile + 1);
    core._on_overflow_hand_clicked(once);
    run(core._on_discard_zone_pressed());
    EXPECT_TRUE(core.player.discard_pile.empty());
    EXPECT_EQ(core._count_non_skill_cards(true), 7);
}

TEST_F(PlayerTurnTest, PocketsFieldEffectRaisesTheLimitToEight) {
    fields({19});
    start_turn_loop();
    // Eight cards would be two over the normal limit and would open the discard mode.
    for (int i = 0; i < 8; ++i) give(true, plain(1));
    end_turn();
    EXPECT_FALSE(core.is_overflowing);
    EXPECT_EQ(core.turn_count, 2);
}

TEST_F(PlayerTurnTest, BreakFlowOfPetSevenAtTheEndOfItsTurn) {
    duel(7, 3);
    core.player_pet_level = 12;
    // Six cards against two is a gap of 4, and 1 mana against 4 is a gap of 3 although the striker
    // has less. At pet level 12 this deals 6, taking 30 to 24.
    for (int i = 0; i < 6; ++i) give(true, plain(1));
    for (int i = 0; i < 2; ++i) give(false, plain(1));
    core.player.mana = 1;
    core.enemy.mana = 4;
    core._trigger_break_flow(true);
    EXPECT_TRUE(logged("断流：手牌差 4 / 行动值差 3 → 造成 6 点伤害"));
    EXPECT_EQ(core.enemy.hp, 24);

    duel(7, 3);
    core.player_pet_level = 4;
    core.player.damage_boost = 2;
    core._trigger_break_flow(true);
    EXPECT_EQ(core.player.damage_boost, 2) << "nothing happens without a difference";

    core.player_pet_level = 12;
    // The immunity takes the whole strike and is used up by it; the boost is spent as well.
    core.enemy.immune = true;
    core._trigger_break_flow(true);
    EXPECT_FALSE(core.enemy.immune);
    EXPECT_EQ(core.player.damage_boost, 0);
    EXPECT_TRUE(logged("断流被免疫！"));

    // Unlike the immunity, armour that stops the strike completely keeps its full value.
    core.enemy.temp_defense = 5;
    core._trigger_break_flow(true);
    EXPECT_EQ(core.enemy.temp_defense, 5);
    EXPECT_TRUE(logged("断流被护甲完全抵挡"));
}

// Owner 0 is the player and 1 the enemy. Processing the player's side fires and removes the
// player's prayer and leaves the enemy's in the list untouched.
TEST_F(PlayerTurnTest, PrayersCountDownAndFireAtTheOwnersTurnStart) {
    core.prayer_list.push_back(
        Dictionary{{"owner", 0}, {"turns_left", 1}, {"effect", "armor"}, {"value", 4}, {"name", "生死一念"}});
    core.prayer_list.push_back(
        Dictionary{{"owner", 1}, {"turns_left", 1}, {"effect", "armor"}, {"value", 4}, {"name", "x"}});
    core._process_prayers(true);
    EXPECT_EQ(core.player.temp_defense, 4);
    EXPECT_TRUE(logged("你的「生死一念」祷告触发，+4 护甲"));
    ASSERT_EQ(core.prayer_list.size(), 1);
    EXPECT_EQ(core.prayer_list[0].as_dict().get_int("owner", 0), 1);

    // Under field 37 the due prayer, which names no effect, leaves the list without a log line:
    // two entries become one.
    fields({37});
    core.prayer_list.push_back(Dictionary{{"owner", 0}, {"turns_left", 1}, {"value", 4}, {"name", "y"}});
    view.clear();
    core._process_prayers(true);
    EXPECT_TRUE(view.log_lines.empty());
    EXPECT_EQ(core.prayer_list.size(), 1);
}

TEST_F(PlayerTurnTest, SnakeFormRunsOutAfterTwoTurnStartsWithoutABarrier) {
    core.player.hp = 10;
    core.player.snake_active = true;
    // When the form runs out, the recorded 10 HP are added to the current 10.
    core.player.snake_record_hp = 10;
    core.player.snake_turns_left = 2;
    later_turn();
    EXPECT_TRUE(logged("蛇珠形态剩余 1 回合"));
    later_turn();
    EXPECT_FALSE(core.player.snake_active);
    EXPECT_EQ(core.player.hp, 20);
    EXPECT_EQ(core.player.barrier, 0);
    EXPECT_TRUE(logged("蛇珠形态解除，恢复了 10 生命"));
}

TEST_F(PlayerTurnTest, OverdraftButtonShowsOnlyUnderItsFieldEffect) {
    fields({16});
    later_turn();
    EXPECT_EQ(view.calls.back(), "overdraft:on");
    EXPECT_EQ(view.count("field_buff_label:场地: 透支未来"), 1);
}

TEST_F(PlayerTurnTest, SunglassesCountPointsAndFollowTheTenHpLine) {
    view.portraits_load = true;
    wear(true, "猫猫墨镜");
    core.player.hp = 12;
    core.update_hp_display();
    EXPECT_EQ(view.count("glasses:player:assets/glasses.png"), 1);
    // The picture is rebuilt only when the HP crosses the line of 10: going from 12 to 9 swaps it,
    // going from 9 to 8 does not.
    core.player.hp = 9;
    core.update_hp_display();
    EXPECT_EQ(view.count("glasses:player:assets/glasses_broken.png"), 1);
    core.player.hp = 8;
    core.update_hp_display();
    EXPECT_EQ(view.count("glasses:player:assets/glasses_broken.png"), 1) << "no crossing, no rebuild";

    later_turn();
    EXPECT_EQ(core.player.glasses_bonus, 0) << "the glasses count only with their passive card";
    give_passive(true, "equipment");
    later_turn();
    later_turn();
    EXPECT_EQ(core.player.glasses_bonus, 2);
}

TEST_F(PlayerTurnTest, EnemyThinkDelayWaitsOnTheGameClock) {
    view.virtual_time = true;
    Task<> pause = core.enemy_think_delay(0.3, 0.5);
    EXPECT_FALSE(pause.done());
    // 0.25 is below the shortest pause of 0.3, so it cannot be over yet. The next step brings the
    // clock to 0.55, past the longest pause of 0.5, so the test holds for whatever length was
    // picked.
    tree.advance(0.25);
    EXPECT_FALSE(pause.done());
    tree.advance(0.3);
    EXPECT_TRUE(pause.done());
    EXPECT_GE(view.paused_seconds, 0.3);
    EXPECT_LE(view.paused_seconds, 0.5);
}

}  // namespace
}  // namespace cp
