/*
 * Checks the upgrading of cards with spring water, from the selector to the save. open_with()
 * stores a collection, a deck and an amount of water and opens pet 1. _use_spring_water() then
 * gathers the candidates, toggle() marks them by their position in the selector, and confirm()
 * rewrites the lists and the bag. The selector has its own order, so tests with mixed lists find a
 * candidate through shown_at() and not by its list index.
 */
#include "game/deck/core/SpringUpgrade.h"

#include "PetTrainingFixture.h"

namespace cp {
namespace {

using test::card;

// The "-" and "+" are part of the catalogue names: "爪击-" upgrades to "爪击", and "反击" to "反击+".
Array cards(std::initializer_list<const char*> names) {
    Array out;
    for (const char* n : names) out.push_back(card(n));
    return out;
}

std::vector<std::string> names_of(const Array& list) { return test::field_of(list, "name"); }

class SpringUpgradeTest : public test::PetTrainingTest {
protected:
    void open_with(const Array& collection, const Array& deck, int64_t water) {
        first_run(1);
        edit([&](ConfigFile& c) {
            c.set_value("pets", "collection_1", collection);
            c.set_value("pets", "deck_1", deck);
            c.set_value("bag", "乌迦尔之泉", water);
        });
        open();
    }
    // Read from a freshly loaded save and not from pets, so a comparison proves that the change
    // was written.
    Array collection() { return saved().get_array("pets", "collection_1"); }
    Array deck() { return saved().get_array("pets", "deck_1"); }
    // Selects the shown candidates at these positions of the selector.
    void pick(std::initializer_list<size_t> shown) {
        // toggle() flips the mark, so a position given twice would end up unselected.
        for (size_t i : shown) spring.toggle(i);
    }
    // The selector's position of the candidate at `index` of its list.
    size_t shown_at(bool in_deck, int64_t index) {
        // Both lists count from 0, so an index names a card only together with in_deck. When
        // nothing matches, the test is marked as failed and goes on with position 0.
        const auto& list = spring.candidates();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].in_deck == in_deck && list[i].index == index) return i;
        ADD_FAILURE() << "no candidate at " << index;
        return 0;
    }
};

TEST_F(SpringUpgradeTest, CandidatesTheirOrderAndTexts) {
    // Of the nine cards six are offered: "爪击+" is at the top already, and "相依" and "银匕首" have no
    // upgrade. Those costing 1 water come before those costing 2.
    open_with(cards({"爪击-", "反击", "爪击+", "相依", "银匕首", "守护-", "佯攻-"}), cards({"撕裂", "爪击-"}), 5);
    ASSERT_TRUE(spring._use_spring_water());
    std::vector<std::string> shown;
    for (const SpringCandidate& c : spring.candidates()) shown.push_back(SpringUpgrade::button_text(c));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"佯攻- → 佯攻\n需1泉水", "守护- → 守护\n需1泉水", "爪击- → 爪击\n需1泉水",
                                        "爪击- → 爪击\n需1泉水", "反击 → 反击+\n需2泉水", "撕裂 → 撕裂+\n需2泉水"}));
    // Equal cards keep the gathering order: the collection's copy first.
    EXPECT_FALSE(spring.candidates()[2].in_deck);
    EXPECT_TRUE(spring.candidates()[3].in_deck);
    EXPECT_EQ(spring.title(), "选择升星卡牌（泉水：5份）");
}

TEST_F(SpringUpgradeTest, RefusalsBeforeTheSelectorOpens) {
    open_with(cards({"爪击+", "相依", "银匕首"}), cards({"守护+"}), 3);
    EXPECT_FALSE(spring._use_spring_water());
    EXPECT_EQ(messages(), std::vector<std::string>{"没有可升星的卡牌"});
    pets.bag["乌迦尔之泉"] = 0;
    // Now both reasons to refuse apply, and the message names the water, so the water is checked
    // before the candidates.
    EXPECT_FALSE(spring._use_spring_water());
    EXPECT_EQ(messages(), std::vector<std::string>{"泉水不足！"});
}

TEST_F(SpringUpgradeTest, UseButtonFollowsTheChoiceAndTheWaterHeld) {
    open_with(cards({"爪击-", "反击"}), Array(), 2);
    ASSERT_TRUE(spring._use_spring_water());
    EXPECT_EQ(spring.use_button_text(), "使用");
    EXPECT_FALSE(spring.use_button_enabled());
    // With nothing chosen confirm() refuses without a message; the single one checked below comes
    // from the second refusal.
    EXPECT_FALSE(spring.confirm());
    // 1 for "爪击-" and 2 for "反击" make 3, one more than the 2 held. The refusal leaves the
    // selection in place, so it can be reduced afterwards.
    pick({0, 1});
    EXPECT_EQ(spring.use_button_text(), "使用(3泉水)");
    EXPECT_FALSE(spring.use_button_enabled());
    EXPECT_FALSE(spring.confirm());
    EXPECT_EQ(messages(), std::vector<std::string>{"泉水不足！"});
    spring.toggle(1);  // a second tap deselects
    EXPECT_EQ(spring.use_button_text(), "使用(1泉水)");
    EXPECT_TRUE(spring.use_button_enabled());
}

TEST_F(SpringUpgradeTest, DeckCopyKeepsItsSlotCollectionCopiesMoveToTheEnd) {
    Array col = cards({"守护-", "舔伤-", "爪击-", "守护", "舔伤", "借两步-", "灾厄-", "反击-", "55开-"});
    col[2].as_dict().set("consumable", true);  // fields only the old copy had are not kept
    open_with(col, cards({"守护+", "守护+", "守护+", "守护+", "守护+", "撕裂", "守护+"}), 10);
    ASSERT_TRUE(spring._use_spring_water());
    // The cost is 2 for "撕裂", 1 for "爪击-" and 2 for "反击-", so 5 of the 10 are left.
    pick({shown_at(true, 5), shown_at(false, 2), shown_at(false, 7)});
    EXPECT_TRUE(spring.confirm());

    EXPECT_EQ(names_of(deck()),
              (std::vector<std::string>{"守护+", "守护+", "守护+", "守护+", "守护+", "撕裂+", "守护+"}));
    EXPECT_EQ(deck()[5].as_dict(), card("撕裂+"));
    // Index 7 ends up ahead of index 2 although it was picked later: the collection copies are
    // handled from the back, which keeps the lower indexes valid while cards are taken out.
    EXPECT_EQ(names_of(collection()), (std::vector<std::string>{"守护-", "舔伤-", "守护", "舔伤", "借两步-", "灾厄-",
                                                                "55开-", "反击", "爪击"}));
    // The whole record is compared, so the "consumable" field set above must be gone.
    EXPECT_EQ(collection()[8].as_dict(), card("爪击"));
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 5);
    EXPECT_EQ(saved_int("bag", "乌迦尔之泉"), 5);
    EXPECT_EQ(messages(), std::vector<std::string>{"升星成功！"});
    EXPECT_TRUE(spring.candidates().empty());
    // Spring water is no feeding.
    EXPECT_FALSE(quests.is_task_done("feed_pet"));
}

TEST_F(SpringUpgradeTest, TwoCopiesOfOneCardUpgradeTogether) {
    open_with(cards({"爪击-", "爪击-"}), Array(), 2);
    ASSERT_TRUE(spring._use_spring_water());
    // The two records are equal, so only their indexes tell them apart. The cost of 2 uses up the
    // water exactly, which is allowed.
    pick({0, 1});
    EXPECT_TRUE(spring.confirm());
    EXPECT_EQ(names_of(collection()), (std::vector<std::string>{"爪击", "爪击"}));
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 0);
}

TEST_F(SpringUpgradeTest, AnotherWritersChangeWhileOpenSurvives) {
    open_with(cards({"爪击-", "守护-"}), cards({"舔伤-"}), 3);
    ASSERT_TRUE(spring._use_spring_water());
    pick({shown_at(false, 1), shown_at(true, 0)});
    // This write happens after the candidates were gathered. The new card goes to the end, so
    // index 1 still means "守护-"; confirm() has to work on the lists as saved now, or the card and
    // the points would be lost.
    edit([](ConfigFile& c) {
        Array col = c.get_array("pets", "collection_1");
        col.push_back(card("借两步-"));
        c.set_value("pets", "collection_1", col);
        c.set_value("player", "points", 321);
    });
    EXPECT_TRUE(spring.confirm());
    EXPECT_EQ(names_of(collection()), (std::vector<std::string>{"爪击-", "借两步-", "守护"}));
    EXPECT_EQ(names_of(deck()), std::vector<std::string>{"舔伤"});
    EXPECT_EQ(saved_int("player", "points"), 321);
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 1);
}

TEST_F(SpringUpgradeTest, OnlyUpgradesDoneAreCharged) {
    // This card is offered like the others, but confirm() cannot upgrade it.
    Dictionary odd{
        {"name", "幻影-"}, {"base_name", "幻影"}, {"level", 0}, {"front_texture", "assets/cards/cost_3.png"}};
    open_with(Array{odd, card("爪击-")}, Array(), 5);
    ASSERT_TRUE(spring._use_spring_water());
    ASSERT_EQ(spring.candidates().size(), 2u);
    pick({0, 1});
    EXPECT_TRUE(spring.confirm());
    EXPECT_EQ(names_of(collection()), (std::vector<std::string>{"幻影-", "爪击"}));
    // Only "爪击-" is paid for: 5 - 1 = 4. Charging for the choice would have taken 2 more for the
    // cost_3 face.
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 4);

    // A choice of nothing but such copies changes and charges nothing.
    ASSERT_TRUE(spring._use_spring_water());
    pick({shown_at(false, 0)});
    EXPECT_TRUE(spring.confirm());
    EXPECT_EQ(names_of(collection()), (std::vector<std::string>{"幻影-", "爪击"}));
    EXPECT_EQ(pets.bag_count("乌迦尔之泉"), 4);
    // Messages have piled up since the first confirm(), so only the last one is compared.
    std::vector<std::string> shown = messages();
    EXPECT_EQ(shown.back(), "没有可升星的卡牌");
}

// Only the exact file names cost_0.png and cost_1.png cost 1, with or without a folder.
// "xcost_1.png" rules out a plain match on the ending, and an empty or absent face costs 2.
TEST(SpringCost, ByTheFaceFileName) {
    struct Case {
        const char* face;
        int64_t cost;
    };
    for (Case c :
         {Case{"assets/cards/cost_0.png", 1}, Case{"assets/cards/cost_1.png", 1}, Case{"assets/cards/cost_2.png", 2},
          Case{"assets/cards/cost_4.png", 2}, Case{"cost_1.png", 1}, Case{"assets/cards/xcost_1.png", 2}, Case{"", 2}})
        EXPECT_EQ(SpringUpgrade::_get_spring_cost(Dictionary{{"front_texture", c.face}}), c.cost) << c.face;
    EXPECT_EQ(SpringUpgrade::_get_spring_cost(Dictionary()), 2);
}

}  // namespace
}  // namespace cp
