/*
 * Plays single player cards through PlayFixture and checks the battle state, piles and log lines
 * each one leaves behind. A test prepares the fields of core.player and core.enemy that its card
 * depends on, plays the card, then calls duel again where a second case needs a fresh battle.
 * Cases that compare the whole log clear the view first, because the fixture's record would
 * otherwise still hold earlier lines. Random cards are made predictable by seeding the battle's
 * generator and replaying the same seed in a separate probe. The cases for the paid card also
 * write a save and read it back, since the card must change the battle and the stored progress
 * together.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

class SpecialEffectsTest : public PlayFixture {
protected:
    // Handles that are no longer live are skipped before their record is read, and a card without
    // the flag counts as an ordinary card.
    int64_t demons_in(bool is_player) const {
        int64_t n = 0;
        for (const CardHandle& c : core.side(is_player).hand)
            n += c.is_live() && c.card_data().get_bool("is_heart_demon", false) ? 1 : 0;
        return n;
    }
    // Names come back in hand order, so comparing the lists of both sides also compares the order
    // in which the cards arrived.
    std::vector<std::string> demon_names(bool is_player) const {
        std::vector<std::string> names;
        for (const CardHandle& c : core.side(is_player).hand)
            if (c.is_live() && c.card_data().get_bool("is_heart_demon", false))
                names.push_back(c.card_data().get_string("name"));
        return names;
    }
};

TEST_F(SpecialEffectsTest, RandomHeartDemonsForBothSidesOrTheEnemyOnly) {
    play(card("灾厄"));
    EXPECT_EQ(demons_in(true), 2);
    // Both sides receive the same two demons in the same order; two independent rolls would not
    // satisfy this.
    EXPECT_EQ(demon_names(true), demon_names(false));
    EXPECT_TRUE(logged("猕猴桃 使用了 灾厄！双方各获得 2 张心魔卡"));
    EXPECT_EQ(pile_count(core.player.discard_pile, "灾厄"), 1);

    // The two demons from the first play must be gone, or the count of 0 for the player below
    // would fail.
    duel(4, 2);
    play(card("灾厄+"));
    EXPECT_EQ(demons_in(true), 0);
    EXPECT_EQ(demons_in(false), 2);
    EXPECT_TRUE(logged("猕猴桃 使用了 灾厄+！敌方获得 2 张心魔卡"));
}

TEST_F(SpecialEffectsTest, DiscardAllAddsColdEvenToAnEmptyHand) {
    core.player.mana = 7;
    play(card("水之灵域"));
    // The cold is a flat 2 and does not depend on the number of discarded cards: this hand is
    // empty, the next one holds three.
    EXPECT_EQ(core.enemy.cold_stacks, 2);
    EXPECT_TRUE(logged("猕猴桃 使用了 水之灵域！敌方弃了 0 张牌，+2 寒冷"));

    duel(4, 2);
    core.player.mana = 7;
    for (int i = 0; i < 3; ++i) give(false, card("爪击"));
    play(card("水之灵域"));
    EXPECT_EQ(live_cards(false), 0);
    EXPECT_EQ(core.enemy.discard_pile.size(), 3);
    EXPECT_TRUE(logged("猕猴桃 使用了 水之灵域！敌方弃了 3 张牌，+2 寒冷"));
}

// Immunity stops the discard but is used up by it, and the enemy's 3 temporary armour goes with
// it. The log holds one line, so the usual line naming the card must not appear.
TEST_F(SpecialEffectsTest, DiscardAgainstAnImmuneEnemySpendsTheImmunityOnly) {
    give(false, card("爪击"));
    core.enemy.immune = true;
    core.enemy.temp_defense = 3;
    play(card("缴械"));
    EXPECT_FALSE(core.enemy.immune);
    EXPECT_EQ(core.enemy.temp_defense, 0);
    EXPECT_EQ(live_cards(false), 1);
    EXPECT_EQ(logs(), std::vector<std::string>{"攻击被免疫！"});
    EXPECT_EQ(view.count("fly_card:缴械"), 0);

    // The surviving card is discarded by a second copy, which shows that the immunity covered a
    // single play. The mana is restored to 3 because that is what the card costs.
    core.player.mana = 3;
    play(card("缴械"));
    EXPECT_EQ(live_cards(false), 0);
    EXPECT_TRUE(logged("猕猴桃 使用了 缴械"));
}

TEST_F(SpecialEffectsTest, ManaLoansAndGifts) {
    play(card("借两步+"));
    // Starting mana 3, less the cost of 1, plus the loan of 4 gives 6; the repayment of 3 waits in
    // mana_penalty_next.
    EXPECT_EQ(core.player.mana, 3 - 1 + 4);
    EXPECT_EQ(core.player.mana_penalty_next, 3);
    EXPECT_TRUE(logged("猕猴桃 使用了 借两步+"));

    duel(4, 2);
    core.player.mana = 9;
    play(card("恩赐+"));
    EXPECT_EQ(core.player.mana, 9 - 3 + 6) << "no ceiling applies";
    EXPECT_EQ(core.player.next_mana_bonus, 1);
    EXPECT_EQ(core.player.mana_penalty_next, 0);
}

// The damage is a tenth of the enemy's maximum HP plus the boost. With 95 the tenth is 9.5 and
// counts as 10, so it is not cut down; with 30 and a boost of 2 it is 3 + 2 = 5.
TEST_F(SpecialEffectsTest, MaxHpDamage) {
    struct Case {
        int64_t enemy_max, boost, temp_armour;
        int64_t hp_after;
        const char* log;
    } cases[] = {
        {95, 0, 0, 85, "猕猴桃 使用了 洪流 造成 10 伤害"},
        {30, 2, 0, 25, "猕猴桃 使用了 洪流 造成 5 伤害"},
        {30, 0, 5, 30, "护甲抵挡！"},
    };
    for (const Case& c : cases) {
        duel(4, 2, 30, c.enemy_max);
        core.player.mana = 9;
        core.player.damage_boost = c.boost;
        // Armour 5 against a hit of 3 leaves a surplus of 2, which heals the target. Starting at
        // 28 makes that visible as 30; at full HP it would be hidden.
        if (c.temp_armour > 0) core.enemy.hp = 28;
        core.enemy.temp_defense = c.temp_armour;
        play(card("洪流"));
        EXPECT_EQ(core.enemy.hp, c.hp_after) << c.log;
        EXPECT_EQ(core.player.damage_boost, 0);
        EXPECT_EQ(core.enemy.temp_defense, 0);
        EXPECT_TRUE(logged(c.log)) << c.log;
    }
}

TEST_F(SpecialEffectsTest, HandSizeDamage) {
    for (int i = 0; i < 4; ++i) in_hand(card("守护"));
    core.player.damage_boost = 2;
    // Four cards in hand plus the boost of 2 make 6, so the played card does not count itself.
    play(card("暗涌"));
    EXPECT_EQ(core.enemy.hp, 24);
    EXPECT_TRUE(logged("猕猴桃 使用了 暗涌 造成 6 伤害"));

    duel(4, 2);
    in_hand(card("守护"));
    // The stronger card draws before it counts: one card held and one drawn give 2 damage, 30 to
    // 28.
    core.player.draw_pile.push_back(card("守护"));
    play(card("暗涌+"));
    EXPECT_EQ(core.enemy.hp, 28) << "the drawn card counts";

    duel(4, 2);
    for (int i = 0; i < 4; ++i) in_hand(card("守护"));
    core.player.damage_boost = 2;
    core.enemy.immune = true;
    play(card("暗涌"));
    EXPECT_EQ(core.enemy.hp, 30);
    EXPECT_EQ(core.player.damage_boost, 0) << "the bonus is spent before the immunity";
    EXPECT_TRUE(logged("攻击被免疫！"));
}

TEST_F(SpecialEffectsTest, TheEnemyDrawsAndPaysLater) {
    // Pet 5 pays three times the penalty, 3 instead of 1, for the same card. The number of cards
    // drawn stays 2 in each row.
    struct Case {
        int64_t enemy_pet;
        const char* card_name;
        int64_t drawn, penalty;
    } cases[] = {{2, "甜蜜陷阱", 2, 1}, {5, "甜蜜陷阱", 2, 3}, {2, "甜蜜陷阱+", 2, 2}};
    for (const Case& c : cases) {
        duel(4, c.enemy_pet);
        core.enemy.frozen = true;  // no feather dodge
        // Three cards are stocked, so that the 2 drawn come from the card's own limit and not from
        // an empty pile.
        for (int i = 0; i < 3; ++i) core.enemy.draw_pile.push_back(card("爪击"));
        play(card(c.card_name));
        EXPECT_EQ(live_cards(false), c.drawn) << c.card_name;
        EXPECT_EQ(core.enemy.mana_penalty_next, c.penalty) << c.card_name;
        EXPECT_TRUE(logged(std::string("猕猴桃 使用了 ") + c.card_name));
    }
}

TEST_F(SpecialEffectsTest, FreezeAndTheFreezeImmunePet) {
    core.player.mana = 9;
    play(card("千里冰封"));
    EXPECT_TRUE(core.enemy.frozen);
    EXPECT_EQ(core.enemy.frozen_turns, 1);
    EXPECT_TRUE(logged("猕猴桃 使用了 千里冰封！敌方冻结"));

    // Pet 0 cannot be frozen. The card is still paid for, 9 mana to 0, and still reaches the
    // discard pile, but no flight is shown.
    duel(4, 0);
    view.clear();
    core.player.mana = 9;
    play(card("千里冰封"));
    EXPECT_FALSE(core.enemy.frozen);
    EXPECT_EQ(logs(), std::vector<std::string>{"乌鹞免疫冰冻"});
    EXPECT_EQ(view.count("fly_card:千里冰封"), 0);
    EXPECT_EQ(core.player.mana, 0);
    EXPECT_EQ(pile_count(core.player.discard_pile, "千里冰封"), 1);
}

TEST_F(SpecialEffectsTest, HeavinessIsSetToOne) {
    // Starting from 4 tells setting from adding: the card replaces the stacks with 1, so it can
    // even lower them.
    core.enemy.heavy_stacks = 4;
    play(card("沉重音符"));
    EXPECT_EQ(core.enemy.heavy_stacks, 1);
    EXPECT_TRUE(logged("猕猴桃 使用了 沉重音符！敌方本回合伤害-1，护甲获得-1"));
}

TEST_F(SpecialEffectsTest, RandomBuffBranches) {
    // The first number drawn picks the branch: even raises the attack, odd heals. The predicate
    // asks for a seed that gives the wanted one.
    uint64_t seed = seed_rng([](Rng& r) { return r.randi() % 2 == 0; });
    Rng probe(seed);
    // The probe must throw away the draw that chose the branch, or the next roll would not line up
    // with the card's own.
    probe.randi();
    int64_t added = 3 + probe.randi_range(0, 6);
    core.player.mana = 5;
    play(card("随遇而安"));
    EXPECT_GE(added, 3);
    EXPECT_LE(added, 9);
    EXPECT_EQ(core.player.damage_boost, added);
    EXPECT_EQ(core.player.temp_attack_boost, added);
    EXPECT_EQ(core.player.temp_attack_turns, 2);
    EXPECT_TRUE(logged("猕猴桃 使用了随遇而安，攻击力+" + std::to_string(added) + "（持续2回合）"));

    // only_log selects the expectation: null means nothing is logged because HP is already full, a
    // text means that this is the single line, and an empty string means a normal heal.
    struct Case {
        int64_t hp;
        std::initializer_list<int64_t> ids;
        const char* only_log;
    } cases[] = {{40, {}, nullptr}, {40, {36}, "治疗封锁：随遇而安的回血被阻止"}, {5, {}, ""}};
    for (const Case& c : cases) {
        duel(4, 2, 40);
        view.clear();
        fields(c.ids);
        core.player.hp = c.hp;
        core.player.mana = 5;
        seed = seed_rng([](Rng& r) { return r.randi() % 2 == 1; });
        probe = Rng(seed);
        probe.randi();
        // The heal lies between 8 and 28. From 5 HP it reaches 33 at most, below the maximum of
        // 40, so the sum checked further down is never clipped.
        int64_t amount = 8 + probe.randi_range(0, 20);
        play(card("随遇而安"));
        if (c.only_log == nullptr) {
            EXPECT_TRUE(logs().empty());
        } else if (*c.only_log) {
            EXPECT_EQ(logs(), std::vector<std::string>{c.only_log});
        } else {
            EXPECT_EQ(core.player.hp, 5 + amount);
            EXPECT_EQ(core.battle_total_heal, amount);
            EXPECT_TRUE(logged("猕猴桃 使用了随遇而安，回复" + std::to_string(amount) + "血"));
        }
    }
}

TEST_F(SpecialEffectsTest, AntiExecuteRegenerationIsFixed) {
    core.player.mana = 5;
    play(card("不死不灭"));
    EXPECT_EQ(core.player.regen_amount, 5);
    EXPECT_EQ(core.player.regen_turns, 3);
    EXPECT_EQ(logs().front(), "猕猴桃 使用了不死不灭！每回合恢复5血，持续3回合");
}

// Keeps the battle's level and money in step with the save, so that a test can check both after
// the card is played.
class PaidPointsTest : public SpecialEffectsTest {
protected:
    // Experience goes into the save alone and not into core, so the value later expected in
    // core.player_pet_exp has to come from the stored one. The keys name pet 4, the player's pet
    // in these duels.
    void pet_progress(int64_t level, int64_t exp, int64_t points) {
        core.player_pet_level = level;
        core.player_money = points;
        write_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "points", points);
            cfg.set_value("player", "name", "阿猫");
            cfg.set_value("pets", "pet_4_exp", exp);
            cfg.set_value("pets", "pet_4_level", level);
        });
    }
    // Loads the save anew on each call. A missing key gives -1, which cannot be mistaken for a
    // stored 0.
    int64_t saved(const char* section, const std::string& key) { return store->load().get_int(section, key, -1); }
};

TEST_F(PaidPointsTest, ExperienceAndLevelsAreWrittenAtOnce) {
    // The card costs 100 and gives 50 experience. At level 5, 480 + 50 = 530 pays the 400 for
    // level 6 and leaves 130; at level 9, 950 + 50 meets the 1000 exactly and leaves 0. In the
    // third row 60 is too little, so level and maximum HP stay.
    struct Case {
        int64_t level, exp, points;
        int64_t level_after, exp_after, max_hp_after;
        std::vector<std::string> log;
    } cases[] = {
        {5,
         480,
         300,
         6,
         130,
         35,
         {"花费100钱！剩余：200", "升级了！现在是 6 级，血量上限+5", "猕猴桃 获得了50经验！", "升级回满血量！"}},
        {9,
         950,
         100,
         10,
         0,
         40,
         {"花费100钱！剩余：0", "升级了！现在是 10 级，血量上限+10", "猕猴桃 获得了50经验！", "升级回满血量！"}},
        {5, 10, 150, 5, 60, 30, {"花费100钱！剩余：50", "猕猴桃 获得了50经验！"}},
        // Experience of any size is added to as it is: 99 -> 100 asks 53500.
        {99,
         1'000'000'000'000'000,
         300,
         100,
         1'000'000'000'000'000 + 50 - 53500,
         40,
         {"花费100钱！剩余：200", "升级了！现在是 100 级，血量上限+10", "猕猴桃 获得了50经验！", "升级回满血量！"}},
    };
    for (const Case& c : cases) {
        duel(4, 2);
        view.clear();
        // 12 is below the maximum, so the refill on a level-up shows, and without a level-up the
        // HP must remain 12.
        core.player.hp = 12;
        pet_progress(c.level, c.exp, c.points);
        play(card("有钱任性"));
        EXPECT_EQ(logs(), c.log);
        EXPECT_EQ(core.player_money, c.points - 100);
        EXPECT_EQ(core.player_pet_level, c.level_after);
        EXPECT_EQ(core.player_pet_exp, c.exp_after);
        EXPECT_EQ(core.player.max_hp, c.max_hp_after);
        EXPECT_EQ(core.player.hp, c.level_after > c.level ? c.max_hp_after : 12);
        EXPECT_EQ(saved("player", "points"), c.points - 100);
        EXPECT_EQ(saved("pets", "pet_4_exp"), c.exp_after);
        EXPECT_EQ(saved("pets", "pet_4_level"), c.level_after);
        EXPECT_EQ(store->load().get_string("player", "name", ""), "阿猫") << "the rest of the save is kept";
    }
}

TEST_F(PaidPointsTest, RefusedAtTheTopLevelAndWithoutPoints) {
    // 99 points is one short of the price. Either refusal must leave the card in hand, the mana at
    // 3 and the save untouched.
    struct Case {
        int64_t level, points;
        const char* log;
    } cases[] = {{100, 500, "已经满级，无需再使用有钱任性"}, {20, 99, "金钱不足！当前拥有：99"}};
    for (const Case& c : cases) {
        duel(4, 2);
        view.clear();
        pet_progress(c.level, 0, c.points);
        // The handle is kept so that the test can ask afterwards whether this very card is still
        // live.
        CardHandle paid = in_hand(card("有钱任性"));
        play(paid, Target::PLAYER_HERO);
        EXPECT_EQ(logs(), std::vector<std::string>{c.log});
        EXPECT_TRUE(paid.is_live());
        EXPECT_EQ(core.player.mana, 3);
        EXPECT_EQ(saved("player", "points"), c.points);
        EXPECT_EQ(saved("pets", "pet_4_exp"), 0);
    }
}

}  // namespace
}  // namespace cp
