/*
 * Checks the fixed data the shop sells and draws from, and the arithmetic of its prices. The
 * catalogue is one shared object reached through cat(); the tests only read it, so their order
 * does not matter. The sale list is checked for its order and for price by star and level, the
 * draw pools for size and content, and the price functions at the values where rounding or
 * overflow would show.
 */
#include "game/shop/core/ShopCatalog.h"

#include <gtest/gtest.h>

#include <map>

#include "game/shop/core/ShopPrices.h"

namespace cp {
namespace {

const ShopCatalog& cat() { return ShopCatalog::get(); }

// Returns an empty dictionary for a name not on sale; its star and price then read as 0, so a
// missing entry fails the comparisons.
Dictionary entry_named(std::string_view name) {
    for (const Variant& e : cat().item_pool_full)
        if (e.as_dict().get_string("name") == name) return e.as_dict();
    return Dictionary();
}

TEST(ShopCatalog, SaleCatalogueHoldsEveryCommonCardThenTheFiveItems) {
    // 98 cards and 5 items. The 98 are the 90 level cards counted in the next test plus the 8
    // pieces of equipment in the two equipment pools.
    ASSERT_EQ(cat().item_pool_full.size(), 103);
    for (int64_t i = 0; i < 98; ++i) {
        Dictionary e = cat().item_pool_full[i].as_dict();
        EXPECT_EQ(e.get_string("type"), "card");
        EXPECT_FALSE(e.get_dict("full_data").has("exclusive_pet")) << e.get_string("name");
    }
    const char* items[] = {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜", "乌迦尔之泉"};
    for (int64_t i = 0; i < 5; ++i) {
        Dictionary e = cat().item_pool_full[98 + i].as_dict();
        EXPECT_EQ(e.get_string("name"), items[i]);
        EXPECT_EQ(e.get_string("type"), "item");
        EXPECT_EQ(e.get_int("star"), 3);
        EXPECT_EQ(e.get_string("bg"), "assets/cards/item_card.png");
        EXPECT_EQ(e.get_dict("item_data").get_string("name"), items[i]);
    }
    EXPECT_TRUE(entry_named("灵魂锁链").empty());
}

TEST(ShopCatalog, StarsAndPricesByClassAndLevel) {
    struct Row {
        const char* name;
        int64_t star, price;
    };
    // One family per face class at its three levels, equipment with and without a skill, items.
    const Row rows[] = {
        {"爪击-", 1, 100}, {"爪击", 1, 300},  {"爪击+", 1, 900},      {"银匕首", 3, 200},
        {"板砖", 3, 300},  {"逢留果", 3, 20}, {"乌迦尔之泉", 3, 500}, {"不返之甜", 3, 50},
    };
    for (const Row& r : rows) {
        Dictionary e = entry_named(r.name);
        EXPECT_EQ(e.get_int("star"), r.star) << r.name;
        EXPECT_EQ(e.get_int("price"), r.price) << r.name;
    }
    // Every level card: 100 x star x (1, 3, 9) by level, counted per class.
    std::map<int64_t, int> cards_per_star;
    for (const Variant& v : cat().item_pool_full) {
        Dictionary e = v.as_dict();
        Dictionary card = e.get_dict("full_data");
        // Items have no card data, and equipment is recognised by its card_type; both are priced
        // apart from the level rule.
        if (card.empty() || card.has("card_type")) continue;
        int64_t mult[] = {1, 3, 9};
        // For example 爪击+, one star at level 2: 100 * 1 * 9 = 900.
        EXPECT_EQ(e.get_int("price"), 100 * e.get_int("star") * mult[card.get_int("level")]) << e.get_string("name");
        cards_per_star[e.get_int("star")]++;
    }
    // Three levels for each card of the draw pools: 7, 5, 7, 4 and 7 cards give these counts.
    EXPECT_EQ(cards_per_star, (std::map<int64_t, int>{{1, 21}, {2, 15}, {3, 21}, {4, 12}, {5, 21}}));
}

TEST(ShopCatalog, GachaPoolsAndCharacters) {
    EXPECT_EQ(cat().white_pool.size(), 7);
    EXPECT_EQ(cat().green_pool.size(), 5);
    EXPECT_EQ(cat().blue_pool.size(), 7);
    EXPECT_EQ(cat().pink_pool.size(), 4);
    EXPECT_EQ(cat().purple_pool.size(), 7);
    // The pools hold the lowest level only; the higher levels of the same cards appear in the sale
    // list.
    for (const Array* pool : {&cat().white_pool, &cat().blue_pool, &cat().purple_pool})
        for (const Variant& c : *pool) EXPECT_EQ(c.as_dict().get_int("level", 0), 0);
    auto names = [](const Array& pool) {
        std::vector<std::string> out;
        for (const Variant& c : pool) out.push_back(c.as_dict().get_string("name"));
        return out;
    };
    EXPECT_EQ(names(cat().equip_skill_pool),
              (std::vector<std::string>{"板砖", "猫猫墨镜", "凤凰石", "冰丝袖", "幸运硬币"}));
    EXPECT_EQ(names(cat().equip_no_skill_pool), (std::vector<std::string>{"银匕首", "圆盾", "清风靴"}));

    EXPECT_EQ(cat().up_names, (std::vector<std::string>{"乌黔", "不朽", "何木子", "有白", "猕猴桃", "羽毛"}));
    ASSERT_EQ(cat().characters_pool.size(), 6);
    EXPECT_EQ(cat().characters_pool[0].as_dict().get_string("desc"),
              "初始35血，特性·休眠：免疫冰冻，每回合未使用的行动力保留至下回合，可溢出上限。");
    // The position in up_names is also the pet id: 羽毛 is last of six and has id 5.
    EXPECT_EQ(cat().pet_id_of("羽毛"), 5);
    EXPECT_EQ(cat().pet_id_of("米粒"), -1);  // a tower boss is never drawn
    EXPECT_EQ(cat().up_avatar_paths[2], "assets/pets/avatars/pet_avatar_2.png");
}

TEST(ShopPrices, OfferPriceWithVipAndBargainInWholeNumbers) {
    struct Case {
        int64_t price, vip, bargained, both;
    };
    // VIP takes 2 % off, rounded down but never below 1, and the bargain then halves, rounded down
    // with no minimum. 20 becomes 19, then 9. The price of 1 fixes the order: VIP first gives 1,
    // then 0; halving first would end at 1.
    for (Case c : {Case{20, 19, 10, 9}, Case{100, 98, 50, 49}, Case{500, 490, 250, 245}, Case{4500, 4410, 2250, 2205},
                   Case{1, 1, 0, 0}, Case{0, 1, 0, 0}}) {
        auto price = [&](bool vip, bool bargained) {
            return shop_prices::calc_item_price(
                Dictionary{{"price", c.price}, {"vip_discount", vip}, {"bargained", bargained}});
        };
        EXPECT_EQ(price(false, false), c.price);
        EXPECT_EQ(price(true, false), c.vip) << c.price;
        EXPECT_EQ(price(false, true), c.bargained) << c.price;
        EXPECT_EQ(price(true, true), c.both) << c.price;
    }
    EXPECT_EQ(shop_prices::calc_item_price(Dictionary()), 0);
    EXPECT_EQ(shop_prices::pull_cost(1, false), 50);
    EXPECT_EQ(shop_prices::pull_cost(10, false), 450);
    EXPECT_EQ(shop_prices::pull_cost(1, true), 47);
    // 450 * 0.95 = 427.5, cut to 427.
    EXPECT_EQ(shop_prices::pull_cost(10, true), 427);
    // INT64_MAX * 98 would overflow, so hundreds and remainder are reduced separately: the
    // remainder 7 gives 7 * 98 / 100 = 6.
    EXPECT_EQ(shop_prices::vip_price(INT64_MAX), INT64_MAX / 100 * 98 + INT64_MAX % 100 * 98 / 100);
}

}  // namespace
}  // namespace cp
