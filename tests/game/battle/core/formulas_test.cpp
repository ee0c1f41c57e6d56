/*
 * Checks the computation of a card's cost and damage from souls, level, health and field effects,
 * mostly by calling the two formulas on small made-up cards. The later tests follow the cost into
 * the hand, where drawing and _update_dynamic_costs_in_hand store it in the card's record. Pricing
 * a record also writes its _orig_cost, so cases use fresh records or duplicates to stay
 * independent of each other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BattleFixture.h"

namespace cp {
namespace {

class FormulasTest : public BattleFixture {
protected:
    void SetUp() override { duel(0, 2); }
};

TEST_F(FormulasTest, OrigCostIsRecordedOnceAndEveryComputationStartsFromIt) {
    Dictionary c = plain(3);
    EXPECT_EQ(core._get_dynamic_cost(c, true), 3);
    EXPECT_EQ(c.get_int("_orig_cost", -1), 3);
    // Changing cost alone has no effect once _orig_cost is stored. A lasting change of price has
    // to set both.
    c.set("cost", 2);
    EXPECT_EQ(core._get_dynamic_cost(c, true), 3);
}

// Base price 1 plus souls: 6 souls give 7, and 9 souls still give 7. From level 10 a talent costs
// the player 1 less, so 7 becomes 6, but never below 1. The enemy still pays 7, and level 9 is too
// low.
TEST_F(FormulasTest, SoulPricesAndTalentDiscount) {
    struct Case {
        int64_t souls, level;
        bool talent, is_player;
        int64_t expected;
    } cases[] = {
        {0, 1, false, true, 1}, {6, 1, false, true, 7},  {9, 1, false, true, 7}, {6, 10, true, true, 6},
        {0, 10, true, true, 1}, {6, 10, true, false, 7}, {6, 9, true, true, 7},
    };
    for (const Case& c : cases) {
        core.player_pet_level = c.level;
        core.side(c.is_player).souls = c.souls;
        Dictionary card = plain(1, {{"cost_based_on_souls", true}, {"is_talent", c.talent}});
        EXPECT_EQ(core._get_dynamic_cost(card, c.is_player), c.expected)
            << "souls " << c.souls << " level " << c.level << " talent " << c.talent;
    }
}

TEST_F(FormulasTest, TalentRecognisedByNameIsDiscountedForThePlayerOnly) {
    core.player_pet_level = 10;
    Dictionary talent = CardDatabase::get_talents(0)[0].as_dict().duplicate(true);
    // Without the flag, the name is all that is left to mark the card as a talent.
    talent.erase("is_talent");
    talent.set("cost", 3);
    // Duplicated before either call, so that the _orig_cost written for one side cannot reach the
    // other side's record.
    Dictionary enemy_copy = talent.duplicate(true);
    EXPECT_EQ(core._get_dynamic_cost(talent, true), 2);
    EXPECT_EQ(core._get_dynamic_cost(enemy_copy, false), 3);
}

TEST_F(FormulasTest, FieldEffectModifiersOfTheCost) {
    // 背水一战 uses int(max HP x 0.3): with 30 max HP, 8 HP is below 9 and 9 is not.
    fields({28});
    core.player.hp = 8;
    EXPECT_EQ(core._get_dynamic_cost(plain(3), true), 2);
    // The discount stops at 1 but does not lift a free card up to 1, as the next check shows.
    EXPECT_EQ(core._get_dynamic_cost(plain(1), true), 1);
    EXPECT_EQ(core._get_dynamic_cost(plain(0), true), 0);
    core.player.hp = 9;
    EXPECT_EQ(core._get_dynamic_cost(plain(3), true), 3);

    fields({38});
    Dictionary guard = card("守护");
    EXPECT_EQ(core._get_dynamic_cost(guard.duplicate(true), true), guard.get_int("cost", 0));
    core.player._fb_same_card_count.set("守护", 2);
    // The count is kept under the base name, so the upgraded card pays for two earlier plays of
    // the plain one.
    EXPECT_EQ(core._get_dynamic_cost(card("守护+"), true), guard.get_int("cost", 0) + 2);
    core.player._fb_same_card_count.set("守护", 30);
    // A surcharge of 30 would go far beyond it, but the price stops at 10.
    EXPECT_EQ(core._get_dynamic_cost(card("守护"), true), 10);

    fields({42});
    EXPECT_EQ(core._get_dynamic_cost(plain(11), true), 10);
    core.player._fb_skill_cost_bonus = 2;
    EXPECT_EQ(core._get_dynamic_cost(plain(3), true), 5);

    fields({});
    // The ceiling of 10 comes from the field effects: with none active a card of 11 keeps its
    // price.
    EXPECT_EQ(core._get_dynamic_cost(plain(11), true), 11);
}

TEST_F(FormulasTest, GreenResonanceNeedsFourGreenCardsInHand) {
    fields({4});
    // What makes a card green is its front_texture, not its cost: the fourth card costs 0 and
    // still counts.
    auto green = [](int64_t cost) { return plain(cost, {{"front_texture", "assets/cards/cost_1.png"}}); };
    for (int i = 0; i < 3; ++i) give(true, green(2));
    EXPECT_EQ(core._get_dynamic_cost(core.player.hand[0].card_data(), true), 2);
    give(true, green(0));
    // The fourth green card takes 1 off the first: 2 becomes 1. A green card of 0 stays at 0.
    EXPECT_EQ(core._get_dynamic_cost(core.player.hand[0].card_data(), true), 1);
    EXPECT_EQ(core._get_dynamic_cost(core.player.hand[3].card_data(), true), 0);
    EXPECT_EQ(core._get_dynamic_cost(plain(2), true), 2);  // not green itself
}

// The level rows use whole tens: 9 adds nothing, 10 adds 1, 20 adds 2. Shares round up and are
// added to flat damage: 5% of 31 is 1.55 and gives 2, and 10% of 50 on top of 1 gives 6. In the
// first row the printed 99 is not used at all.
TEST_F(FormulasTest, DynamicDamage) {
    struct Case {
        const char* what;
        Dictionary card;
        int64_t level, souls, opp_max, opp_hp;
        bool is_player;
        int64_t expected;
    } cases[] = {
        {"souls and level", plain(0, {{"damage", 99}, {"damage_based_on_souls", true}}), 25, 3, 30, 30, true, 18},
        {"per 10 levels at 9", plain(0, {{"damage", 3}, {"damage_per_10_levels", 1}}), 9, 1, 30, 30, true, 3},
        {"per 10 levels at 10", plain(0, {{"damage", 3}, {"damage_per_10_levels", 1}}), 10, 1, 30, 30, true, 4},
        {"enemy uses the player's level", plain(0, {{"damage", 3}, {"damage_per_10_levels", 1}}), 20, 1, 30, 30, false,
         5},
        {"share of max HP rounds up", plain(0, {{"damage_percent_enemy_max", 0.05}}), 1, 1, 31, 31, true, 2},
        {"share of current HP rounds up", plain(0, {{"damage_percent_enemy_current", 0.05}}), 1, 1, 30, 1, true, 1},
        {"the enemy's share is of the player", plain(0, {{"damage", 1}, {"damage_percent_enemy_max", 0.1}}), 1, 1, 50,
         50, false, 6},
    };
    for (Case& c : cases) {
        // One level serves both sides; there is no separate one for the enemy.
        core.player_pet_level = c.level;
        core.side(c.is_player).souls = c.souls;
        Side& opp = core.side(!c.is_player);
        opp.max_hp = c.opp_max;
        opp.hp = c.opp_hp;
        EXPECT_EQ(core._get_dynamic_damage(c.card, c.is_player), c.expected) << c.what;
        // A card in hand is worked out from its facts: the same numbers.
        EXPECT_EQ(core._get_dynamic_damage(give(c.is_player, c.card), c.is_player), c.expected) << c.what;
    }
}

TEST_F(FormulasTest, LowHpCardCostsTwoLessBelowTwentyPercentOfMaxHp) {
    duel(0, 2, 100, 100);
    // A fifth of 100 is 20, and the discount needs less than that: 19 gets it, and exactly 20
    // further down does not.
    core.player.hp = 19;
    core.player.draw_pile.push_back(plain(4, {{"cost_reduce_low_hp", true}}));
    run(core.draw_card(true));
    // This record shares its data with the card in hand, so the refresh below is visible through
    // it without fetching it again.
    Dictionary drawn = core.player.hand.back().card_data();
    EXPECT_EQ(drawn.get_int("cost", -1), 2);
    EXPECT_EQ(drawn.get_int("base_cost", -1), 4);
    core.player.hp = 20;
    core._update_dynamic_costs_in_hand(true);
    EXPECT_EQ(drawn.get_int("cost", -1), 4);
}

TEST_F(FormulasTest, LowHpDiscountOfACardAddedToTheHandIsNeverTakenTwice) {
    duel(0, 2, 100, 30);
    core.player.hp = 10;
    CardHandle c = give(true, plain(4, {{"cost_reduce_low_hp", true}}));
    core._update_dynamic_costs_in_hand(true);
    // Taken once, 4 becomes 2. If a refresh started from the discounted price instead of
    // _orig_cost, the next one would give 0.
    EXPECT_EQ(c.card_data().get_int("cost", -1), 2);
    core._get_dynamic_cost(c.card_data(), true);  // a price check between two refreshes
    core._update_dynamic_costs_in_hand(true);
    EXPECT_EQ(c.card_data().get_int("cost", -1), 2);
    EXPECT_EQ(c.card_data().get_int("_orig_cost", -1), 4);
}

// The hand is re-priced only when an input of the cost has changed: the same
// refresh twice touches no card the second time, and each kind of input
// change re-prices the whole hand.
TEST_F(FormulasTest, HandIsRepricedOnlyWhenAnInputOfTheCostChanges) {
    struct Case {
        const char* what;
        std::function<void(BattleCore&)> change;
    } cases[] = {
        {"HP below a fifth", [](BattleCore& c) { c.player.hp = 19; }},
        {"souls", [](BattleCore& c) { c.player.souls += 1; }},
        {"a field effect", [](BattleCore& c) { c.active_field_buffs.push_back(BattleCore::field_buff_pool()[27]); }},
        {"the status surcharge", [](BattleCore& c) { c.player._fb_skill_cost_bonus += 1; }},
    };
    for (const Case& c : cases) {
        duel(0, 2, 100, 100);
        // Effect 42 has to be active for the surcharge in the last row to count.
        fields({42});
        give(true, plain(4, {{"cost_based_on_souls", true}}));
        give(true, plain(4));
        give(true, plain(4, {{"cost_reduce_low_hp", true}}));
        core._update_dynamic_costs_in_hand(true);
        // Drops the calls of the first refresh, so the count of 0 belongs to the repeated one
        // alone.
        view.clear();
        core._update_dynamic_costs_in_hand(true);
        EXPECT_EQ(view.count("update_cost"), 0) << c.what;
        c.change(core);
        core._update_dynamic_costs_in_hand(true);
        // All three cards are updated even when the change concerns one of them: souls, for
        // instance, enter only the first card's price.
        EXPECT_EQ(view.count("update_cost"), 3) << c.what;
    }
    // Relies on the surcharge being the last row, since the duel it left behind is the one read
    // here: 4 + 1 makes 5.
    EXPECT_EQ(core.player.hand[1].card_data().get_int("cost", -1), 5) << "the surcharge reached the cost";
}

}  // namespace
}  // namespace cp
