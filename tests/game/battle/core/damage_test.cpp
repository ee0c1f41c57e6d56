/*
 * Checks how a hit turns into lost HP in the battle core, for hits on the enemy and hits on the
 * player. The tests set HP, barriers, field effects and items straight on the two sides of a duel,
 * deal a hit, then compare its return value, the state left behind and the lines shown. The two
 * directions run some steps in opposite order, so several tests cover both. State stays in the
 * duel between calls, which is why a test that needs 30 HP on both sides again starts another
 * duel(0, 2).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"

namespace cp {
namespace {

class DamageTest : public BattleFixture {
protected:
    void SetUp() override { duel(0, 2); }
};

// The result is the hit after field effects, not the HP lost: 20 against 5 HP returns 20. Effect
// 54 multiplies by 1.5 and rounds down, so 5 becomes 7. Effect 48 turns a hit bigger than the HP
// left into healing.
TEST_F(DamageTest, EntryPointsInBothDirections) {
    struct Case {
        const char* what;
        std::initializer_list<int64_t> field_ids;
        bool at_player;
        int64_t target_hp, amount;
        int64_t result, hp_after;
        const char* log;
    } cases[] = {
        {"overkill on the enemy", {}, false, 5, 20, 20, 0, nullptr},
        {"overkill on the player", {}, true, 5, 20, 20, 0, nullptr},
        {"48: a hit equal to HP kills", {48}, false, 10, 10, 10, 0, nullptr},
        {"48: a bigger hit heals", {48}, false, 10, 11, 0, 21, "物极必反：伤害转化为治疗 +11"},
        {"48 before 54 toward the enemy", {48, 54}, false, 12, 10, 15, 0, nullptr},
        {"54 before 48 toward the player", {48, 54}, true, 12, 10, 0, 27, "物极必反：伤害转化为治疗 +15"},
        {"54 rounds down", {54}, false, 30, 5, 7, 23, nullptr},
        {"nothing below 1", {}, false, 30, 0, 0, 30, nullptr},
    };
    for (const Case& c : cases) {
        duel(0, 2);
        fields(c.field_ids);
        view.clear();
        core.side(c.at_player).hp = c.target_hp;
        // The order of 48 and 54 depends on the direction. With 12 HP and a hit of 10, the enemy's
        // check of 48 comes first and 10 is not above 12, so the hit then grows to 15 and kills.
        // The player's hit grows to 15 first, which is above 12, so it heals to 27.
        int64_t got = c.at_player ? core.deal_damage_to_player(c.amount) : core.deal_damage_to_enemy(c.amount);
        EXPECT_EQ(got, c.result) << c.what;
        EXPECT_EQ(core.side(c.at_player).hp, c.hp_after) << c.what;
        // A row without a line leaves the log unchecked; it does not claim silence.
        if (c.log) {
            EXPECT_TRUE(logged(c.log)) << c.what;
        }
    }
}

// The records take the full 20 although only 5 HP were left. The enemy at 0 HP does not set
// battle_over inside the call, so code that deals damage to the enemy cannot read a win from that
// flag.
TEST_F(DamageTest, OnlyTheEnemyDirectionIsRecordedAndOnlyThePlayerDirectionEndsTheBattle) {
    core.enemy.hp = 5;
    core.deal_damage_to_enemy(20);
    EXPECT_EQ(core.battle_total_damage, 20);
    EXPECT_EQ(core.battle_single_damage, 20);
    EXPECT_FALSE(core.battle_over);

    duel(0, 2);
    core.battle_total_damage = 0;
    // The unlock expected below goes with a loss to an enemy on its last point of HP.
    core.enemy.hp = 1;
    core.deal_damage_to_player(30);
    EXPECT_EQ(core.battle_total_damage, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_FALSE(core._last_battle_win);
    EXPECT_TRUE(services.has_unlock("棋差一招"));
}

TEST_F(DamageTest, ReflectionReturnsHalfRoundedUpAndIsNotReflectedAgain) {
    fields({54});
    core.enemy.reflect = true;
    // The player holds reflection too, to show that the hit coming back does not set it off: the
    // enemy's is used up, the player's stays.
    core.player.reflect = true;
    EXPECT_EQ(core.deal_damage_to_enemy(8), 12);
    // 8 times 1.5 is 12, so 30 falls to 18. Half of 12 is 6, which goes through effect 54 as a hit
    // of its own and costs 9. The log line names the 6, before that second step.
    EXPECT_EQ(core.enemy.hp, 18);
    EXPECT_EQ(core.player.hp, 21);  // 6 reflected, times 1.5 again
    EXPECT_FALSE(core.enemy.reflect);
    EXPECT_TRUE(core.player.reflect);
    EXPECT_TRUE(logged("反伤触发！你受到 6 点反伤伤害"));

    fields({});
    // Half is rounded up: a hit of 1 sends back 1, a hit of 5 sends back 3.
    for (auto [hit, back] : {std::pair<int64_t, int64_t>{1, 1}, {5, 3}}) {
        duel(0, 2);
        core.battle_total_damage = 0;
        core.player.reflect = true;
        core.deal_damage_to_player(hit);
        EXPECT_EQ(core.enemy.hp, 30 - back);
        EXPECT_EQ(core.battle_total_damage, back) << "reflected damage counts as the player's";
    }
    EXPECT_TRUE(logged("反伤触发！反弹 3 点伤害"));
}

// The damage label is not reduced by the barrier, so "-5" appears beside the barrier label
// although no HP is lost.
TEST_F(DamageTest, ReflectedHitOnABarrierIsAbsorbedYetShownInFull) {
    core.enemy.reflect = true;
    core.player.barrier = 1;
    core.deal_damage_to_enemy(10);
    EXPECT_EQ(core.player.hp, 30);
    EXPECT_EQ(core.player.barrier, 0);
    EXPECT_TRUE(logged("反伤触发！你受到 5 点反伤伤害"));
    auto at_player = view.labels_at(ViewPoint::Anchor::PLAYER_HERO);
    EXPECT_NE(std::find(at_player.begin(), at_player.end(), "屏障抵挡"), at_player.end());
    EXPECT_NE(std::find(at_player.begin(), at_player.end(), "-5"), at_player.end());
}

// Half is rounded up here as well: 7 costs the attacker 4. The enemy then loses 7 to its own
// thorns' counterpart in steps, 4 for attacking after the 7 taken before, and 30 - 11 leaves 19.
TEST_F(DamageTest, ThornsCostTheAttackerHalfOfEveryHit) {
    fields({52});
    core.deal_damage_to_enemy(7);
    EXPECT_EQ(core.player.hp, 26);
    EXPECT_TRUE(logged("荆棘屏障：反弹 4 伤害给你"));
    // Unlike reflected damage, thorn damage to the enemy stays out of battle_total_damage, so the
    // total must not move during the next hit.
    int64_t recorded = core.battle_total_damage;
    core.deal_damage_to_player(7);
    EXPECT_EQ(core.enemy.hp, 19);
    EXPECT_TRUE(logged("荆棘屏障：反弹 4 伤害给敌方"));
    EXPECT_EQ(core.battle_total_damage, recorded);

    duel(0, 2);
    fields({52});
    // Half of 10 is 5, more than the 3 HP left, and HP stops at 0.
    core.player.hp = 3;
    core.deal_damage_to_enemy(10);  // the thorn loss can end the battle
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_TRUE(core.battle_over);
}

TEST_F(DamageTest, OneBarrierLayerAbsorbsAnyHit) {
    core.enemy.barrier = 2;
    // The size of the hit does not matter: one layer goes, the result is 0 and the second layer
    // stays for the next hit.
    EXPECT_EQ(core.deal_damage_to_enemy(999), 0);
    EXPECT_EQ(core.enemy.barrier, 1);
    EXPECT_EQ(core.enemy.hp, 30);
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"屏障抵挡"});
    EXPECT_EQ(core.deal_damage_to_enemy(5, true, true), 5) << "a hit that ignores barriers";
}

// Both sides start with the same state, so the order alone makes the difference. The enemy's snake
// form is spent first: it heals the recorded 8 onto 10 HP and adds a barrier layer, 1 to 2. The
// player's barrier takes the hit first, so the snake form is not used up.
TEST_F(DamageTest, DeathImmunityComesBeforeTheBarrierOnTheEnemyAndAfterItOnThePlayer) {
    for (bool at_player : {false, true}) {
        duel(0, 2);
        Side& t = core.side(at_player);
        t.hp = 10;
        t.barrier = 1;
        t.snake_active = true;
        t.snake_record_hp = 8;
        t.snake_turns_left = 2;
        EXPECT_EQ(at_player ? core.deal_damage_to_player(50) : core.deal_damage_to_enemy(50), 0);
        if (at_player) {
            EXPECT_EQ(t.barrier, 0);
            EXPECT_TRUE(t.snake_active);
            EXPECT_EQ(t.hp, 10);
        } else {
            EXPECT_EQ(t.barrier, 2);
            EXPECT_FALSE(t.snake_active);
            EXPECT_EQ(t.hp, 18);
            EXPECT_TRUE(logged("敌方归源抵挡了致命伤害！"));
            EXPECT_TRUE(logged("敌方蛇珠形态解除，恢复了 8 生命"));
        }
    }
}

// A hit is lethal from exactly the HP left: that hit and a bigger one spend
// the death immunity (不屈意志 here: back at 1 HP in stealth), one point less
// only hurts. Without the immunity the same hits kill or leave 1 HP.
TEST_F(DamageTest, AHitOfExactlyTheHpLeftIsTheFirstLethalOne) {
    struct Case {
        bool immunity;
        int64_t amount;
        int64_t dealt, hp_after;
        bool spent;
    } cases[] = {
        {true, 9, 9, 1, false},  {true, 10, 0, 1, true},    {true, 11, 0, 1, true},
        {false, 9, 9, 1, false}, {false, 10, 10, 0, false}, {false, 11, 11, 0, false},
    };
    for (bool at_player : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(at_player ? "player" : "enemy") + (c.immunity ? " with " : " without ") +
                         "immunity, hit " + std::to_string(c.amount));
            duel(0, 2);
            fields(c.immunity ? std::initializer_list<int64_t>{13} : std::initializer_list<int64_t>{});
            Side& t = core.side(at_player);
            t.hp = 10;
            EXPECT_EQ(at_player ? core.deal_damage_to_player(c.amount) : core.deal_damage_to_enemy(c.amount), c.dealt);
            EXPECT_EQ(t.hp, c.hp_after);
            // The tracker has no such key until the immunity is spent, hence the default of false.
            EXPECT_EQ(t.field_buff_tracker.get_bool("buff13_used", false), c.spent);
            EXPECT_EQ(t.stealth, c.spent);
        }
    }
}

TEST_F(DamageTest, UnyieldingWillSavesEachSideOnceAndEmptiesItsHand) {
    fields({13});
    // One card of each kind: only the plain one may reach the discard pile. The consumable and the
    // skill card leave the hand without being kept.
    give(true, card("守护"));
    give(true, plain(1, {{"consumable", true}}));
    give(true, plain(0, {{"is_skill", true}, {"slot_type", "weapon"}}));
    core.player.hp = 10;
    EXPECT_EQ(core.deal_damage_to_player(40), 0);
    EXPECT_EQ(core.player.hp, 1);
    EXPECT_TRUE(core.player.stealth);
    EXPECT_TRUE(core.player.hand.empty());
    ASSERT_EQ(core.player.discard_pile.size(), 1);
    EXPECT_EQ(core.player.discard_pile[0].as_dict().get_string("name"), "守护");
    EXPECT_TRUE(logged("不屈意志触发！复活并潜行，所有手牌丢弃"));
    // The second lethal hit finds the immunity used up, and stealth does not stop it either.
    EXPECT_EQ(core.deal_damage_to_player(40), 40);
    EXPECT_EQ(core.player.hp, 0);

    // Each side has its own use, so the player's rescue does not take the enemy's.
    core.enemy.hp = 5;
    EXPECT_EQ(core.deal_damage_to_enemy(6), 0);
    EXPECT_EQ(core.enemy.hp, 1);
}

// Both rescues are available for the same hit. Snake form answers it, 3 + 4 = 7 HP, and the
// once-only rescue stays unspent.
TEST_F(DamageTest, SnakeFormIsTriedBeforeUnyieldingWill) {
    fields({13});
    core.enemy.snake_active = true;
    core.enemy.snake_record_hp = 4;
    core.enemy.hp = 3;
    core.deal_damage_to_enemy(10);
    EXPECT_EQ(core.enemy.hp, 7);
    EXPECT_FALSE(core.enemy.field_buff_tracker.get_bool("buff13_used", false));
}

TEST_F(DamageTest, AffectionSavesThePlayerByChanceEveryTime) {
    struct Case {
        int64_t affection;
        double chance;
    } cases[] = {{49, 0.0}, {50, 0.05}, {100, 0.1}};
    for (const Case& c : cases) {
        int saved = 0;
        const int trials = 4000;
        for (int i = 0; i < trials; ++i) {
            duel(0, 2);
            core.player_affection = c.affection;
            core.player.hp = 5;
            if (core.check_death_immune(true, 5)) {
                EXPECT_EQ(core.player.hp, 1);
                ++saved;
            }
        }
        // The tolerance is three standard deviations of a binomial count. At a chance of 0.1 that
        // is 400 saves, give or take about 57; at 0.0 the deviation is 0, so a single save fails
        // the row.
        double sd = std::sqrt(trials * c.chance * (1 - c.chance));
        EXPECT_NEAR(saved, c.chance * trials, 3 * sd) << c.affection;
    }
    EXPECT_TRUE(logged("好感度的羁绊触发了！锁血存活！"));
    EXPECT_TRUE(services.has_unlock("不要小瞧我和卡宠的羁绊啊！"));
    duel(0, 2);
    core.player_affection = 100;
    EXPECT_FALSE(core.check_death_immune(false, 50)) << "the enemy has no affection";
    EXPECT_FALSE(core.check_death_immune(true, 29)) << "a blow below the HP is not lethal";
}

TEST_F(DamageTest, PhoenixStoneIsSpentToSurvive) {
    // The stone lifts HP to 10 but not past the maximum, and does not lower HP that is already
    // higher: 15 stays 15, 5 becomes 10, and with a maximum of 8 it becomes 8.
    struct Case {
        int64_t hp, max_hp, hp_after;
        const char* log;
    } cases[] = {{15, 40, 15, "涅槃免疫"}, {5, 40, 10, "涅槃免疫，恢复至 10 血"}, {5, 8, 8, "涅槃免疫，恢复至 8 血"}};
    for (const Case& c : cases) {
        duel(0, 2, c.max_hp);
        core.player.hp = c.hp;
        wear(true, "凤凰石");
        give_passive(true, "equipment");
        // A second equipment skill card waits in the draw pile, since spending the stone must
        // clear that pile as well as the hand.
        core.player.draw_pile.push_back(Dictionary{{"name", "x"}, {"is_skill", true}, {"slot_type", "equipment"}});
        EXPECT_EQ(core.deal_damage_to_player(20), 0);
        EXPECT_EQ(core.player.hp, c.hp_after);
        EXPECT_TRUE(logged(c.log));
        EXPECT_TRUE(core.player.equip_data.empty());
        EXPECT_TRUE(core.player.equip_skill_used);
        EXPECT_TRUE(core.player.hand.empty());
        EXPECT_TRUE(core.player.draw_pile.empty());
    }
    duel(0, 2);
    wear(true, "凤凰石");  // without its passive skill card the stone does nothing
    EXPECT_EQ(core.deal_damage_to_player(40), 40);
}

TEST_F(DamageTest, DirectHpLossIgnoresDefencesButNotDeathImmunity) {
    core.player.hp = 5;
    core.player.barrier = 3;
    core.player.temp_defense = 10;
    // The result is the HP really lost, 5 of the 8 asked for, where a normal hit returns its full
    // amount.
    EXPECT_EQ(core._apply_direct_hp_loss(true, 8), 5);
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_EQ(core._apply_direct_hp_loss(false, 0), 0);

    core.enemy.hp = 4;
    core.enemy.snake_active = true;
    core.enemy.snake_record_hp = 2;
    // A loss equal to the HP left is lethal here too, so snake form steps in: 4 + 2 = 6 HP and a
    // result of 0.
    EXPECT_EQ(core._apply_direct_hp_loss(false, 4), 0);
    EXPECT_EQ(core.enemy.hp, 6);
}

TEST_F(DamageTest, HealRecordUnlocksItsAchievementAtFiftyInOneTurn) {
    core._record_player_heal(0);
    core._record_player_heal(30);
    EXPECT_FALSE(services.has_unlock("悬壶济世"));
    core._record_player_heal(20);
    EXPECT_EQ(core.battle_total_heal, 50);
    ASSERT_TRUE(services.has_unlock("悬壶济世"));
    // The unlock carries the pets of this duel, 0 for the player and 2 for the enemy.
    EXPECT_EQ(services.unlocks.back().player_pet, 0);
    EXPECT_EQ(services.unlocks.back().enemy_pet, 2);
}

}  // namespace
}  // namespace cp
