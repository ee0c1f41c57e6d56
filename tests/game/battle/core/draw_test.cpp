/*
 * Checks how cards get from the piles into a hand, and what the core writes to the log and says on
 * the way. A draw is a task: most tests run it to its end, while one steps the clock to see when
 * it finishes. Records are shared handles, so a test can keep one and see what the core writes
 * into it. The last tests cover the log filter, the pet's random lines and the fixed tables of
 * statuses and field effects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"

namespace cp {
namespace {

class DrawTest : public BattleFixture {
protected:
    void SetUp() override { duel(2, 3); }
};

// All five discarded cards move over before the draw takes one, which leaves four in the draw pile
// and none in the discard pile.
TEST_F(DrawTest, EmptyDrawPileTakesTheShuffledDiscardPile) {
    for (int i = 0; i < 5; ++i) core.player.discard_pile.push_back(plain(1, {{"name", "弃" + std::to_string(i)}}));
    run(core.draw_card(true));
    EXPECT_EQ(core.player.hand.size(), 1u);
    EXPECT_EQ(core.player.draw_pile.size(), 4);
    EXPECT_TRUE(core.player.discard_pile.empty());
}

TEST_F(DrawTest, NothingToDrawAndNamelessRecords) {
    fields({1, 3});
    core.player.mana = 2;
    run(core.draw_card(true));
    EXPECT_TRUE(core.player.hand.empty());
    EXPECT_EQ(core.player.mana, 2) << "no draw, no field effect";
    // A record with a cost but no name is taken off the pile and yields no card. It does not count
    // as a draw, so effect 3 adds no attack.
    core.player.draw_pile.push_back(Dictionary{{"cost", 1}});
    run(core.draw_card(true));
    EXPECT_TRUE(core.player.hand.empty());
    EXPECT_TRUE(core.player.draw_pile.empty()) << "the nameless record is lost";
    EXPECT_EQ(core.player.damage_boost, 0);
}

TEST_F(DrawTest, DrawnCardIsTheTopRecordItself) {
    Dictionary top = plain(2, {{"name", "顶"}});
    core.enemy.draw_pile.push_back(plain(1, {{"name", "底"}}));
    // The back of the vector is the top of the pile, so the record pushed last is drawn first.
    core.enemy.draw_pile.push_back(top);
    run(core.draw_card(false));
    ASSERT_EQ(core.enemy.hand.size(), 1u);
    // The card holds the same record, not a copy. That is why the cost written by the hand refresh
    // shows up through top; -1 would mean it was not written.
    EXPECT_TRUE(core.enemy.hand[0].card_data().same_handle(top));
    EXPECT_FALSE(core.enemy.hand[0].is_player_card());
    EXPECT_EQ(top.get_int("_orig_cost", -1), 2) << "the hand refresh priced it";
}

// Effect 1 gives 1 mana for a draw and effect 3 gives 1 attack. From 9 mana two draws would make
// 11, but the ceiling holds it at 10 while the attack still rises by 2.
TEST_F(DrawTest, DrawFieldEffectsGiveManaAndAttack) {
    fields({1, 3});
    for (int i = 0; i < 12; ++i) core.enemy.draw_pile.push_back(plain(1));
    core.enemy.mana = 9;
    run(core.draw_card(false));
    run(core.draw_card(false));
    EXPECT_EQ(core.enemy.mana, 10) << "up to the mana ceiling";
    EXPECT_EQ(core.enemy.damage_boost, 2);
    // The attack gained is also counted in the side's tracker, apart from the total boost.
    EXPECT_EQ(core.enemy.field_buff_tracker.get_int("buff3_attack", 0), 2);
    for (int i = 0; i < 10; ++i) run(core.draw_card(false));
    EXPECT_EQ(core.enemy.hand.size(), 12u) << "a draw never refuses for a full hand";
}

TEST_F(DrawTest, WaitedDrawFinishesWhenTheCardHasLanded) {
    view.virtual_time = true;
    core.player.draw_pile.push_back(plain(1));
    core.player.draw_pile.push_back(plain(1));
    // The task is held in a variable to look at it midway: it is still open when the call returns
    // and done once 0.35 has passed on the tree's clock. Without the second argument set, the task
    // is done at once.
    Task<> waited = core.draw_card(true, true);
    EXPECT_FALSE(waited.done());
    tree.advance(0.35);
    EXPECT_TRUE(waited.done());
    Task<> not_waited = core.draw_card(true, false);
    EXPECT_TRUE(not_waited.done());
    // Lets whatever the second draw left running come to its end before the test does.
    tree.run_until_idle();
}

TEST_F(DrawTest, ClearingOneSlotsSkillCardsLeavesTheOther) {
    Dictionary weapon_skill{{"name", "共鸣"}, {"is_skill", true}, {"slot_type", "weapon"}};
    Dictionary armour_skill{{"name", "涅槃"}, {"is_skill", true}, {"slot_type", "equipment"}};
    // Duplicates keep the records in the hand and the piles independent of each other.
    give(true, weapon_skill.duplicate());
    give(true, armour_skill.duplicate());
    core.player.draw_pile.push_back(weapon_skill.duplicate());
    core.player.discard_pile.push_back(armour_skill.duplicate());
    core.player.discard_pile.push_back(weapon_skill.duplicate());
    // The slot type decides what goes: the weapon skill leaves the hand, the draw pile and the
    // discard pile, while the two equipment skills stay where they are.
    core._clear_skill_cards("weapon", true);
    core._clean_hand(true);
    ASSERT_EQ(core.player.hand.size(), 1u);
    EXPECT_EQ(core.player.hand[0].card_data().get_string("name"), "涅槃");
    EXPECT_TRUE(core.player.draw_pile.empty());
    EXPECT_EQ(core.player.discard_pile.size(), 1);
}

// The filter applies to the stored log only. Four lines are shown, three count as noise, and the
// one kept carries the turn it was shown in.
TEST_F(DrawTest, BattleLogKeepsAllButTheNoise) {
    core.turn_count = 4;
    for (const char* line :
         {"行动力不足", "敌人潜行中，无法攻击！", "敌方手牌超过上限，丢弃了 2 张牌", "你的冻结解除了"})
        core.show_battle_log(line);
    EXPECT_EQ(view.log_lines.size(), 4u) << "everything is shown";
    ASSERT_EQ(core.full_battle_log.size(), 1);
    EXPECT_EQ(core.full_battle_log[0].text, "你的冻结解除了");
    EXPECT_EQ(core.full_battle_log[0].turn, 4);
    // A line written out in the code has its fate settled as it is built.
    core.show_battle_log(FixedLogLine("行动力不足"));
    // Fixed lines follow the same rule: two more are shown, making six, and one more is stored.
    core.show_battle_log(FixedLogLine("连锁反应：额外抽1张"));
    EXPECT_EQ(view.log_lines.size(), 6u);
    ASSERT_EQ(core.full_battle_log.size(), 2);
    EXPECT_EQ(core.full_battle_log[1].text, "连锁反应：额外抽1张");
}

// The filter looks at a few byte pairs of a line only: a filter text must be
// found wherever it stands, after any mix of one- and three-byte characters,
// and a line that only nearly holds one must be kept.
TEST_F(DrawTest, BattleLogFilterFindsNoiseAnywhereInALine) {
    for (std::string_view noise : LOG_NOISE_TEXTS) {
        // The text with its last character cut off, and with it whole.
        std::string cut(noise.substr(0, noise.size() - 3));
        // The cut drops 3 bytes, one Chinese character in UTF-8, so the text stays valid and only
        // nearly matches.
        for (const std::string& body : {std::string(noise), cut}) {
            std::string prefix;
            for (int pad = 0; pad < 30; ++pad) {
                for (const std::string& suffix : {std::string(), std::string("！"), std::string(" 7")}) {
                    std::string line = prefix + body + suffix;
                    // The expected answer comes from a plain search of the whole line, not from
                    // which body was used, since a cut text could still hold another noise text.
                    EXPECT_EQ(core._should_log(line), !holds_log_noise(line)) << line;
                }
                // One byte, then three, then three: the prefix lengths run 0, 1, 4, 7, 8 and so on
                // up to 67, so a text starts at both even and odd offsets.
                prefix += pad % 3 == 0 ? "a" : "的";
            }
        }
    }
    // Lines too short to hold a noise text, even an empty one, are kept.
    EXPECT_TRUE(core._should_log(""));
    EXPECT_TRUE(core._should_log("行"));
}

TEST_F(DrawTest, PetLinesOnlyForThePlayerAndAboutThreeInTen) {
    int spoken = 0;
    for (int i = 0; i < 1000; ++i) {
        core.random_pet_line(false);
        EXPECT_TRUE(view.calls.empty());
    }
    for (int i = 0; i < 1000; ++i) core.random_pet_line(true);
    for (const std::string& c : view.calls) spoken += c.starts_with("bubble:");
    // Three standard deviations around 300, about 43 either way.
    EXPECT_NEAR(spoken, 300, 3 * std::sqrt(1000 * 0.3 * 0.7));
    int total = 0;
    for (const auto& [pet, lines] : BattleCore::battle_pet_lines()) total += lines.as_array().size();
    EXPECT_EQ(total, 59);
}

TEST_F(DrawTest, StatusKeysAndFieldEffectTables) {
    EXPECT_EQ(BattleCore::BUFF_KEYS().size(), 25u);
    EXPECT_EQ(BattleCore::BUFF_ICONS().get_string("cost_penalty"), "cost_down.png");
    EXPECT_EQ(BattleCore::BUFF_DESCRIPTIONS().get_dict("cost_up").get_string("name"), "行动力+");
    const Array& pool = BattleCore::field_buff_pool();
    ASSERT_EQ(pool.size(), 55);
    // Ids run from 1 to 55 without a gap, so an id is its index plus 1. Ids 1 to 31 are positive,
    // 32 to 49 negative and 50 to 55 neutral; a row put in the middle would shift those after it.
    for (int64_t i = 0; i < 55; ++i) {
        Dictionary row = pool[i].as_dict();
        EXPECT_EQ(row.get_int("id", 0), i + 1);
        std::string expected = i < 31 ? "positive" : i < 49 ? "negative" : "neutral";
        EXPECT_EQ(row.get_string("type"), expected) << i + 1;
    }
    EXPECT_EQ(pool[24].as_dict().get_string("name"), "微观调控");
    EXPECT_EQ(pool[54].as_dict().get_string("desc"), "每轮至多打出三张牌，敌方先攻");
    // Names are joined in the order given, after one prefix. With no field effect the whole label
    // is empty, prefix included.
    fields({1, 55});
    EXPECT_EQ(core._field_buff_label_text(), "场地: 抽卡回费, 泥沼");
    fields({});
    EXPECT_EQ(core._field_buff_label_text(), "");
}

}  // namespace
}  // namespace cp
