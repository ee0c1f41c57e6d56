/*
 * Checks worn items that work only while their wearer also holds a passive skill card of the same
 * slot, then the break flow strike and the feather's dodge against it. Items and cards are set up
 * per side, and the core's steps are called directly. Where chance decides, seed_rng receives a
 * predicate describing the rolls the test needs, in the order the core draws them.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

class ItemPassivesTest : public PlayFixture {};

// The gate looks at the card's flags and slot and not at its name, and it is kept apart for each
// side and slot.
TEST_F(ItemPassivesTest, AnyPassiveSkillCardOfTheSlotOpensTheGate) {
    EXPECT_FALSE(core._has_passive_skill_card(false, "equipment"));
    CardHandle other = give(
        false, Dictionary{{"name", "别的技能"}, {"is_skill", true}, {"is_passive", true}, {"slot_type", "equipment"}});
    EXPECT_TRUE(core._has_passive_skill_card(false, "equipment"));
    EXPECT_FALSE(core._has_passive_skill_card(false, "weapon"));
    EXPECT_FALSE(core._has_passive_skill_card(true, "equipment"));
    give(false, Dictionary{{"name", "主动技能"}, {"is_skill", true}, {"slot_type", "weapon"}});
    EXPECT_FALSE(core._has_passive_skill_card(false, "weapon")) << "an active skill card is no gate";
    // The slot comes first and the side second here, the reverse of the query above.
    core._clear_skill_cards("equipment", false);
    EXPECT_FALSE(other.is_live());
    EXPECT_FALSE(core._has_passive_skill_card(false, "equipment"));
}

TEST_F(ItemPassivesTest, TheIceSilkSleeveHalvesTheColdOfAPlay) {
    // The play leaves 2 stacks of cold. They become 1 only when the sleeve is worn and the passive
    // card is held; either one alone changes nothing.
    struct Case {
        bool worn, passive_card;
        int64_t cold;
    } cases[] = {{true, true, 1}, {true, false, 2}, {false, true, 2}};
    for (const Case& c : cases) {
        duel(4, 2);
        if (c.worn) wear(false, "冰丝袖");
        if (c.passive_card) give_passive(false, "equipment");
        play(card("寒气侵袭+"));
        EXPECT_EQ(core.enemy.cold_stacks, c.cold) << c.worn << c.passive_card;
    }
}

TEST_F(ItemPassivesTest, TheEnemysGlassesEarnNothing) {
    wear(false, "猫猫墨镜");
    give_passive(false, "equipment");
    core._tick_glasses_bonus(false);
    EXPECT_EQ(core.enemy.glasses_bonus, 0);
    EXPECT_EQ(core.player.glasses_bonus, 0);
    // The same setup on the player's side earns 1, so the zeros above come from the side and not
    // from a missing condition.
    wear(true, "猫猫墨镜");
    give_passive(true, "equipment");
    core._tick_glasses_bonus(true);
    EXPECT_EQ(core.player.glasses_bonus, 1);
}

TEST_F(ItemPassivesTest, TheFeatherDodgesTheBreakFlowOnceWithoutTheCoin) {
    duel(7, 5);
    core.player_pet_level = 10;
    core.player.damage_boost = 3;
    wear(false, "幸运硬币");
    give_passive(false, "equipment");
    // The first roll fails the dodge and the second would pass it. If the lucky coin granted a
    // reroll here, the enemy would stay at 30.
    seed_rng([](Rng& r) { return r.randf() >= 0.5 && r.randf() < 0.5; });
    core._trigger_break_flow(true);
    EXPECT_LT(core.enemy.hp, 30) << "no second roll for the break flow";
    EXPECT_EQ(core.player.damage_boost, 0);

    duel(7, 5);
    core.player_pet_level = 10;
    core.player.damage_boost = 3;
    view.clear();
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    core._trigger_break_flow(true);
    EXPECT_EQ(core.enemy.hp, 30);
    EXPECT_EQ(core.player.damage_boost, 0) << "the boost is spent before the dodge";
    EXPECT_EQ(logs(), std::vector<std::string>{"羽毛闪避了断流！"});
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"闪避"});
    EXPECT_EQ(view.count("play_feather_dodge:enemy"), 1);

    duel(7, 5);
    core.player_pet_level = 10;
    // The roll would win the dodge again, yet the strike lands for 2 and takes 30 to 28.
    core.enemy.frozen = true;
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    core._trigger_break_flow(true);
    EXPECT_EQ(core.enemy.hp, 28) << "a frozen feather does not dodge";
}

TEST_F(ItemPassivesTest, ALethalBreakFlowEndsTheBattle) {
    duel(2, 7);
    // With both differences at 0 the strike still deals 4, more than the 3 HP left, and the HP
    // stops at 0.
    core.player.hp = 3;
    core.player_pet_level = 20;
    core._trigger_break_flow(false);
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_TRUE(logged("断流：手牌差 0 / 行动值差 0 → 造成 4 点伤害"));
}

}  // namespace
}  // namespace cp
