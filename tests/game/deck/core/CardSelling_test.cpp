/*
 * Checks what cards sell for, how a choice of copies is built up and what a sale does to the
 * store. CardSelling keeps the chosen names with their counts, and the message and the sale work
 * them out against the collection of the moment. A sale removes copies from the collection only,
 * adds the points and clears the choice.
 */
#include "game/deck/core/CardSelling.h"

#include <gtest/gtest.h>

#include "game/deck/core/DeckStoreFixture.h"

namespace cp::test {
namespace {

TEST(CardSelling, PriceByKindAndQuality) {
    struct Case {
        Dictionary card;
        int64_t price;
    } cases[] = {
        {CardDatabase::get_card_by_name("板砖"), 10},
        {CardDatabase::get_card_by_name("银匕首"), 7},
        {CardDatabase::get_card_by_name("圆盾"), 7},
        {CardDatabase::get_card_by_name("清风靴"), 7},
        {CardDatabase::get_card_by_name("猫猫墨镜"), 10},
        {CardDatabase::get_card_by_name("爪击-"), 2},
        {CardDatabase::get_card_by_name("迅捷-"), 7},
        {CardDatabase::get_card_by_name("千里冰封+"), 10},
        {Dictionary{{"front_texture", "assets/cards/cost_1.png"}}, 5},
        {Dictionary{{"front_texture", "assets/cards/cost_3.png"}}, 10},
        {Dictionary{{"front_texture", "assets/cards/odd.png"}}, 2},
        {Dictionary{{"name", "无图卡"}}, 2},
    };
    // The records holding just a front_texture show the price following the picture: 5 for cost_1,
    // 10 for cost_3 and 2 for an unknown picture. A card with no picture also gives 2.
    for (const Case& c : cases)
        EXPECT_EQ(CardSelling::_get_card_sell_price(c.card), c.price) << Variant(c.card).to_string();
    Array coll = cards({"爪击-", "板砖"});
    EXPECT_EQ(CardSelling::_get_card_sell_price_by_name(coll, "板砖"), 10);
    // A name missing from the passed list gets the lowest price of 2, although the card itself
    // would bring 10.
    EXPECT_EQ(CardSelling::_get_card_sell_price_by_name(coll, "千里冰封+"), 2) << "not owned";
    EXPECT_FALSE(CardSelling::is_sellable(CardDatabase::get_card_by_name("亡语")));
    EXPECT_FALSE(CardSelling::is_sellable(CardDatabase::get_card_by_name("点了")));
    EXPECT_TRUE(CardSelling::is_sellable(CardDatabase::get_card_by_name("板砖")));
}

TEST_F(DeckStoreTest, ChoosingThreeOfFiveAndSelling) {
    Array coll = cards({"爪击-", "板砖"});
    coll.append_array(tagged("迅捷-", 5));
    store_pet(0, coll, cards({"迅捷-"}));
    edit([](ConfigFile& c) { c.set_value("player", "points", 5); });
    CardCollection& s = open(0);
    CardSelling sell;
    EXPECT_EQ(sell._update_sell_message(s.player_collection), "已选0张 获得0点");
    sell.set_chosen("迅捷-", 3);
    sell.toggle_one("板砖");
    // Three 迅捷- at 7 and one 板砖 at 10 make 31. A second toggle takes the 板砖 away again and leaves
    // 21.
    EXPECT_EQ(sell._update_sell_message(s.player_collection), "已选4张 获得31点");
    sell.toggle_one("板砖");
    EXPECT_EQ(sell._update_sell_message(s.player_collection), "已选3张 获得21点");
    // Building the message also refreshes this total.
    EXPECT_EQ(sell.sell_total_value, 21);
    EXPECT_EQ(sell.chosen("迅捷-"), 3);

    EXPECT_EQ(sell.sell(s), 21);
    EXPECT_EQ(s.player_points, 26);
    EXPECT_TRUE(sell.empty());
    // The first three copies of the collection went; the deck's copy stays.
    std::vector<int64_t> left;
    for (const Variant& v : s.player_collection)
        if (v.as_dict().get_string("name") == "迅捷-") left.push_back(v.as_dict().get_int("base_cost", -1));
    // The copies were tagged 0 to 4, so 3 and 4 are left once the first three are sold.
    EXPECT_EQ(left, (std::vector<int64_t>{3, 4}));
    EXPECT_EQ(names_of(s.player_deck), (std::vector<std::string>{"迅捷-"}));

    sell.set_chosen("迅捷-", 9);  // more than are left: the two there are
    // The count is cut to the copies still there, so two at 7 bring 14.
    EXPECT_EQ(sell.sell(s), 14);
    EXPECT_EQ(s.count_in_collection("迅捷-"), 0);
    sell.set_chosen("迅捷-", 0);
    EXPECT_TRUE(sell.empty());

    // Points at the int64 limit stay there.
    s.player_points = INT64_MAX - 5;
    sell.set_chosen("板砖", 1);
    // The return value is the full price of 10 even though the points have room for only 5 more.
    EXPECT_EQ(sell.sell(s), 10);
    EXPECT_EQ(s.player_points, INT64_MAX);
}

TEST(CardSelling, QuantityDialogAndSaleTexts) {
    Array coll = cards({"爪击-", "板砖", "板砖"});
    EXPECT_EQ(CardSelling::quantity_title("板砖"), "选择卖出数量 - 板砖");
    // The count shown is the number passed in, while the price is looked up by name in the list.
    EXPECT_EQ(CardSelling::quantity_info(coll, "板砖", 2), "当前拥有：2张    每张价格：10点");
    EXPECT_EQ(CardSelling::quantity_text(0), "卖出：0张");
    EXPECT_EQ(CardSelling::sold_message(31), "卖出成功！获得31点");
}

}  // namespace
}  // namespace cp::test
