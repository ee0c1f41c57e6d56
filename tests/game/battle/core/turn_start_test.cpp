/*
 * Checks what happens to a side as its turn begins, by calling core.apply_turn_start_effects
 * directly, with true for the player and false for the enemy, and without a turn loop. Statuses,
 * field effects, pet traits and item passives are set on the duel first, and the log often serves
 * to pin the order in which they act. MirrorTest covers _resonance_sync, which copies the statuses
 * of the side named by its argument onto the opponent, provided that opponent wears the chain and
 * holds its passive card.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleFixture.h"

namespace cp {
namespace {

class TurnStartTest : public BattleFixture {
protected:
    void SetUp() override { duel(2, 3); }
};

TEST_F(TurnStartTest, BurnHitsThenHalves) {
    core.player.hp = 20;
    core.player.burn_stacks = 5;
    // The damage is dealt at the full stack, which is then halved downwards: 5 takes 20 to 15 and
    // leaves 2, 2 leaves 1, and the last 1 still hurts before it vanishes.
    for (auto [hp, burn] : {std::pair<int64_t, int64_t>{15, 2}, {13, 1}, {12, 0}}) {
        core.apply_turn_start_effects(true);
        EXPECT_EQ(core.player.hp, hp);
        EXPECT_EQ(core.player.burn_stacks, burn);
    }
    EXPECT_EQ(logs().front(), "玩家灼烧造成 5 伤害");
}

TEST_F(TurnStartTest, LethalBurnEndsTheBattleWithItsCause) {
    core.player.hp = 7;
    // A burn exactly equal to the HP is already lethal.
    core.player.burn_stacks = 7;
    core.apply_turn_start_effects(true);
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_EQ(core.player.death_cause, "burn");
    EXPECT_TRUE(core.battle_over);
}

TEST_F(TurnStartTest, BurnAgainstSnakeFormIsPreventedButStillHalvesAndLogs) {
    core.player.hp = 5;
    core.player.max_hp = 30;
    core.player.burn_stacks = 9;
    core.player.snake_active = true;
    core.player.snake_record_hp = 6;
    core.apply_turn_start_effects(true);
    // The 9 damage is not taken: the 5 HP left are kept and the recorded 6 added. The burn still
    // halves, from 9 to 4.
    EXPECT_EQ(core.player.hp, 11);
    EXPECT_EQ(core.player.barrier, 1);
    EXPECT_FALSE(core.player.snake_active);
    EXPECT_EQ(core.player.burn_stacks, 4);
    EXPECT_TRUE(logged("玩家灼烧造成 9 伤害"));
    EXPECT_TRUE(logged("归源抵挡了致命伤害！"));
}

TEST_F(TurnStartTest, EnemyParasiteFeedsThePlayerAndCountsAsPlayerDamage) {
    core.enemy.hp = 10;
    core.enemy.parasite_stacks = 4;
    core.player.hp = 28;
    core.apply_turn_start_effects(false);
    EXPECT_EQ(core.enemy.hp, 6);
    // 28 + 4 stops at the maximum of 30, while the log line reports the full 4.
    EXPECT_EQ(core.player.hp, 30);
    EXPECT_EQ(core.enemy.parasite_stacks, 2);
    EXPECT_EQ(core.battle_total_damage, 4);
    EXPECT_TRUE(logged("敌方寄生造成 4 伤害，你回复 4"));
}

TEST_F(TurnStartTest, ColdTurnsIntoFreezeUnlessThePetIsImmune) {
    core.player.cold_stacks = 12;
    core.apply_turn_start_effects(true);
    // One freeze uses up 5 stacks. The 7 left over would be enough for another, but a single turn
    // start converts just once.
    EXPECT_EQ(core.player.cold_stacks, 7);
    EXPECT_TRUE(core.player.frozen);
    EXPECT_EQ(core.player.frozen_turns, 1);
    EXPECT_TRUE(logged("寒冷转化为冰冻！"));

    duel(2, 0);
    core.enemy.cold_stacks = 5;
    core.apply_turn_start_effects(false);
    // The immune pet loses the stacks as well, without being frozen for them.
    EXPECT_EQ(core.enemy.cold_stacks, 0);
    EXPECT_FALSE(core.enemy.frozen);
    EXPECT_TRUE(logged("敌方乌鹞免疫冰冻，寒冷消散"));
}

TEST_F(TurnStartTest, SnowyPeakFreezesOnlyThePlayerAndBitesBothSides) {
    fields({49});
    core.turn_count = 15;
    core.apply_turn_start_effects(true);
    core.apply_turn_start_effects(false);
    EXPECT_TRUE(core.player.frozen);
    EXPECT_FALSE(core.enemy.frozen);
    EXPECT_EQ(core.player.hp, 28);
    EXPECT_EQ(core.enemy.hp, 28);
    // Calling the player's side first fixes the order of these lines: the freeze is reported
    // before the loss.
    EXPECT_EQ(logs(), (std::vector<std::string>{"雪峰：你被冻结了！", "雪峰：你损失 2 生命", "雪峰：敌方损失 2 生命"}));
}

TEST_F(TurnStartTest, FieldEffectsThatAddStatusesAndCards) {
    fields({34, 45, 46});
    core.apply_turn_start_effects(false);
    EXPECT_EQ(core.enemy.vulnerable, 1);
    // The field effects act before the burn does: 3 stacks are added, deal 3 at once and halve to
    // 1.
    EXPECT_EQ(core.enemy.burn_stacks, 1) << "the new burn already burns at this start";
    EXPECT_EQ(core.enemy.hp, 27);
    ASSERT_EQ(core.enemy.hand.size(), 2u);
    for (const CardHandle& c : core.enemy.hand) EXPECT_TRUE(c.card_data().get_bool("is_heart_demon", false));
    EXPECT_EQ(logs(), (std::vector<std::string>{"脆弱：敌方获得 1 层易伤", "火山：敌方获得 3 层灼烧",
                                                "心魔劫：敌方获得 2 张心魔卡", "敌方灼烧造成 3 伤害"}));
}

TEST_F(TurnStartTest, HealingAndArmourFieldEffectsAndCorrosion) {
    fields({5, 6, 7, 8, 22});
    duel(2, 3, 100, 100);
    fields({5, 6, 7, 8, 22});
    core.player.hp = 50;
    core.apply_turn_start_effects(true);
    // 2 % of the maximum 100 gives 2, and the flat 3 brings 50 to 55.
    EXPECT_EQ(core.player.hp, 55);  // 2 % and 3
    EXPECT_EQ(core.player.damage_boost, 1);
    EXPECT_EQ(core.player.temp_defense, 3);

    core.player.corroded = true;
    core.player.regen_amount = 4;
    core.player.regen_turns = 2;
    core.apply_turn_start_effects(true);
    // Corrosion blocks the flat 3 and the regeneration but not the 2 %, so 55 becomes 57. The
    // blocked regeneration does not lose a turn either.
    EXPECT_EQ(core.player.hp, 57) << "only 生生不息 heals a corroded side";
    EXPECT_EQ(core.player.regen_turns, 2);
    core.player.corroded = false;
    fields({});
    core.apply_turn_start_effects(true);
    core.apply_turn_start_effects(true);
    // With the field effects gone, two starts heal 4 each, 57 to 65, and the amount is cleared
    // along with the last turn.
    EXPECT_EQ(core.player.hp, 65);
    EXPECT_EQ(core.player.regen_turns, 0);
    EXPECT_EQ(core.player.regen_amount, 0);
}

TEST_F(TurnStartTest, FourBlessingsOutcomes) {
    // The outcome is random, so the test gathers the log lines over 60 duels and requires exactly
    // the six known ones. Three outcomes also have their effect checked; the others are recognised
    // by their line alone.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        duel(2, 3);
        fields({31});
        view.clear();
        core.player.poison_stacks = 5;
        core.player.hp = 24;
        core.apply_turn_start_effects(true);
        // An assertion, because both lines are indexed below. Poison adds its own line and lowers
        // the recoverable maximum from 30 to 25.
        ASSERT_EQ(view.log_lines.size(), 2u);
        EXPECT_EQ(view.log_lines[1], "玩家中毒中，可恢复上限 -5");
        std::string line = view.log_lines[0];
        seen.insert(line);
        if (line == "你触发四象祝福：回复5%生命") {
            EXPECT_EQ(core.player.hp, 25) << "up to the recovery cap";
        } else if (line == "你触发四象祝福：+1 临时护甲") {
            EXPECT_EQ(core.player.temp_defense, 1);
        } else if (line == "你触发四象祝福：敌方+1 层易伤") {
            EXPECT_EQ(core.enemy.vulnerable, 1);
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"你触发四象祝福：+1 临时攻击", "你触发四象祝福：+1 临时护甲",
                                           "你触发四象祝福：回复5%生命", "你触发四象祝福：敌方+1 层灼烧",
                                           "你触发四象祝福：敌方+1 层寒冷", "你触发四象祝福：敌方+1 层易伤"}));
}

TEST_F(TurnStartTest, PetTraits) {
    core.player_pet_level = 45;
    for (bool is_player : {true, false}) {
        duel(is_player ? 6 : 2, is_player ? 2 : 6);
        core.player_pet_level = 45;
        core.apply_turn_start_effects(is_player);
        EXPECT_EQ(core.side(is_player).temp_defense, 4);
    }
    EXPECT_TRUE(logged("米粒特性：+4 护甲"));
    EXPECT_TRUE(logged("敌方米粒特性：+4 护甲"));

    duel(2, 3, 40);
    core.player.hp = 7;
    core.apply_turn_start_effects(true);
    EXPECT_TRUE(core.player.tenacious_activated);
    EXPECT_EQ(core.player.temp_defense, 10);
    core.player.hp = 20;
    core.apply_turn_start_effects(true);
    // The trait stays on once triggered at 7 of 40 HP: it adds 5 more even though HP is back at
    // 20.
    EXPECT_EQ(core.player.temp_defense, 15);
    EXPECT_TRUE(logged("何木子顽强，获得 5 护甲"));
}

TEST_F(TurnStartTest, ItemPassives) {
    wear(true, "木之星纹");
    give_passive(true, "weapon");
    // Half the enemy's bonus is rounded down, so 5 gives 2, but a bonus of 1 still gives 1 and
    // none gives nothing.
    for (auto [bonus, armour] : {std::pair<int64_t, int64_t>{0, 0}, {1, 1}, {5, 2}}) {
        // Armour left from the previous round would otherwise add up.
        core.player.temp_defense = 0;
        core.enemy.damage_boost = bonus;
        core.apply_turn_start_effects(true);
        EXPECT_EQ(core.player.temp_defense, armour) << bonus;
    }
    EXPECT_TRUE(logged("阴阳互调：将敌方 5 攻击加成的一半(2)转化为护甲"));

    wear(false, "分裂增殖");
    core.apply_turn_start_effects(false);
    EXPECT_TRUE(core.enemy.hand.empty()) << "no passive skill card, no 再生";
    give_passive(false, "equipment");
    core.apply_turn_start_effects(false);
    EXPECT_EQ(core.enemy.hand.back().card_data().get_string("name"), "再生");
    EXPECT_TRUE(logged("敌方增殖：获得1张「再生」"));
}

TEST_F(TurnStartTest, TimedAttackShareLastsTwoTurnStarts) {
    core.player.damage_boost = 5;
    // The 3 are a share already contained in the 5, not an extra on top, so when they run out at
    // the second start the boost falls to 2.
    core.player.temp_attack_boost = 3;
    core.player.temp_attack_turns = 2;
    core.apply_turn_start_effects(true);
    EXPECT_EQ(core.player.damage_boost, 5);
    core.apply_turn_start_effects(true);
    EXPECT_EQ(core.player.damage_boost, 2);
    EXPECT_EQ(core.player.temp_attack_boost, 0);
    EXPECT_TRUE(logged("随遇而安的增伤已消失"));
}

class MirrorTest : public BattleFixture {
protected:
    void SetUp() override {
        duel(1, 2);
        wear(true, "灵魂锁链");
        give_passive(true, "weapon");
    }
};

TEST_F(MirrorTest, AmountsAreRenewedBySubtractingWhatWasAdded) {
    core.enemy.burn_stacks = 4;
    core.player.burn_stacks = 1;
    core._resonance_sync(false);
    EXPECT_EQ(core.player.burn_stacks, 5);
    EXPECT_EQ(core.player.mirror_burn_stacks, 4);
    core.enemy.burn_stacks = 2;
    core.player.burn_stacks = 2;  // the holder's own burn halved in between
    core._resonance_sync(false);
    // 2 - 4 + 2 = 0. Cutting the difference off at zero before adding the new copy would give 2,
    // so the limit applies to the final sum.
    EXPECT_EQ(core.player.burn_stacks, 0);
    core._resonance_sync(true);  // the enemy holds no chain
    EXPECT_EQ(core.enemy.burn_stacks, 2);
}

TEST_F(MirrorTest, ACopyAlreadySpentLeavesNothingRatherThanADebt) {
    core.enemy.cold_stacks = 5;
    core._resonance_sync(false);
    ASSERT_EQ(core.player.cold_stacks, 5);
    core.player.cold_stacks = 0;  // the copied cold turned into a freeze
    core.enemy.cold_stacks = 1;
    core._resonance_sync(false);
    // 0 - 5 + 1 is below zero and becomes 0, yet the copy is recorded as 1. The next renewal
    // therefore gives 0 - 1 + 3 = 2.
    EXPECT_EQ(core.player.cold_stacks, 0);
    EXPECT_EQ(core.player.mirror_cold_stacks, 1);
    core.enemy.cold_stacks = 3;
    core._resonance_sync(false);
    EXPECT_EQ(core.player.cold_stacks, 2) << "later renewals still take off the copy recorded last";
}

TEST_F(MirrorTest, DamageFactorIsMultipliedInAndDividedOut) {
    core.enemy.next_damage_mult = 1.5;
    core._resonance_sync(false);
    EXPECT_DOUBLE_EQ(core.player.next_damage_mult, 1.5);
    core.enemy.next_damage_mult = 1.0;
    core._resonance_sync(false);
    // Dividing by the recorded 1.5 takes the old factor out before the new 1.0 goes in; the
    // comparison tolerates the rounding this may cause.
    EXPECT_DOUBLE_EQ(core.player.next_damage_mult, 1.0);
}

TEST_F(MirrorTest, FlagsAreGrantedOncePerOpponentTurnAndDroppedWithTheSource) {
    core.enemy.immune = true;
    core._resonance_sync(false);
    EXPECT_TRUE(core.player.immune);
    EXPECT_TRUE(core.player.immune_locked);
    core.player.immune = false;  // used up by an attack
    core._resonance_sync(false);
    EXPECT_FALSE(core.player.immune);
    // Releasing the lock by hand lets the flag be granted again. While it is held, an immunity
    // already spent is not renewed, although the enemy still has its own.
    core.player.immune_locked = false;
    core._resonance_sync(false);
    EXPECT_TRUE(core.player.immune);
    core.enemy.immune = false;
    core._resonance_sync(false);
    EXPECT_FALSE(core.player.immune);
}

TEST_F(MirrorTest, WithoutThePassiveCardNothingChanges) {
    // SetUp gave the passive card last, so it is at the back of the hand. The chain itself stays
    // worn, which shows that the item alone is not enough.
    core.player.hand.back().free();
    core.enemy.burn_stacks = 4;
    core._resonance_sync_both();
    EXPECT_EQ(core.player.burn_stacks, 0);
}

}  // namespace
}  // namespace cp
