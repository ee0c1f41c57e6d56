/*
 * Checks what protects a side or limits it: healing, armour, debuff and cold amounts, and the
 * mana, hand and recovery limits. Most tests walk a table, put one row's values on a side, call a
 * single core method and compare its result with the state it leaves. Some field effects hold back
 * the player only, so tables often pair a player row with an enemy row.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace cp {
namespace {

class DefenceTest : public BattleFixture {
protected:
    void SetUp() override { duel(0, 2); }
};

// The cap is the maximum HP less the poison stacks. With 3 stacks it is 27, so 20 HP gains 7 of
// 10. With 5 stacks it is 25, so a heal at 28 HP brings HP down and the result is negative, -3.
TEST_F(DefenceTest, HealingStopsAtTheRecoveryCap) {
    struct Case {
        const char* what;
        bool is_player;
        int64_t pet, level, poison, hp, amount;
        std::initializer_list<int64_t> field_ids;
        int64_t result, hp_after;
    } cases[] = {
        {"poison lowers the cap", true, 0, 1, 3, 20, 10, {}, 7, 27},
        {"HP above the cap comes down", true, 0, 1, 5, 28, 10, {}, -3, 25},
        {"pet 6 heals more on either side", false, 6, 40, 0, 10, 5, {}, 8, 18},
        {"pet 6 as the player", true, 6, 40, 0, 10, 5, {}, 8, 18},
        {"36 blocks the player", true, 0, 1, 0, 10, 5, {36}, 0, 10},
        {"36 leaves the enemy", false, 0, 1, 0, 10, 5, {36}, 5, 15},
        {"nothing for nothing", true, 0, 1, 0, 10, 0, {}, 0, 10},
    };
    for (const Case& c : cases) {
        duel(0, 2);
        fields(c.field_ids);
        // This is the one level a row sets, also where the enemy is the side that heals.
        core.player_pet_level = c.level;
        Side& s = core.side(c.is_player);
        s.pet_id = c.pet;
        s.poison_stacks = c.poison;
        s.hp = c.hp;
        EXPECT_EQ(core._gain_heal(c.is_player, c.amount), c.result) << c.what;
        EXPECT_EQ(s.hp, c.hp_after) << c.what;
    }
}

TEST_F(DefenceTest, ArmourGain) {
    struct Case {
        const char* what;
        bool is_player;
        int64_t heavy, hp, amount;
        std::initializer_list<int64_t> field_ids;
        int64_t result, armour_after, hp_after;
    } cases[] = {
        {"plain", true, 0, 30, 3, {}, 3, 3, 30},
        {"heavy takes one off", false, 1, 30, 3, {}, 2, 2, 30},
        {"heavy and 1 leaves nothing and costs nothing", true, 1, 30, 1, {40}, 0, 0, 30},
        {"37 blocks the player", true, 0, 30, 3, {37}, 0, 0, 30},
        {"37 leaves the enemy", false, 0, 30, 3, {37}, 3, 3, 30},
        {"40 costs 2 % of max HP, at least 1", true, 0, 30, 3, {40}, 3, 3, 29},
        {"40 never takes the last HP", true, 0, 1, 3, {40}, 3, 3, 1},
    };
    for (const Case& c : cases) {
        duel(0, 2);
        fields(c.field_ids);
        // Cleared for each row so that the label check after the loop sees the last row alone.
        view.clear();
        Side& s = core.side(c.is_player);
        s.heavy_stacks = c.heavy;
        s.hp = c.hp;
        // Effect 40 charges HP only for armour that is really gained: with one heavy stack a gain
        // of 1 becomes 0 and HP stays 30. Otherwise 2 % of 30 is 0.6, raised to 1.
        EXPECT_EQ(core._gain_armor(c.is_player, c.amount), c.result) << c.what;
        EXPECT_EQ(s.temp_defense, c.armour_after) << c.what;
        EXPECT_EQ(s.hp, c.hp_after) << c.what;
    }
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"-1"})
        << "the price shows even at 1 HP";
}

// Attack is paid for each multiple of three above the best one reached so far. Armour 5 reaches 3
// and pays 1. Falling to 0 and climbing back to 5 pays nothing, and 6 pays the second point.
TEST_F(DefenceTest, ArmourConvertsToAttackOnlyPastTheBestMultipleOfThree) {
    fields({18});
    core._gain_armor(true, 5);
    EXPECT_EQ(core.player.permanent_attack, 1);
    EXPECT_TRUE(logged("护甲转换：+1 永久攻击"));
    core.player.temp_defense = 0;  // a hit cleared it
    core._gain_armor(true, 5);
    EXPECT_EQ(core.player.permanent_attack, 1);
    core._gain_armor(true, 1);
    EXPECT_EQ(core.player.permanent_attack, 2);
    // Equipped defence counts towards the total: 4 + 2 = 6 holds two multiples, and the enemy's
    // best is kept apart from the player's.
    core.enemy.equip_defense = 4;
    core._gain_armor(false, 2);
    EXPECT_EQ(core.enemy.permanent_attack, 2);
    EXPECT_TRUE(logged("敌方护甲转换：+2 永久攻击"));
}

TEST_F(DefenceTest, DebuffAmounts) {
    struct Case {
        std::initializer_list<int64_t> field_ids;
        int64_t amount, expected;
    } cases[] = {{{21}, 1, 1}, {{21}, 3, 1}, {{21}, 4, 2},     {{51}, 3, 6},   {{21, 51}, 3, 3}, {{}, 3, 3},
                 {{21}, 0, 0}, {{51}, 0, 0}, {{21, 51}, 0, 0}, {{51}, -2, -2}, {{21}, -2, -2},   {{}, -1, -1}};
    for (const Case& c : cases) {
        fields(c.field_ids);
        EXPECT_EQ(core._apply_debuff_reduction(true, c.amount), c.expected) << c.amount;
    }
}

TEST_F(DefenceTest, IceSleeveHalvesColdOnlyWithItsPassiveCard) {
    wear(false, "冰丝袖");
    EXPECT_EQ(core._apply_cold_reduction(false, 5), 5);
    give_passive(false, "equipment");
    // Half is rounded down with a floor of 1, so 1 stays 1 and 5 becomes 2, but 0 is not raised to
    // 1.
    for (auto [cold, expected] : {std::pair<int64_t, int64_t>{1, 1}, {3, 1}, {5, 2}, {0, 0}})
        EXPECT_EQ(core._apply_cold_reduction(false, cold), expected) << cold;
    EXPECT_EQ(core._apply_cold_reduction(true, 5), 5);
}

TEST_F(DefenceTest, LimitsUnderFieldEffects) {
    struct Case {
        std::initializer_list<int64_t> field_ids;
        // With 20 and 26 both active the higher ceiling of 20 counts, 999 and not 99.
        int64_t ceiling, hand;
    } cases[] = {{{}, 10, 6}, {{11}, 10, 6}, {{26}, 99, 6}, {{20, 26}, 999, 6}, {{19}, 10, 8}};
    for (const Case& c : cases) {
        fields(c.field_ids);
        EXPECT_EQ(core._get_mana_ceiling(), c.ceiling);
        EXPECT_EQ(core._get_max_hand_size(false), c.hand);
    }
    // 40 stacks against 30 maximum HP would give -10; the cap stops at 0.
    core.player.poison_stacks = 40;
    EXPECT_EQ(core._get_recovery_cap(true), 0);
}

}  // namespace
}  // namespace cp
