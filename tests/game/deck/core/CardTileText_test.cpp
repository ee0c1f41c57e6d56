/*
 * Checks the short texts and numbers drawn on a card tile: cost, bottom value, subtitle and
 * detail. Each test hands CardTileText a catalogue card or a small dictionary with just the fields
 * that matter, so the expected text shows which field wins and what a missing one gives.
 */
#include "game/deck/core/CardTileText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/data/CardDatabase.h"
#include "game/data/CardNumbers.h"

namespace cp {
namespace {

// For 亡语 the second argument sets the cost: 1 gives 2, 6 gives 7, and 40 still gives 7. 爪击 ignores
// the argument and keeps its own cost.
TEST(CardTileText, SoulCostOfWangyu) {
    Dictionary wangyu = CardDatabase::get_card_by_name("亡语");
    EXPECT_EQ(CardTileText::cost(wangyu, 1), 2);
    EXPECT_EQ(CardTileText::cost(wangyu, 6), 7);
    EXPECT_EQ(CardTileText::cost(wangyu, 40), 7);
    EXPECT_EQ(CardTileText::cost(CardDatabase::get_card_by_name("爪击"), 40),
              CardDatabase::get_card_by_name("爪击").get_int("cost", -1));
}

// Damage wins over heal and has no plus sign. A zero gives an empty text, and weapons and
// equipment show none even when they carry a bonus.
TEST(CardTileText, ValueAtTheBottom) {
    struct Case {
        Dictionary card;
        const char* value;
    } cases[] = {
        {Dictionary{{"damage", 5}, {"heal", 3}}, "5"},
        {Dictionary{{"heal", 3}}, "+3"},
        {Dictionary{{"attack_bonus", 2}}, "+2"},
        {Dictionary{{"defense_bonus", 2}}, "+2防"},
        {Dictionary{{"hp_bonus", 10}}, "+10血"},
        {Dictionary{{"damage", 0}}, ""},
        {Dictionary{{"card_type", "weapon"}, {"attack_bonus", 2}}, ""},
        {Dictionary{{"card_type", "equipment"}, {"hp_bonus", 10}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CardTileText::value(c.card), c.value);
}

// The subtitle prefers short_desc, then the first line of the description, cut after 14 characters
// with "…" added. Fourteen fit whole, fifteen do not. The detail prefers the full description and
// falls back to short_desc.
TEST(CardTileText, SubtitleAndDetail) {
    EXPECT_EQ(CardTileText::subtitle(Dictionary{{"short_desc", "抽3"}, {"description", "主动\n很长"}}), "抽3");
    EXPECT_EQ(CardTileText::subtitle(Dictionary{{"description", "一二三四五六七八九十一二三四\n第二行"}}),
              "一二三四五六七八九十一二三四");
    EXPECT_EQ(CardTileText::subtitle(Dictionary{{"description", "一二三四五六七八九十一二三四五\n第二行"}}),
              "一二三四五六七八九十一二三四…");
    EXPECT_EQ(CardTileText::subtitle(Dictionary()), "");
    EXPECT_EQ(CardTileText::detail(Dictionary{{"short_desc", "抽3"}}), "抽3");
    EXPECT_EQ(CardTileText::detail(Dictionary{{"short_desc", "抽3"}, {"description", "主动\n抽3张"}}), "主动\n抽3张");
}

// A hand-edited card shows the numbers the duel plays it with.
TEST(CardTileText, SavedNumbersShowInTheirRange) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    const std::string top = std::to_string(CardNumbers::AMOUNT_MAX);
    EXPECT_EQ(CardTileText::cost(Dictionary{{"cost", MAX}}, 1), CardNumbers::AMOUNT_MAX);
    EXPECT_EQ(CardTileText::cost(Dictionary{{"cost", -5}}, 1), 0);
    // 1e300 does not fit in int64_t, and converting it directly is undefined in C++, so the limit
    // has to hold for a double as well.
    EXPECT_EQ(CardTileText::value(Dictionary{{"damage", 1e300}}), top);
    EXPECT_EQ(CardTileText::value(Dictionary{{"heal", MAX}}), "+" + top);
}

}  // namespace
}  // namespace cp
