/*
 * Covers the dodge of pet 5, first as the enemy facing played cards, then as the player through
 * _check_dodge_enemy. Each test arranges the coming random draws, plays a card and reads whether
 * damage, piles, mana and streaks show a dodge or a hit. The draws must be arranged after duel and
 * right before the play, since any other draw in between would use them up.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

// 羽毛 (pet 5) dodges with chance 0.5: one draw of the Rng below 0.5.
class FeatherDodgeTest : public PlayFixture {
protected:
    void SetUp() override { duel(4, 5); }
    void dodge_next() {
        // The condition speaks of the first draw only; draws after it are left open.
        seed_rng([](Rng& r) { return r.randf() < 0.5; });
    }
    void miss_next() {
        seed_rng([](Rng& r) { return r.randf() >= 0.5; });
    }
    Dictionary attack(int64_t cost, std::initializer_list<Dictionary::Entry> extra = {}) {
        Dictionary c = plain(cost, extra);
        // Set after the extras, so a damage value passed in by a caller would be overwritten.
        c.set("damage", 4);
        return c;
    }
};

TEST_F(FeatherDodgeTest, ADodgedCardHasNoEffectAndWaitsInTheDiscardPile) {
    dodge_next();
    CardHandle claw = play(card("爪击"));
    EXPECT_EQ(core.enemy.hp, 30);
    EXPECT_EQ(logs(), std::vector<std::string>{"羽毛闪避了 爪击 ！"});
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"闪避"});
    EXPECT_EQ(view.count("play_feather_dodge:enemy"), 1);
    EXPECT_FALSE(claw.is_live());
    EXPECT_EQ(pile_count(core.player.discard_pile, "爪击"), 1);
    EXPECT_EQ(core.ach_enemy_dodge_streak, 1);
    // A dodge does not count as being hit, so whatever depends on got_hit stays off.
    EXPECT_FALSE(core.enemy.got_hit);

    duel(4, 5);
    dodge_next();
    // A consumable card is used up even when dodged, unlike an ordinary one, which goes to the
    // discard pile.
    play(card("爪击", {{"consumable", true}}));
    EXPECT_TRUE(core.player.discard_pile.empty());
}

TEST_F(FeatherDodgeTest, NoRollWhenFrozenOrNotAimedAtIt) {
    // The roll is prepared as a dodge, yet the claw takes its 3 health: a frozen target does not
    // get to roll.
    core.enemy.frozen = true;
    dodge_next();
    play(card("爪击"));
    EXPECT_EQ(core.enemy.hp, 27);

    duel(4, 5);
    dodge_next();
    core.player.hp = 20;
    play(card("舔伤"));
    play(CardDatabase::HEART_DEMON_CARDS()[2].as_dict().duplicate(true));  // 赎罪之礼, played on oneself
    EXPECT_EQ(core.player.hp, 22);
    EXPECT_EQ(core.ach_enemy_dodge_fail_streak, 0) << "no roll was made";
    // Had either card before this one rolled, the prepared dodge would be spent and the claw would
    // meet an unprepared draw.
    play(card("爪击"));
    EXPECT_EQ(core.enemy.hp, 30) << "the prepared roll is still the next one";
}

TEST_F(FeatherDodgeTest, TheLuckyCoinRollsOnceMore) {
    for (bool passive_card : {true, false}) {
        duel(4, 5);
        view.clear();
        wear(false, "幸运硬币");
        if (passive_card) give_passive(false, "equipment");
        // The && runs left to right, so this asks for a miss on the first draw and a dodge on the
        // second. Only a reroll ever reaches the second.
        seed_rng([](Rng& r) { return r.randf() >= 0.5 && r.randf() < 0.5; });
        play(card("爪击"));
        // Wearing the coin is not enough. Without its passive skill card in hand the first miss
        // stands and the claw takes 30 down to 27.
        EXPECT_EQ(core.enemy.hp, passive_card ? 30 : 27);
        EXPECT_EQ(logged("幸运硬币发动！羽毛闪避重判成功"), passive_card);
    }
}

// From a cost of 6 upwards half is refunded, rounded up: 7 gives 4, while 5 gives nothing.
TEST_F(FeatherDodgeTest, Refunds) {
    struct Case {
        int64_t cost, refund;
        bool free_first_card;
    } cases[] = {{6, 3, false}, {7, 4, false}, {10, 5, false}, {5, 0, false}, {6, 3, true}};
    for (const Case& c : cases) {
        duel(4, 5);
        view.clear();
        if (c.free_first_card) fields({15});
        core.player.mana = 10;
        dodge_next();
        play(attack(c.cost));
        int64_t paid = c.free_first_card ? 0 : c.cost;
        // The refund follows the card's cost and not what was paid. In the free row 10 - 0 + 3
        // makes 13, so it is not cut off at 10 either.
        EXPECT_EQ(core.player.mana, 10 - paid + c.refund) << c.cost;
        EXPECT_EQ(logged("羽毛返还玩家 " + std::to_string(c.refund) + " 行动力"), c.refund > 0) << c.cost;
    }
}

TEST_F(FeatherDodgeTest, AReturnableSkillCardComesBackDearer) {
    // The price rises by 1 and stops at 10, so 2 comes back as 3 and 10 stays 10.
    for (auto [cost, back] : {std::pair<int64_t, int64_t>{2, 3}, {10, 10}}) {
        duel(4, 5);
        core.player.mana = 10;
        Dictionary item = card("猴刀左葬");
        // Makes the skill card alone, without equipping the weapon.
        core.create_skill_card(item, "weapon", true);
        CardHandle chop = core.player.hand.back();
        chop.card_data().set("cost", cost);
        dodge_next();
        play(chop, Target::ENEMY_HERO);
        ASSERT_EQ(live_cards(true), 1);
        Dictionary returned = core.player.hand.back().card_data();
        EXPECT_EQ(returned.get_string("name"), "斩首");
        EXPECT_EQ(returned.get_int("cost", 0), back);
        // _orig_cost has to rise along with cost, because later price computations start from it
        // and would otherwise undo the increase.
        EXPECT_EQ(returned.get_int("_orig_cost", 0), back);
        EXPECT_EQ(core.enemy.hp, 30);
        EXPECT_TRUE(core.player.discard_pile.empty());
    }
}

TEST_F(FeatherDodgeTest, StreakAchievements) {
    // Starting at 9 makes the next miss the tenth in a row. Each outcome adds to its own streak
    // and resets the opposite one.
    core.ach_enemy_dodge_fail_streak = 9;
    miss_next();
    play(card("爪击"));
    ASSERT_TRUE(services.has_unlock("我是训羽毛大师！"));
    EXPECT_EQ(services.unlocks.back().player_pet, 4);
    EXPECT_EQ(services.unlocks.back().enemy_pet, 5);
    EXPECT_EQ(core.ach_enemy_dodge_streak, 0);

    core.ach_enemy_dodge_streak = 9;
    core.player.mana = 3;
    dodge_next();
    play(card("爪击"));
    EXPECT_EQ(core.ach_enemy_dodge_fail_streak, 0);
    ASSERT_TRUE(services.has_unlock("纳尼？！"));
    // This unlock is recorded with -1 in place of a pet, unlike the one above, which names both.
    EXPECT_EQ(services.unlocks.back().player_pet, -1);
}

TEST_F(FeatherDodgeTest, ThePlayersFeatherAgainstTheEnemysCards) {
    duel(5, 2);
    Dictionary record = card("旋风击", {{"cost", 7}, {"consumable", true}});
    CardHandle handle = give(false, record);
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    // The check is called directly and returns a Task, so its result may be read only after run
    // has driven it.
    Task<bool> check = core._check_dodge_enemy(record, handle, ViewPoint::hero(true));
    run(check);
    EXPECT_TRUE(check.result());
    // Nothing was charged for the card here, so the opening 3 mana simply gains the refund of 4
    // for a cost of 7.
    EXPECT_EQ(core.enemy.mana, 3 + 4);
    EXPECT_EQ(logs(), (std::vector<std::string>{"羽毛闪避了 旋风击 ！", "羽毛返还敌方 4 行动力"}));
    EXPECT_EQ(pile_count(core.enemy.discard_pile, "旋风击"), 1) << "even a consumable card";
    EXPECT_FALSE(handle.is_live());
    EXPECT_EQ(core.ach_player_dodge_streak, 1);

    core.ach_player_dodge_streak = 9;
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    // An empty handle is accepted: the roll and the streak work from the record alone.
    run(core._check_dodge_enemy(card("爪击"), CardHandle(), ViewPoint::hero(true)));
    EXPECT_TRUE(services.has_unlock("优势在我"));

    seed_rng([](Rng& r) { return r.randf() >= 0.5; });
    Task<bool> missed = core._check_dodge_enemy(card("爪击"), CardHandle(), ViewPoint::hero(true));
    run(missed);
    EXPECT_FALSE(missed.result());
    EXPECT_EQ(core.ach_player_dodge_streak, 0);

    // The prepared draw would be a dodge, so a false result can only come from the frozen state.
    core.player.frozen = true;
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    Task<bool> frozen = core._check_dodge_enemy(card("爪击"), CardHandle(), ViewPoint::hero(true));
    run(frozen);
    EXPECT_FALSE(frozen.result());
}

}  // namespace
}  // namespace cp
