/*
 * Checks crafting, in which three copies of a card and some points become one card of the next
 * level. The tests fill a save with a collection, points and sometimes a deck, open the store,
 * then compare the offered rows or press one of them. A successful craft changes the collection,
 * the points and the dirty flag together, while a refused one leaves all three as they were.
 */
#include "game/deck/core/CardCrafting.h"

#include <gtest/gtest.h>

#include "game/deck/core/DeckStoreFixture.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

class CraftTest : public DeckStoreTest {
protected:
    // Collection and points have to be in the save before open(), which also repairs the lists.
    // Missing talents and the pet's own card are thus appended after the given cards.
    CardCollection& with(const Array& collection, int64_t points, const Array& deck = Array()) {
        store_pet(0, collection, deck);
        edit([&](ConfigFile& c) { c.set_value("player", "points", points); });
        return open(0);
    }
    // Joins a row into one string, so a single comparison covers its text, its button, whether it
    // is affordable and the order of the rows.
    static Names rows_of(const CardCollection& s) {
        Names out;
        for (const CraftRow& r : CardCrafting::_refresh_craft_list(s))
            out.push_back(r.text + " | " + r.button_text + (r.affordable ? "" : " (disabled)"));
        return out;
    }
};

TEST_F(CraftTest, FourLevelZeroCopiesCraftOnce) {
    Array coll = cards({"守护-", "爪击-", "爪击-", "爪击-", "爪击-"});
    CardCollection& s = with(coll, 60);
    EXPECT_EQ(rows_of(s), (Names{"3张 爪击- → 爪击 | 合成(50点)"}));

    // The card is named by its base name and the level of the copies used up: 爪击 at level 0 means
    // 爪击-. The price of 50 leaves 10 of the 60 points.
    CraftResult r = CardCrafting::_on_craft_item_pressed(s, "爪击", 0);
    EXPECT_TRUE(r.crafted);
    EXPECT_EQ(r.message, "合成成功！爪击 已升级");
    EXPECT_EQ(s.player_points, 10);
    EXPECT_TRUE(s._owned_cards_dirty);
    // The first three 爪击- go and the fourth stays in its place. The new card comes last, behind
    // the three the opening had added.
    EXPECT_EQ(names_of(s.player_collection), (Names{"守护-", "爪击-", "虚空裂隙", "相位转移", "点了", "爪击"}));
    EXPECT_EQ(s.player_collection[5].as_dict(), CardDatabase::get_card_by_name("爪击"));
    EXPECT_TRUE(rows_of(s).empty());
}

TEST_F(CraftTest, RowsListEveryPairWithThreeCopiesInCollectionOrder) {
    Array coll =
        cards({"守护", "爪击+", "迅捷-", "守护", "爪击+", "迅捷-", "守护", "爪击+", "迅捷-", "板砖", "板砖", "板砖"});
    // Two more 守护 stand in the deck: they take no part.
    CardCollection& s = with(coll, 149, cards({"守护", "守护"}));
    // 爪击+ has no higher level and 板砖 offers no craft, so neither gets a row. With 149 points the
    // 150-point row is still listed, only disabled.
    EXPECT_EQ(rows_of(s), (Names{"3张 守护 → 守护+ | 合成(150点) (disabled)", "3张 迅捷- → 迅捷 | 合成(50点)"}));
}

TEST_F(CraftTest, RefusalsChangeNothing) {
    struct Case {
        Array collection;
        int64_t points;
        const char* base;
        int64_t level;
        const char* message;
    } cases[] = {
        {cards({"爪击-", "爪击-"}), 500, "爪击", 0, "材料不足！"},
        {cards({"守护", "守护", "守护"}), 149, "守护", 1, "点数不足！需要 150 点"},
        {cards({"守护-", "守护-", "守护-"}), 49, "守护", 0, "点数不足！需要 50 点"},
        {cards({"爪击+", "爪击+", "爪击+"}), 500, "爪击", 2, "合成失败：找不到目标卡"},
        {Array{Dictionary{{"name", "旧-"}, {"base_name", "旧"}, {"level", 0}},
               Dictionary{{"name", "旧-"}, {"base_name", "旧"}, {"level", 0}},
               Dictionary{{"name", "旧-"}, {"base_name", "旧"}, {"level", 0}}},
         500, "旧", 0, "合成失败：找不到目标卡"},
    };
    for (const Case& c : cases) {
        save = SaveStore::in_memory();
        CardCollection& s = with(c.collection, c.points);
        // Taken after opening, so the cards the repair added are part of it, and as a deep copy,
        // so a later change cannot show up in both lists.
        Array before = s.player_collection.duplicate(true);
        // Cleared first, so a set flag afterwards could only come from the refused craft.
        s._owned_cards_dirty = false;
        CraftResult r = CardCrafting::_on_craft_item_pressed(s, c.base, c.level);
        EXPECT_FALSE(r.crafted);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(s.player_collection, before);
        EXPECT_EQ(s.player_points, c.points);
        EXPECT_FALSE(s._owned_cards_dirty);
    }
}

TEST_F(CraftTest, ExactPointsAreEnoughAndASecondCraftTakesTheFirstCopiesLeft) {
    CardCollection& s = with(tagged("守护", 6), 300);
    ASSERT_TRUE(CardCrafting::_on_craft_item_pressed(s, "守护", 1).crafted);
    // The first craft took the copies tagged 0, 1 and 2, so the one tagged 3 is now in front. Two
    // crafts at 150 use up the 300 points exactly.
    EXPECT_EQ(s.player_collection[0].as_dict().get_int("base_cost", -1), 3);
    ASSERT_TRUE(CardCrafting::_on_craft_item_pressed(s, "守护", 1).crafted);
    EXPECT_EQ(s.player_points, 0);
    EXPECT_EQ(names_of(s.player_collection), (Names{"虚空裂隙", "相位转移", "点了", "守护+", "守护+"}));
}

}  // namespace
}  // namespace cp::test
