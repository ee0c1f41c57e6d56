/*
 * Plays single cards in a prepared duel and checks their effect on hit points, armour, mana,
 * piles, log lines and service calls. A test sets the state it needs on the core and then sends a
 * card through play. The outcome is read back from the same core, view and services objects. Table
 * tests begin a fresh duel for each row before setting other state, since bonuses and per-turn
 * counters would otherwise carry over. Two tests turn on virtual time, which holds a play half way
 * so that more input can arrive before the tree runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"

namespace cp {
namespace {

using E = CardDatabase::Effect;

class CardPlayTest : public PlayFixture {
protected:
    // Damage is set after the extra entries, so a damage value among them would be overwritten.
    // The default cost of 0 lets a test play several attacks without running out of mana.
    Dictionary attack(int64_t damage, int64_t cost = 0, std::initializer_list<Dictionary::Entry> extra = {}) {
        Dictionary c = plain(cost, extra);
        c.set("damage", damage);
        return c;
    }
    // Counts by prefix over the whole call list, so the result is a running total for the test and
    // does not depend on which card was reported.
    int reports() const {
        return static_cast<int>(std::count_if(services.calls.begin(), services.calls.end(),
                                              [](const std::string& c) { return c.starts_with("report_use_card:"); }));
    }
};

// The duel starts at 30 enemy hit points and 3 mana, so a claw of 3 damage and cost 1 leaves 27
// and 2. The handle dies while the discard pile gains an entry of that name, which is why the pile
// is checked by name and not through the handle.
TEST_F(CardPlayTest, AHitIsLoggedDiscardedAndCosted) {
    CardHandle claw = play(card("爪击"));
    EXPECT_EQ(core.enemy.hp, 27);
    EXPECT_EQ(core.player.mana, 2);
    EXPECT_FALSE(claw.is_live());
    EXPECT_EQ(pile_count(core.player.discard_pile, "爪击"), 1);
    EXPECT_EQ(logs(), std::vector<std::string>{"猕猴桃 使用了 爪击！ 造成 3 点伤害！"});
    EXPECT_TRUE(core.enemy.got_hit);
    EXPECT_TRUE(core.current_turn_played);
    EXPECT_EQ(services.calls, std::vector<std::string>{"report_use_card:爪击"});
}

TEST_F(CardPlayTest, AttackModifiersAndTheirClearing) {
    // Bonuses are added before the multiplier, and heavy is taken off after it: (10 + 3) × 1.5 is
    // 19.5, less 1 and without the fraction 18. In the second row 4 + 1 + 2 + 3 gives 10. In the
    // last, 0.5 less 1 would be negative and is held at 0, so the hit cannot heal.
    struct Case {
        const char* what;
        int64_t damage, boost, equip, permanent;
        double mult;
        int64_t heavy;
        int64_t dealt;
    } cases[] = {
        {"bonus, multiplier and heavy", 10, 3, 0, 0, 1.5, 1, 18},
        {"all three bonuses", 4, 1, 2, 3, 1.0, 0, 10},
        {"heavy never goes below 0", 1, 0, 0, 0, 0.5, 1, 0},
    };
    for (const Case& c : cases) {
        duel(4, 2);
        core.player.damage_boost = c.boost;
        core.player.equip_attack = c.equip;
        core.player.permanent_attack = c.permanent;
        core.player.next_damage_mult = c.mult;
        core.player.heavy_stacks = c.heavy;
        play(attack(c.damage));
        EXPECT_EQ(30 - core.enemy.hp, c.dealt) << c.what;
        // The one-shot values go back to neutral, 0 for the boost and 1.0 for the multiplier,
        // while the equipment and permanent bonuses must survive for the next attack.
        EXPECT_EQ(core.player.damage_boost, 0) << c.what;
        EXPECT_EQ(core.player.equip_attack, c.equip) << c.what;
        EXPECT_EQ(core.player.permanent_attack, c.permanent) << c.what;
        EXPECT_EQ(core.player.next_damage_mult, 1.0) << c.what;
    }
}

TEST_F(CardPlayTest, TheMirroredBoostOfTheSoulChainStays) {
    wear(true, "灵魂锁链");
    // The whole boost of 5 joins the hit, so 4 + 5 takes the enemy from 30 to 21. Afterwards the
    // boost falls back to the mirrored share of 2 instead of 0.
    core.player.damage_boost = 5;
    core.player.mirror_damage_boost = 2;
    play(attack(4));
    EXPECT_EQ(core.enemy.hp, 21);
    EXPECT_EQ(core.player.damage_boost, 2);
}

// A healing card must neither use nor clear the stored boost, which stays at 4 for the next
// attack.
TEST_F(CardPlayTest, ABonusOnlyJoinsAttacks) {
    core.player.damage_boost = 4;
    play(card("舔伤"));
    EXPECT_EQ(core.player.damage_boost, 4);
}

TEST_F(CardPlayTest, TowerAndFirstAttackFactors) {
    // With 53 active, 9 mana spent cuts 100 damage to 94, and 150 spent still leaves 5. The bonus
    // of 29 shrinks as damage grows: 20 becomes 22, but 50 only 51. When 29 and 43 are both
    // active, 29 alone applies, so 20 gives 22 and the weakening is not logged.
    struct Case {
        std::initializer_list<int64_t> ids;
        int64_t spent, damage;
        int64_t first, second;
        const char* log;
    } cases[] = {
        {{53}, 9, 100, 94, 94, nullptr},
        {{53}, 150, 100, 5, 5, nullptr},
        {{29}, 0, 20, 22, 20, "狭路相逢：首攻伤害 ×1.10"},
        {{29}, 0, 50, 51, 50, "狭路相逢：首攻伤害 ×1.02"},
        {{43}, 0, 20, 15, 20, "首攻削弱：首攻伤害 ×0.75"},
        {{29, 43}, 0, 20, 22, 20, "狭路相逢：首攻伤害 ×1.10"},
    };
    for (const Case& c : cases) {
        // Two hits of 100 would end a duel at the usual 30 hit points, so the enemy gets 500.
        duel(4, 2, 30, 500);
        view.clear();
        fields(c.ids);
        core.player._fb_tower_spent = c.spent;
        play(attack(c.damage));
        EXPECT_EQ(500 - core.enemy.hp, c.first) << c.damage;
        // The attacks cost 0, so the tower counter does not move between them and both hits are
        // cut alike. The factors of 29 and 43 are gone by the second hit, which deals the plain 20
        // or 50.
        play(attack(c.damage));
        EXPECT_EQ(500 - core.enemy.hp, c.first + c.second) << c.damage;
        if (c.log) {
            EXPECT_TRUE(logged(c.log)) << c.log;
        }
        if (c.ids.size() == 2) {
            EXPECT_FALSE(logged("首攻削弱：首攻伤害 ×0.75"));
        }
    }
}

TEST_F(CardPlayTest, ArmourAgainstTheHit) {
    // Armour of 5 against 3 damage leaves 2 over, which heals the enemy from 20 to 22. If the
    // enemy is vulnerable, the same hit deals 1 instead. The shield breaker turns 3 into 6 against
    // 4 armour, so 2 get through. Without armour it doubles nothing, yet a charge is still spent.
    struct Case {
        const char* what;
        int64_t temp, equip, vulnerable, breaker, damage;
        int64_t hp_after, temp_after, breaker_after;
        const char* log;
    } cases[] = {
        {"overflow heals the enemy", 5, 0, 0, 0, 3, 22, 0, 0, "猕猴桃 使用了 测试卡！ 护甲抵挡！恢复 2 生命"},
        {"vulnerable breaks through", 5, 0, 1, 0, 3, 19, 0, 0, "猕猴桃 使用了 测试卡！ 造成 1 点伤害！"},
        {"equipment armour stays", 0, 2, 0, 0, 5, 17, 0, 0, "猕猴桃 使用了 测试卡！ 造成 3 点伤害！"},
        {"shield breaker doubles against armour", 4, 0, 0, 2, 3, 18, 0, 1, "对护盾伤害翻倍！"},
        {"shield breaker wasted on bare skin", 0, 0, 0, 1, 3, 17, 0, 0, "猕猴桃 使用了 测试卡！ 造成 3 点伤害！"},
    };
    for (const Case& c : cases) {
        duel(4, 2, 30, 30);
        // Starting below the maximum of 30 leaves room for the overflow heal to show.
        core.enemy.hp = 20;
        core.enemy.temp_defense = c.temp;
        core.enemy.equip_defense = c.equip;
        core.enemy.vulnerable = c.vulnerable;
        core.player.double_vs_shield = c.breaker;
        play(attack(c.damage));
        EXPECT_EQ(core.enemy.hp, c.hp_after) << c.what;
        EXPECT_EQ(core.enemy.temp_defense, c.temp_after) << c.what;
        EXPECT_EQ(core.enemy.equip_defense, c.equip) << c.what;
        EXPECT_EQ(core.player.double_vs_shield, c.breaker_after) << c.what;
        EXPECT_TRUE(logged(c.log)) << c.what;
    }
}

// Immunity cancels both the damage and the cold stacks, and is used up by doing so. The temporary
// armour is lost all the same, and the card still goes to the discard pile. The usual line about
// using the card is replaced by the immunity line.
TEST_F(CardPlayTest, AnImmuneEnemySpendsItsImmunityAndTakesNoDebuff) {
    core.enemy.immune = true;
    core.enemy.temp_defense = 4;
    CardHandle cold = play(card("寒气侵袭+"));
    EXPECT_FALSE(core.enemy.immune);
    EXPECT_EQ(core.enemy.cold_stacks, 0);
    EXPECT_EQ(core.enemy.temp_defense, 0);
    EXPECT_EQ(core.enemy.hp, 30);
    EXPECT_EQ(logs(), std::vector<std::string>{"攻击被免疫！"});
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"免疫"});
    EXPECT_FALSE(cold.is_live());
    EXPECT_EQ(pile_count(core.player.discard_pile, "寒气侵袭+"), 1);
}

TEST_F(CardPlayTest, DebuffScalingByTheTriplingPetAndFieldEffects) {
    // Enemy pet 5 triples a debuff, field effect 21 halves it and 51 doubles it. For the cold
    // card, whose base is 2, this gives 6 on pet 5, then 3 with 21 or 12 with 51. On pet 2, 21 and
    // 51 together cancel out to 2. The member pointer lets one loop check cold, poison and raised
    // cost.
    struct Case {
        std::string card_name;
        int64_t enemy_pet;
        std::initializer_list<int64_t> ids;
        int64_t Side::*stacks;
        int64_t expected;
    } cases[] = {
        {"寒气侵袭+", 5, {}, &Side::cold_stacks, 6},
        {"寒气侵袭+", 5, {21}, &Side::cold_stacks, 3},
        {"寒气侵袭+", 5, {51}, &Side::cold_stacks, 12},
        {"寒气侵袭+", 2, {21}, &Side::cold_stacks, 1},
        {"寒气侵袭+", 2, {21, 51}, &Side::cold_stacks, 2},
        {"招蜂引蝶", 2, {}, &Side::poison_stacks, 2},
        {"招蜂引蝶", 5, {21}, &Side::poison_stacks, 3},
        {"撕裂", 5, {}, &Side::cost_up, 3},
        {"撕裂", 2, {51}, &Side::cost_up, 2},
    };
    for (const Case& c : cases) {
        duel(4, c.enemy_pet, 30, 100);
        core.enemy.frozen = true;  // no feather dodge
        core.player.mana = 10;
        fields(c.ids);
        play(card(c.card_name));
        EXPECT_EQ(core.enemy.*c.stacks, c.expected) << c.card_name << " vs pet " << c.enemy_pet;
    }
}

TEST_F(CardPlayTest, StatusEffectsOfTheGeneralPath) {
    struct Case {
        int effect;
        bool Side::*flag;
        bool on_enemy;
    } cases[] = {
        {E::IMMUNE, &Side::immune, false},
        {E::STEALTH, &Side::stealth, false},
        {E::REFLECT, &Side::reflect, false},
    };
    for (const Case& c : cases) {
        duel(4, 2);
        play(plain(0, {{"effect", c.effect}}));
        // The argument of side is true for the player, so the flag of the row is negated here.
        EXPECT_TRUE(core.side(!c.on_enemy).*c.flag) << c.effect;
        EXPECT_TRUE(logs().empty()) << "a pure status card writes no line";
    }
    // These plays share one duel on purpose. Each checks a different field, so the stacks left by
    // the earlier cards do not disturb the later checks.
    duel(4, 2);
    play(plain(0, {{"effect", int(E::COST_DOWN)}}));
    EXPECT_EQ(core.player.cost_down, 1);
    play(attack(1, 0, {{"effect", int(E::BURN)}}));
    EXPECT_EQ(core.enemy.burn_stacks, 2);
    play(attack(1, 0, {{"effect", int(E::PARASITE)}}));
    EXPECT_EQ(core.enemy.parasite_stacks, 1);
    play(attack(1, 0, {{"effect", int(E::FREEZE)}}));
    EXPECT_TRUE(core.enemy.frozen);
    EXPECT_EQ(core.enemy.frozen_turns, 1);

    duel(4, 0);  // 乌黔 is immune to freezing
    play(attack(1, 0, {{"effect", int(E::FREEZE)}}));
    EXPECT_FALSE(core.enemy.frozen);
    EXPECT_TRUE(logged("乌鹞免疫冰冻"));
}

TEST_F(CardPlayTest, PerCardFieldEffectPenalties) {
    // Each row holds its own script, because the effects need different numbers of plays and
    // different checks. The scripts capture the fixture and run only after the loop has set up the
    // duel and the field effects.
    struct Case {
        const char* what;
        std::initializer_list<int64_t> ids;
        std::function<void()> act;
    } cases[] = {
        {"14: every third card draws one",
         {14},
         [this] {
             // Exactly one card is waiting in the draw pile, so finding it in the hand proves that
             // the third play drew it and the first two did not.
             core.player.draw_pile.push_back(card("舔伤"));
             play(attack(1));
             play(attack(1));
             EXPECT_FALSE(hand_has(true, "舔伤"));
             play(attack(1));
             EXPECT_TRUE(hand_has(true, "舔伤"));
             EXPECT_TRUE(logged("连锁反应：额外抽1张"));
         }},
        {"15: the first card is free",
         {15},
         [this] {
             play(card("舔伤"));
             EXPECT_EQ(core.player.mana, 3);
             EXPECT_EQ(logs().front(), "首卡免费：本回合第一张卡费用全免（原费 1）");
             play(card("舔伤"));
             EXPECT_EQ(core.player.mana, 2);
         }},
        {"15: a free card uses up the free play silently",
         {15},
         [this] {
             // The free play goes to the first card even if that card costs nothing. The second
             // card therefore pays its 1 mana, and no line announces a saving.
             play(attack(1, 0));
             play(attack(1, 1));
             EXPECT_EQ(core.player.mana, 2);
             EXPECT_FALSE(logs().front().starts_with("首卡免费"));
         }},
        {"20: two cards a turn",
         {20},
         [this] {
             play(attack(1));
             play(attack(1));
             // Cleared by hand to show that even a refused third card marks the turn as played,
             // although the card itself stays in the hand.
             core.current_turn_played = false;
             view.clear();
             CardHandle third = play(attack(1));
             EXPECT_EQ(logs(), std::vector<std::string>{"无尽能源：本回合已达出牌上限（2张）"});
             EXPECT_TRUE(core.current_turn_played);
             EXPECT_TRUE(third.is_live());
         }},
        {"55: three cards a turn",
         {55},
         [this] {
             for (int i = 0; i < 3; ++i) play(attack(1));
             view.clear();
             CardHandle fourth = play(attack(1));
             EXPECT_EQ(logs(), std::vector<std::string>{"泥沼：本回合已达出牌上限（3张）"});
             EXPECT_TRUE(fourth.is_live());
         }},
        {"27: a level-0 card uses up the turn's derivation",
         {27},
         [this] {
             // The level-0 card has no lower row to give but still uses up the derivation, so the
             // level-2 card after it adds nothing and the hand ends empty.
             play(card("爪击-"));
             play(card("爪击+"));
             EXPECT_EQ(live_cards(true), 0);
         }},
        {"27: a level-2 card gives its level-1 row",
         {27},
         [this] {
             play(card("爪击+"));
             EXPECT_TRUE(hand_has(true, "爪击"));
             EXPECT_TRUE(logged("备用方案：获得衍生卡「爪击」"));
         }},
        {"38: repeats of a kind cost more",
         {38},
         [this] {
             // Both levels count under the base name, so the second claw is a repeat. It costs 1 +
             // 1, and the two plays use up all 3 mana.
             play(card("爪击-"));
             play(card("爪击+"));
             EXPECT_EQ(core.player._fb_same_card_count.get_int("爪击", 0), 2);
             EXPECT_EQ(core.player.mana, 3 - 1 - 2);
         }},
        {"41: the cost hurts but never kills",
         {41},
         [this] {
             // A cost of 5 against 2 hit points stops at 1. The log and the floating label still
             // show the full 5, not the 1 point really lost.
             core.player.hp = 2;
             core.player.mana = 5;
             play(plain(5, {{"effect", int(E::STEALTH)}}));
             EXPECT_EQ(core.player.hp, 1);
             EXPECT_TRUE(logged("耗卡反噬：受到 5 点固定伤害"));
             EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"-5"});
         }},
        {"42: a card with an effect raises the hand's costs",
         {42},
         [this] {
             play(attack(1));
             EXPECT_EQ(core.player._fb_skill_cost_bonus, 0);
             // Held in the hand while the effect card is played, to show that the surcharge
             // reaches the card's own record: its cost goes from 1 to 2.
             CardHandle kept = in_hand(card("爪击"));
             play(card("舔伤"));
             EXPECT_EQ(core.player._fb_skill_cost_bonus, 1);
             EXPECT_TRUE(logged("状态反噬：手牌费用 +1（当前 +1）"));
             EXPECT_EQ(kept.card_data().get_int("cost", 0), 2);
         }},
        {"47: every second card takes one more mana",
         {47},
         [this] {
             // The second card spends all 3 mana, so there is nothing more to take and no line is
             // written. With 5 mana the same pair leaves 5 - 3 - 1 = 1 and the line appears.
             play(attack(1, 0));
             play(attack(1, 3));
             EXPECT_EQ(core.player.mana, 0);
             EXPECT_FALSE(logged("疲惫感：本回合已出 2 张，-1 行动力"));
             duel(4, 2);
             fields({47});
             core.player.mana = 5;
             play(attack(1, 0));
             play(attack(1, 3));
             EXPECT_EQ(core.player.mana, 1);
             EXPECT_TRUE(logged("疲惫感：本回合已出 2 张，-1 行动力"));
         }},
        {"50: one hand card a turn turns into a heart demon",
         {50},
         [this] {
             // With one other card in the hand, the card that turns is certain. The second one
             // stays live because the change happens once a turn.
             in_hand(card("守护"));
             play(attack(1));
             EXPECT_FALSE(hand_has(true, "守护"));
             EXPECT_TRUE(logged("你手牌被污染，一张卡变成心魔"));
             CardHandle kept = in_hand(card("守护"));
             play(attack(1));
             EXPECT_TRUE(kept.is_live());
         }},
        {"53: what the cards cost is counted",
         {53},
         [this] {
             play(card("舔伤"));
             play(attack(1, 2));
             EXPECT_EQ(core.player._fb_tower_spent, 3);
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel(4, 2);
        view.clear();
        fields(c.ids);
        c.act();
    }
}

TEST_F(CardPlayTest, LowHpDiscountAndSelfDamage) {
    // The card costs 4 at 6 hit points (5 mana becomes 1) but only 2 at 5 hit points (3 becomes
    // 1), so the rows stand on either side of the discount limit.
    struct Case {
        int64_t hp, mana, mana_after;
    } cases[] = {{5, 3, 1}, {6, 5, 1}};
    for (const Case& c : cases) {
        duel(4, 2);
        core.player.hp = c.hp;
        core.player.mana = c.mana;
        play(card("生死一念"));
        EXPECT_EQ(core.player.mana, c.mana_after) << c.hp;
        EXPECT_TRUE(core.player.stealth);
        EXPECT_EQ(core.player.damage_boost, 2);
        EXPECT_TRUE(logged("祷告已悬挂：「生死一念」"));
        ASSERT_EQ(core.prayer_list.size(), 1);
        Dictionary prayer = core.prayer_list[0].as_dict();
        EXPECT_EQ(
            prayer,
            (Dictionary{{"owner", 0}, {"turns_left", 1}, {"effect", "armor"}, {"value", 4}, {"name", "生死一念"}}));
    }

    // The self-damage stops at 1 hit point. In that row nothing is lost, so the achievement
    // counter must stay at 0 and no loss line may appear.
    for (auto [hp, after, loss] : {std::tuple<int64_t, int64_t, int64_t>{10, 9, 1}, {1, 1, 0}}) {
        duel(4, 2);
        view.clear();
        // The counter and the log start empty for each row, so the second row cannot pass or fail
        // on what the first one left.
        core.ach_self_hp_loss = 0;
        core.player.hp = hp;
        play(card("以我为基-"));
        EXPECT_EQ(core.player.hp, after);
        EXPECT_EQ(core.ach_self_hp_loss, loss);
        EXPECT_EQ(logged("猕猴桃 以自身为基，损失 1 点生命"), loss == 1);
    }
}

TEST_F(CardPlayTest, HealsArmourAndBarrier) {
    core.player.hp = 20;
    play(card("舔伤"));
    EXPECT_EQ(core.player.hp, 23);
    EXPECT_EQ(core.battle_total_heal, 3);
    EXPECT_TRUE(logged("猕猴桃 使用了 舔伤！ 回复 3 点生命！"));

    play(card("守护"));
    EXPECT_EQ(core.player.temp_defense, 3);
    EXPECT_TRUE(logged("猕猴桃 使用了 守护！ 获得 3 点临时护甲！"));

    duel(4, 2);
    core.player.hp = 10;
    core.player.mana = 5;
    play(card("叶绿素"));
    EXPECT_EQ(core.player.hp, 16);  // 5 + max(1, int(30 × 0.05))
    EXPECT_EQ(core.player.barrier, 1);
    EXPECT_TRUE(logged("猕猴桃 获得了 1 层屏障"));

    duel(4, 2);
    core.player.hp = 20;
    play(card("55开"));
    EXPECT_EQ(core.player.hp, 20) << "a card that deals damage gets none of its heal";
    EXPECT_EQ(core.enemy.hp, 28);
}

TEST_F(CardPlayTest, ManaBasedHeal) {
    // Both pets have 7 mana left after paying. Pet 4 heals 7, one for each mana, while pet 3 gets
    // a boosted 22.
    struct Case {
        int64_t pet, healed;
    } cases[] = {{3, 22}, {4, 7}};
    for (const Case& c : cases) {
        // The maximum of 50 matters: a heal of 22 from 10 reaches 32, which a maximum of 30 would
        // cut short.
        duel(c.pet, 2, 50);
        core.player.hp = 10;
        core.player.mana = 9;  // 7 left after paying 2
        play(card("摆烂"));
        EXPECT_EQ(core.player.hp, 10 + c.healed) << c.pet;
        EXPECT_EQ(core.player.mana, 0);
        EXPECT_TRUE(core.player.stealth);
    }
}

// Both heals come from the hit itself: 5 damage returns 3 with life steal, and 1 for pet 3 without
// it. Neither is added to the battle's heal total, unlike the heal of a healing card.
TEST_F(CardPlayTest, LifeStealAndTheHealBoostedPetsHitHeal) {
    core.player.hp = 20;
    play(attack(5, 0, {{"effect", int(E::LIFE_STEAL)}}));
    EXPECT_EQ(core.player.hp, 23);
    EXPECT_EQ(core.battle_total_heal, 0);

    duel(3, 2, 30);
    core.player.hp = 20;
    play(attack(5));
    EXPECT_EQ(core.player.hp, 21);
    EXPECT_EQ(core.battle_total_heal, 0);
}

// The copy must not reach the discard pile, where it could come back later. The view is still told
// to move the card to a pile, so the call count alone would not reveal the difference.
TEST_F(CardPlayTest, AConsumableCopyLeavesTheBattle) {
    CardHandle copy = play(card("爪击", {{"consumable", true}}));
    EXPECT_FALSE(copy.is_live());
    EXPECT_TRUE(core.player.discard_pile.empty());
    EXPECT_EQ(view.count("card_to_pile:爪击"), 1);
}

// A play spread over waits keeps the turn closed: no second play, no end of
// the turn, until it has resolved.
TEST_F(CardPlayTest, ASecondPlayWhileOneResolvesIsRefused) {
    // With virtual time the first play stops at its first wait, so the input below arrives while
    // it is still resolving.
    view.virtual_time = true;
    CardHandle first = in_hand(card("爪击"));
    CardHandle second = in_hand(card("爪击"));
    core._on_card_clicked(first);
    core.press_target(Target::ENEMY_HERO);
    EXPECT_TRUE(core._play_resolving);
    core._on_card_clicked(second);
    core.press_target(Target::ENEMY_HERO);
    core.play_card(second);
    core._on_end_turn_pressed();
    EXPECT_EQ(view.count("end_turn:off"), 1);
    // Runs the pending waits to their end. Only the first claw may have hit by then, giving 27 and
    // not 24, and the end-turn button must be switched on again as the last view call.
    tree.run_until_idle(600.0);
    std::vector<std::string> lines = logs();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), BattleCore::PLAY_BUSY_TEXT), 3);
    EXPECT_TRUE(second.is_live());
    EXPECT_EQ(core.enemy.hp, 27);
    EXPECT_TRUE(core.is_player_turn);
    EXPECT_TRUE(core.turn_active);
    EXPECT_FALSE(core._play_resolving);
    EXPECT_EQ(view.calls.back(), "end_turn:on");

    // The refusals must leave the second card usable, so it now hits as usual and takes the enemy
    // from 27 to 24.
    play(second, Target::ENEMY_HERO);
    EXPECT_EQ(core.enemy.hp, 24);
}

// The chain draw of field effect 14 waits while the card is still in the hand.
TEST_F(CardPlayTest, TheSameCardCannotBePlayedTwiceDuringTheChainDraw) {
    view.virtual_time = true;
    fields({14});
    // Two plays already counted make the claw the third, which is what sets off the chain draw and
    // its wait.
    core.player._fb_cards_played = 2;
    core.player.draw_pile.push_back(card("舔伤"));
    CardHandle claw = in_hand(card("爪击"));
    core._on_card_clicked(claw);
    core.press_target(Target::ENEMY_HERO);
    // Repeats the play during that wait. If it were accepted, the enemy would stand at 24, or the
    // cost and the discard would be counted twice.
    core.play_card(claw);
    tree.run_until_idle(600.0);
    EXPECT_EQ(core.enemy.hp, 27);
    EXPECT_EQ(core.player.mana, 2);
    EXPECT_EQ(pile_count(core.player.discard_pile, "爪击"), 1);
}

// Three plays go unreported first: one without mana, one over the limit of field effect 20, and
// one card played with 50 money although mana is 3. The last attack costs 0 and is reported, so a
// play counts as paid even when its price is nothing.
TEST_F(CardPlayTest, OnlyAPaidPlayIsReportedToTheDailyTasks) {
    core.player.mana = 0;
    play(card("爪击"));
    fields({20});
    core.player._fb_cards_this_turn = 2;
    play(attack(1));
    // Lifts the two-card limit; otherwise the turn count of 2 set above would also block the plays
    // that follow.
    fields({});
    core.player_money = 50;
    core.player.mana = 3;
    play(card("有钱任性+"));
    EXPECT_EQ(reports(), 0);
    play(attack(1));
    EXPECT_EQ(reports(), 1);
}

}  // namespace
}  // namespace cp
