/*
 * Plays heart demon cards through a duel from both ends: the HP price of playing one, and the
 * effect it forces on its holder when it is kept to the turn's end or discarded. Each test puts
 * deep copies of catalogue records into a hand, drives the core directly and lets the tree run
 * until idle, because the effects finish over game time. State, labels and the log are checked
 * afterwards, often as the exact list of lines. The last tests cover turning a hand card into a
 * demon and the enemy's choice of which demon to play.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

class HeartDemonsTest : public PlayFixture {
protected:
    // Returns a deep copy, so a duel that changes the record cannot change the catalogue for later
    // tests. An unknown name gives an empty record and no error here.
    static Dictionary demon(const std::string& name) {
        for (const Variant& row : CardDatabase::HEART_DEMON_CARDS())
            if (row.as_dict().get_string("name") == name) return row.as_dict().duplicate(true);
        return Dictionary();
    }
    // Fires only the triggers and not the whole turn change, so the checks see the state before
    // any refill or draw of a next turn. Running until idle is needed before reading results.
    void end_of_turn(bool is_player) {
        core._trigger_all_hand_heart_demons(is_player);
        tree.run_until_idle(600.0);
    }
    std::string forced(const std::string& holder, const std::string& name, const std::string& reason = "回合结束") {
        return holder + " 的心魔「" + name + "」" + reason + "，效果强制触发！";
    }
};

// The price follows the maximum HP, 1 at 30 and 3 at 100, and is counted as self-inflicted loss.
// The card's own penalty must stay out, and the card leaves the hand without entering the discard
// pile.
TEST_F(HeartDemonsTest, PlayedItCostsHpAndDoesNothingElse) {
    struct Case {
        int64_t max_hp, price;
    } cases[] = {{30, 1}, {100, 3}};
    for (const Case& c : cases) {
        duel(4, 2, c.max_hp);
        view.clear();
        // Set back by hand so that the second round expects its own price of 3 and not a running
        // total.
        core.ach_self_hp_loss = 0;
        CardHandle debt = play(demon("债务负身"));
        EXPECT_EQ(core.player.hp, c.max_hp - c.price);
        EXPECT_EQ(core.ach_self_hp_loss, c.price);
        EXPECT_EQ(core.player.mana, 2) << "paid, and the overdraw does not happen";
        EXPECT_EQ(core.player.mana_penalty_next, 0);
        EXPECT_EQ(logs(),
                  std::vector<std::string>{"猕猴桃 打出了心魔「债务负身」，扣" + std::to_string(c.price) + "血"});
        EXPECT_FALSE(debt.is_live());
        EXPECT_TRUE(core.player.discard_pile.empty());
        EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO),
                  std::vector<std::string>{"-" + std::to_string(c.price)});
        EXPECT_EQ(services.calls, std::vector<std::string>{"report_use_card:债务负身"});
        services.calls.clear();
    }
}

TEST_F(HeartDemonsTest, NoDemonActsWhenPlayed) {
    for (const Variant& row : CardDatabase::HEART_DEMON_CARDS()) {
        Dictionary record = row.as_dict().duplicate(true);
        std::string name = record.get_string("name");
        duel(4, 2);
        // Below full HP, so that a wrongly fired 赎罪之礼 would show as healing.
        core.enemy.hp = 20;
        core.player.mana = 5;
        play(record);
        // The price of 1 is the only loss. A wrongly fired 苦痛计量 would take the unspent mana as
        // well.
        EXPECT_EQ(core.player.hp, 29) << name;
        EXPECT_EQ(core.player.mana, 5 - record.get_int("cost", 0)) << name;
        EXPECT_EQ(core.player.mana_penalty_next, 0) << name;
        EXPECT_FALSE(core.player.skip_next_turn) << name;
        EXPECT_EQ(core.enemy.hp, 20) << name;
        EXPECT_EQ(core.enemy.cost_down, 0) << name;
        EXPECT_TRUE(core.player.draw_pile.empty()) << name;
        EXPECT_TRUE(logged("猕猴桃 打出了心魔「" + name + "」，扣1血")) << name;
    }
}

// The price of 1 empties a player with 1 HP. With the snake form active and 4 HP recorded, the
// player ends at 5 and the battle goes on; the same play without the form loses it.
TEST_F(HeartDemonsTest, ALethalPriceCanBeSurvived) {
    core.player.hp = 1;
    core.player.snake_active = true;
    core.player.snake_record_hp = 4;
    play(demon("缄默无言"));
    EXPECT_EQ(core.player.hp, 5);
    EXPECT_FALSE(core.battle_over);
    EXPECT_TRUE(logged("猕猴桃 打出了心魔「缄默无言」，扣1血"));

    duel(4, 2);
    core.player.hp = 1;
    play(demon("缄默无言"));
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_FALSE(core._last_battle_win);
}

// One row per demon and holder, with the effect's own log lines last. The forced-trigger line
// comes first in every row, even where the effect adds none. In the row where the enemy holds 赎罪之礼
// the player is already at 30, so the HP stays put while the log still reports 6.
TEST_F(HeartDemonsTest, EachDemonStrikesItsHolderAtTheTurnEnd) {
    struct Case {
        const char* name;
        bool is_player;
        std::function<void(BattleCore&)> setup;
        std::function<void(BattleCore&)> check;
        std::vector<std::string> effect_log;
    } cases[] = {
        {"债务负身",
         true,
         [](BattleCore&) {},
         [](BattleCore& c) {
             // Held to the end, the debt leaves this turn's mana alone and books 2 against the
             // next refill.
             EXPECT_EQ(c.player.mana, 5);
             EXPECT_EQ(c.player.mana_penalty_next, 2);
         },
         {}},
        {"缄默无言",
         false,
         [](BattleCore&) {},
         [](BattleCore& c) { EXPECT_TRUE(c.enemy.skip_next_turn); },
         {"何木子 被沉默笼罩，下回合将被跳过！"}},
        {"赎罪之礼",
         true,
         [](BattleCore& c) { c.enemy.hp = 20; },
         [](BattleCore& c) { EXPECT_EQ(c.enemy.hp, 26); },
         {"敌方回复6"}},
        {"赎罪之礼", false, [](BattleCore&) {}, [](BattleCore& c) { EXPECT_EQ(c.player.hp, 30); }, {"玩家回复6"}},
        {"力量污染",
         true,
         [](BattleCore&) {},
         [](BattleCore& c) { EXPECT_EQ(c.enemy.cost_down, 1); },
         {"敌方行动力上限+1"}},
        {"力量污染",
         false,
         [](BattleCore&) {},
         [](BattleCore& c) { EXPECT_EQ(c.player.cost_down, 1); },
         {"玩家行动力上限+1"}},
        {"空芜之握",
         true,
         [](BattleCore& c) {
             c.player.draw_pile.push_back(Dictionary{{"name", "爪击"}});
         },
         [](BattleCore& c) {
             // The assertion returns from the lambda when the size is wrong, so the two index
             // reads below stay within the pile. One card was put there, and two records of 空芜之握
             // follow it.
             ASSERT_EQ(c.player.draw_pile.size(), 3);
             EXPECT_EQ(c.player.draw_pile[1].as_dict().get_string("name"), "空芜之握");
             EXPECT_EQ(c.player.draw_pile[2].as_dict().get_string("name"), "空芜之握");
         },
         {"一张空芜之握被洗入牌库"}},
        {"苦痛计量",
         true,
         [](BattleCore& c) { c.player.mana = 0; },
         [](BattleCore& c) { EXPECT_EQ(c.player.hp, 30); },
         {"猕猴桃 受到剩余行动值伤害"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        duel(4, 2);
        view.clear();
        fields({36});  // healing is blocked for the player, not for 赎罪之礼
        // Must come after duel and before the trigger: the setup changes the fresh duel that the
        // effect will act on.
        c.setup(core);
        CardHandle held = give(c.is_player, demon(c.name));
        end_of_turn(c.is_player);
        std::vector<std::string> expected{forced(c.is_player ? "猕猴桃" : "何木子", c.name)};
        expected.insert(expected.end(), c.effect_log.begin(), c.effect_log.end());
        EXPECT_EQ(logs(), expected);
        c.check(core);
        EXPECT_FALSE(held.is_live());
        EXPECT_EQ(view.count(std::string("card_to_pile:") + c.name), 1);
        // A triggered demon is animated to a pile once, but it is not the discard pile.
        EXPECT_TRUE(core.side(c.is_player).discard_pile.empty());
    }
}

// The claw between the two silences shows that the walk through the hand passes over ordinary
// cards and still reaches a demon behind them while the hand shrinks. The second silence logs its
// trigger, but the skip is already set and is not announced again.
TEST_F(HeartDemonsTest, TwoSilencesSkipOneTurnAndLogOnce) {
    give(true, demon("缄默无言"));
    give(true, card("爪击"));
    give(true, demon("缄默无言"));
    end_of_turn(true);
    EXPECT_TRUE(core.player.skip_next_turn);
    EXPECT_EQ(logs(), (std::vector<std::string>{forced("猕猴桃", "缄默无言"), "猕猴桃 被沉默笼罩，下回合将被跳过！",
                                                forced("猕猴桃", "缄默无言")}));
    EXPECT_EQ(live_cards(true), 1);
}

// Five unspent mana hit a player with 3 HP: the HP stops at 0 while the label shows the full 5,
// and neither the barrier nor the snake form helps.
TEST_F(HeartDemonsTest, PainIgnoresEveryProtectionAndTheTriggersStopWithTheBattle) {
    core.player.hp = 3;
    core.player.mana = 5;
    core.player.barrier = 1;
    core.player.snake_active = true;
    // Given before the silence, since the test relies on the pain firing first and ending the
    // battle.
    give(true, demon("苦痛计量"));
    CardHandle silence = give(true, demon("缄默无言"));
    end_of_turn(true);
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"-5"});
    EXPECT_FALSE(core.player.skip_next_turn) << "no trigger after the battle's end";
    EXPECT_TRUE(silence.is_live());
}

TEST_F(HeartDemonsTest, DiscardedFromAFullHandItFires) {
    // Six claws and the demon make seven cards, one over the limit of 6, so pressing end turn
    // opens the discard mode.
    for (int i = 0; i < 6; ++i) give(true, card("爪击"));
    CardHandle silence = give(true, demon("缄默无言"));
    core._on_end_turn_pressed();
    ASSERT_TRUE(core.is_overflowing);
    core._on_overflow_hand_clicked(silence);
    core._on_discard_zone_pressed();
    tree.run_until_idle(600.0);
    EXPECT_TRUE(core.player.skip_next_turn);
    EXPECT_TRUE(logged(forced("猕猴桃", "缄默无言", "被丢弃")));
    EXPECT_FALSE(silence.is_live());
    // Six cards are now within the limit, but the mode stays open until the player finishes it.
    EXPECT_TRUE(core.is_overflowing);
}

// The result panel must be pressable: a discard that ends the battle closes
// the discard mode.
TEST_F(HeartDemonsTest, ADiscardThatEndsTheBattleClosesTheDiscardMode) {
    // With 3 mana unspent the discarded 苦痛计量 deals 3 to a player with 2 HP, which is lethal.
    core.player.hp = 2;
    core.player.mana = 3;
    for (int i = 0; i < 6; ++i) give(true, card("爪击"));
    CardHandle pain = give(true, demon("苦痛计量"));
    core._on_end_turn_pressed();
    ASSERT_TRUE(core.is_overflowing);
    core._on_overflow_hand_clicked(pain);
    core._on_discard_zone_pressed();
    tree.run_until_idle(600.0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_FALSE(core.is_overflowing);
    EXPECT_EQ(view.count("overflow_panel:off"), 1);
    EXPECT_EQ(view.count("discard_zone:off"), 1);
}

// Skill cards and existing demons are not candidates. A hand holding nothing else stays as it is,
// and nothing is logged.
TEST_F(HeartDemonsTest, ConvertingAHandCard) {
    give(true, Dictionary{{"name", "技能"}, {"is_skill", true}});
    give(true, demon("空芜之握"));
    core._convert_random_hand_to_heart_demon(true);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(live_cards(true), 2);

    CardHandle claw = give(false, card("爪击"));
    core._convert_random_hand_to_heart_demon(false);
    // The claw's handle dies and a new demon card takes its place. The claw does not pass through
    // the discard pile.
    EXPECT_FALSE(claw.is_live());
    ASSERT_EQ(live_cards(false), 1);
    EXPECT_TRUE(core.enemy.hand.back().card_data().get_bool("is_heart_demon", false));
    EXPECT_TRUE(core.enemy.discard_pile.empty());
    EXPECT_EQ(logs(), std::vector<std::string>{"敌方手牌被污染，一张卡变成心魔"});
}

// At 6 HP neither demon tried is dumped, while at 7 the silence is, even with no mana. 苦痛计量 is
// worth dumping from 3 mana on, not at 2, and 债务负身 is kept even with 9.
TEST_F(HeartDemonsTest, TheEnemyDumpsWhatHurtsItLeast) {
    struct Case {
        const char* name;
        int64_t hp, mana;
        bool dump;
    } cases[] = {
        {"缄默无言", 30, 0, true},  {"赎罪之礼", 30, 0, true}, {"力量污染", 30, 0, true},  {"空芜之握", 30, 0, true},
        {"苦痛计量", 30, 2, false}, {"苦痛计量", 30, 3, true}, {"债务负身", 30, 9, false}, {"缄默无言", 6, 9, false},
        {"苦痛计量", 6, 9, false},  {"缄默无言", 7, 0, true},
    };
    for (const Case& c : cases) {
        core.enemy.hp = c.hp;
        core.enemy.mana = c.mana;
        EXPECT_EQ(core._should_dump_heart_demon(demon(c.name)), c.dump) << c.name << " " << c.hp << " " << c.mana;
    }

    CardHandle debt = give(false, demon("债务负身"));
    CardHandle first = give(false, demon("缄默无言"));
    CardHandle second = give(false, demon("缄默无言"));
    // Equal candidates are settled by order, so the first silence wins, and the debt loses even to
    // a name the ranking does not know. An empty list gives an empty handle.
    EXPECT_EQ(core._pick_best_heart_demon({debt, first, second}), first);
    CardHandle odd = give(false, Dictionary{{"name", "别的"}});
    EXPECT_EQ(core._pick_best_heart_demon({debt, odd}), odd);
    EXPECT_FALSE(core._pick_best_heart_demon({}));
}

}  // namespace
}  // namespace cp
