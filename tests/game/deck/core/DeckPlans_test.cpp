/*
 * Checks named deck plans: saving, listing, loading and deleting them through the DeckPlans button
 * handlers. The handlers work on a CardCollection, whose saved_decks, current_deck_index and
 * player_deck are the state they share, and the tests compare that state with what reached the
 * save. The last test uses a real directory to show that an awkward name survives writing and
 * reading.
 */
#include "game/deck/core/DeckPlans.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/deck/core/DeckStoreFixture.h"
#include "support/TempDir.h"

namespace cp::test {
namespace {

using Names = std::vector<std::string>;

class PlansTest : public DeckStoreTest {
protected:
    // The save is written before the store opens, because opening is what reads it. The returned
    // reference points into the fixture's store and ends with the next call, which replaces that
    // store.
    CardCollection& pet0(const Array& collection, const Array& deck) {
        store_pet(0, collection, deck);
        return open(0);
    }
    static Names plan_names(const CardCollection& s) {
        Names out;
        for (const Variant& p : s.saved_decks) out.push_back(DeckPlans::plan_name(p));
        return out;
    }
};

// Names are trimmed at both ends and then compared exactly: an inner space or a different case
// makes a new plan.
TEST_F(PlansTest, SaveTrimsAndOverwritesAnExactName) {
    CardCollection& s = pet0(cards({"守护"}), cards({"爪击", "爪击"}));
    // Zero-width marks, direction marks, the wide space and the Hangul filler all look empty on
    // screen, so they count as blank too.
    for (const char* blank : {"", " \t ", "\u200B", "\uFEFF\u202E\u200D", "\u3000\u3164"})
        EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, blank), "请输入方案名称") << blank;
    EXPECT_TRUE(s.saved_decks.empty());
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "  快攻 "), "已保存为新方案：快攻");
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "慢攻"), "已保存为新方案：慢攻");
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "快 攻"), "已保存为新方案：快 攻");
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "Ab"), "已保存为新方案：Ab");
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "ab"), "已保存为新方案：ab");
    // The deck changes between the two saves, so the overwrite shows in the plan's cards. The plan
    // keeps its place at index 0 and becomes the current one.
    s.move_into_deck("守护");
    EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, "快攻"), "已覆盖方案：快攻");
    EXPECT_EQ(plan_names(s), (Names{"快攻", "慢攻", "快 攻", "Ab", "ab"}));
    EXPECT_EQ(s.current_deck_index, 0);
    EXPECT_EQ(names_of(DeckPlans::plan_cards(s.saved_decks[0])), (Names{"爪击", "爪击", "守护"}));

    // The plan holds its own copies, and it is in the file at once.
    s.player_deck[0].as_dict().set("damage", 99);
    EXPECT_NE(DeckPlans::plan_cards(s.saved_decks[0])[0].as_dict().get_int("damage", 0), 99);
    ConfigFile f = saved();
    EXPECT_EQ(f.get_array("decks", "saved_decks_0").size(), 5);
    EXPECT_EQ(f.get_int("decks", "current_index_0", -1), 0);
}

TEST_F(PlansTest, RowsShowFivePreviewsAndTheRest) {
    CardCollection& s = pet0(Array(), Array());
    DeckPlans::_on_plan_save_pressed(s, "空");
    // The deck is set directly, without taking cards from the collection; saving a plan copies
    // whatever the deck holds.
    s.player_deck = repeat("爪击", 7);
    DeckPlans::_on_plan_save_pressed(s, "七");
    s.player_deck = repeat("爪击", 18);
    DeckPlans::_on_plan_save_pressed(s, "满");
    std::vector<PlanRow> rows = DeckPlans::rows(s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].more_text, "空卡组");
    EXPECT_EQ(rows[0].count_text, "0/18");
    EXPECT_TRUE(rows[0].previews.empty());
    EXPECT_EQ(rows[1].previews.size(), 5u);
    // Five of the seven cards are previewed and 7 - 5 = 2 are counted. The full deck gives 18 - 5
    // = 13.
    EXPECT_EQ(rows[1].more_text, "+2");
    EXPECT_EQ(rows[2].more_text, "+13");
    EXPECT_EQ(rows[2].count_text, "18/18");
    // Saving also selects the plan, so the last one saved is current.
    EXPECT_TRUE(rows[2].current);
    EXPECT_FALSE(rows[1].current);
}

TEST_F(PlansTest, DeleteKeepsTheCurrentPlanPointingAtItself) {
    // Plan 1 is current each time. Deleting one before it moves the index down to 0, deleting the
    // plan itself leaves -1, and deleting one after it changes nothing.
    struct Case {
        int64_t deleted;
        int64_t current_after;
        Names left;
    } cases[] = {{0, 0, {"B", "C"}}, {1, -1, {"A", "C"}}, {2, 1, {"A", "B"}}};
    for (const Case& c : cases) {
        // Each row starts from an empty save, or the plans of the row before would still be
        // listed.
        save = SaveStore::in_memory();
        CardCollection& s = pet0(Array(), Array());
        for (const char* n : {"A", "B", "C"}) DeckPlans::_on_plan_save_pressed(s, n);
        DeckPlans::_on_plan_load_pressed(s, 1);
        ASSERT_EQ(s.current_deck_index, 1);
        EXPECT_EQ(DeckPlans::_on_plan_delete_pressed(s, c.deleted),
                  "已删除方案：" + std::string(1, char('A' + c.deleted)));
        EXPECT_EQ(s.current_deck_index, c.current_after);
        EXPECT_EQ(plan_names(s), c.left);
        // The default 9 is none of the expected values, so a key that was never written fails
        // here.
        EXPECT_EQ(saved().get_int("decks", "current_index_0", 9), c.current_after);
    }
    save = SaveStore::in_memory();
    CardCollection& s = pet0(Array(), Array());
    // With no plans, neither index 0 nor -1 names one, and the handlers return no message.
    EXPECT_EQ(DeckPlans::_on_plan_delete_pressed(s, 0), std::nullopt);
    EXPECT_EQ(DeckPlans::_on_plan_load_pressed(s, -1), std::nullopt);
}

TEST_F(PlansTest, LoadTakesTheLastOwnedCopyAndSkipsWhatIsGone) {
    Array coll = cards({"守护", "舔伤"});
    coll.append_array(tagged("爪击", 3));
    CardCollection& s = pet0(coll, cards({"迅捷", "守护"}));
    Dictionary stored = CardDatabase::get_card_by_name("爪击");
    // No owned 爪击 has a base_cost of 42, so the plan's card can be matched to an owned copy only
    // by name.
    stored.set("base_cost", 42);
    s.saved_decks.push_back(Dictionary{
        {"name", "计划"},
        {"cards", Array{stored, CardDatabase::get_card_by_name("千里冰封"), CardDatabase::get_card_by_name("迅捷")}}});
    EXPECT_EQ(DeckPlans::_on_plan_load_pressed(s, 0), "已加载方案：计划");
    // The deck went back first, so 迅捷 is owned again; 千里冰封 is not.
    EXPECT_EQ(names_of(s.player_deck), (Names{"爪击", "迅捷"}));
    EXPECT_EQ(s.player_deck[0].as_dict().get_int("base_cost", -1), 42) << "the plan's own copy";
    std::vector<int64_t> left;
    for (const Variant& v : s.player_collection)
        if (v.as_dict().get_string("name") == "爪击") left.push_back(v.as_dict().get_int("base_cost", -1));
    // The three copies were tagged 0, 1 and 2. Tag 2 has left the collection, while the deck shows
    // the plan's record with 42 in its place.
    EXPECT_EQ(left, (std::vector<int64_t>{0, 1})) << "the copy nearest the end was taken";
    EXPECT_EQ(s.current_deck_index, 0);
    EXPECT_EQ(names_of(saved().get_array("pets", "deck_0")), (Names{"爪击", "迅捷"}));

    // An empty plan empties the deck; a plan of 20 stops at 18.
    DeckPlans::_on_plan_save_pressed(s, "空的");
    s.return_deck_to_collection();
    s.saved_decks.push_back(Dictionary{{"name", "长"}, {"cards", repeat("守护", 20)}});
    // Twenty owned copies cover the whole plan, so only the limit of 18 can stop the load.
    for (int i = 0; i < 20; ++i) s.player_collection.push_back(CardDatabase::get_card_by_name("守护"));
    DeckPlans::_on_plan_load_pressed(s, 2);
    EXPECT_EQ(s.player_deck.size(), 18);
    // Plan 1 was saved while the deck held 爪击 and 迅捷, so loading it brings those two back in place
    // of the 18 守护.
    DeckPlans::_on_plan_load_pressed(s, 1);
    EXPECT_EQ(names_of(s.player_deck), (Names{"爪击", "迅捷"}));
}

// Names reach the file through the format's escaping and read back unchanged.
TEST(DeckPlansFiles, AnyTypedNameReadsBack) {
    TempDir dir("deck-plans");
    SaveStore save(dir.path().string(), SAVE_FILE);
    // Quotes, a backslash, line breaks and text shaped like a section and a key: written raw, this
    // would end the string early and set collection_0 to an empty list.
    const std::string name = "a\"b\\c\nd[pets]\ncollection_0=[]\t“全角”";
    {
        // The first store is gone before the second opens, and that one has its own SaveStore, so
        // the name must come from the disk.
        CardCollection s(save);
        s.load_game_data();
        EXPECT_EQ(DeckPlans::_on_plan_save_pressed(s, name), "已保存为新方案：" + name);
    }
    SaveStore again(dir.path().string(), SAVE_FILE);
    CardCollection s(again);
    s.load_game_data();
    ASSERT_EQ(s.saved_decks.size(), 1);
    EXPECT_EQ(DeckPlans::plan_name(s.saved_decks[0]), name);
    // An emptied collection_0 would show up here as a different count.
    EXPECT_EQ(s.player_collection.size(), 11) << "the name changed nothing else";
}

}  // namespace
}  // namespace cp::test
