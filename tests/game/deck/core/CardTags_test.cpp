/*
 * Checks the tags and the sort number worked out from a card's fields, then the stacked collection
 * view. The first two tests call the static functions on catalogue cards and on hand-built
 * dictionaries. The last two pass a whole collection through CollectionFilter::build_stacks and
 * compare the names, and in one of them the copy counts, in the order they come out. Expected
 * values are literal tables, so a change in the catalogue can fail a row just as a change in the
 * rules can.
 */
#include "game/deck/core/CardTags.h"

#include <gtest/gtest.h>

#include "game/deck/core/CollectionFilter.h"
#include "game/deck/core/DeckStoreFixture.h"

namespace cp::test {
namespace {

using Tags = std::vector<std::string>;

// Tags are compared as an ordered list: 猴刀左葬 has to give 专武 before 装备, not merely both.
TEST(CardTags, CatalogueCardsGetTheirTagsInOrder) {
    struct Case {
        const char* name;
        Tags tags;
    } cases[] = {
        {"分裂增殖", {"装备"}},      {"猴刀左葬", {"专武", "装备"}},
        {"银匕首", {"装备"}},        {"以我为基-", {"其他"}},
        {"偷师学艺-", {"其他"}},     {"偷师学艺", {"其他"}},
        {"偷师学艺+", {"其他"}},     {"55开", {"攻击", "防御"}},
        {"55开+", {"攻击", "防御"}}, {"寒气侵袭", {"攻击", "控制"}},
        {"撕裂", {"攻击", "控制"}},  {"守护-", {"防御"}},
        {"恩赐+", {"增益"}},         {"虚空裂隙", {"天赋", "攻击", "控制"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardTags::_get_card_tags(CardDatabase::get_card_by_name(c.name)), c.tags) << c.name;
    // Missing keys read as zero, false and NONE.
    EXPECT_EQ(CardTags::_get_card_tags(Dictionary{{"name", "旧卡"}}), (Tags{"其他"}));
    // There is no name here, so the two tags can only come from the effect number.
    EXPECT_EQ(CardTags::_get_card_tags(Dictionary{{"effect", 14}}), (Tags{"攻击", "控制"}));
}

// Lower numbers come first. The listed cost faces run from cost_0 at 2 to cost_4 at 6; cost_5 gets
// no such slot and falls into the hashed range 100 to 199. A card with no face gets 999 and so
// lands behind them all. The hash takes the bare file name, without its directory.
TEST(CardTags, SortOrderByKindAndFace) {
    auto face = [](const char* path) { return Dictionary{{"front_texture", path}}; };
    struct Case {
        Dictionary card;
        int64_t order;
    } cases[] = {
        {CardDatabase::get_card_by_name("亡语"), 0},
        {CardDatabase::get_card_by_name("听潮"), 1},
        {face("assets/cards/cost_0.png"), 2},
        {face("assets/cards/cost_4.png"), 6},
        {face("assets/cards/weapon_advanced.png"), 123},
        {face("assets/cards/equip_advanced.png"), 145},
        {face("assets/cards/weapon_normal.png"), 158},
        {face("assets/cards/equip_normal.png"), 188},
        {face("assets/cards/cost_5.png"), 100 + CardTags::djb2("cost_5.png") % 100},
        {face(""), 999},
        {Dictionary(), 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardTags::_get_sort_order(c.card), c.order) << c.card.get_string("front_texture");
    // The hash starts at 5381 and takes each character as hash * 33 + character, so "a" gives
    // 177573 + 97 = 177670.
    EXPECT_EQ(CardTags::djb2(""), 5381u);
    EXPECT_EQ(CardTags::djb2("a"), 5381u * 33 + 'a');
}

TEST(CollectionView, StacksFollowTheViewOrder) {
    // Fifteen cards with the one added below make twelve stacks: 爪击+ is here twice and 千里冰封- three
    // times, scattered so that grouping can't rely on neighbours. Within quality 0, 守护 precedes 爪击
    // because 守 has the lower code point.
    Array collection = cards({"板砖", "爪击+", "千里冰封-", "银匕首", "守护", "爪击-", "圆盾", "猫猫墨镜", "亡语",
                              "灵魂锁链", "爪击+", "守护-", "千里冰封-", "千里冰封-"});
    collection.push_back(Dictionary{{"name", "旧卡"}});
    CollectionFilter view;
    std::vector<CardStack> stacks = view.build_stacks(collection);
    std::vector<std::string> order;
    for (const CardStack& s : stacks) order.push_back(s.name() + "x" + std::to_string(s.count));
    // Talents, exclusives, quality 0 (families by code, levels up), quality 4,
    // then the equipment faces 123, 145, 158, 188, then no face.
    EXPECT_EQ(order, (std::vector<std::string>{"亡语x1", "灵魂锁链x1", "守护-x1", "守护x1", "爪击-x1", "爪击+x2",
                                               "千里冰封-x3", "板砖x1", "猫猫墨镜x1", "银匕首x1", "圆盾x1", "旧卡x1"}));
    // A stack shows its first copy.
    EXPECT_TRUE(stacks[5].card.same_handle(collection[1].as_dict()));
}

TEST(CollectionView, TypeStarAndSearchFilters) {
    Array collection;
    for (const Variant& v : CardDatabase::ALL_CARDS()) collection.push_back(v.as_dict().duplicate(true));
    for (const Variant& t : CardDatabase::get_talents(1)) collection.push_back(t.as_dict().duplicate(true));
    // Name and base_name share no search text used below: "aLP" can match only through base_name,
    // "ZE" only through name.
    collection.push_back(Dictionary{{"name", "Zeta"}, {"base_name", "Alpha"}});

    // Each call builds a new filter, so no setting carries over from one check to the next.
    auto shown = [&](const char* type, const char* star, const char* search) {
        CollectionFilter f;
        f.collection_filter = type;
        f.star_filter = star;
        f.search_text = search;
        std::vector<std::string> out;
        for (const CardStack& s : f.build_stacks(collection)) out.push_back(s.name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(shown("专武", "全部星级", ""), (Names{"听潮", "木之星纹", "灵魂锁链", "点了", "猕剑右生", "猴刀左葬",
                                                    "生命树之叶", "自然纹理", "镇魂铃"}));
    Names equipment = shown("装备", "全部星级", "");
    EXPECT_EQ(equipment.size(), 18u);
    EXPECT_NE(std::find(equipment.begin(), equipment.end(), "分裂增殖"), equipment.end());
    EXPECT_EQ(shown("天赋", "全部星级", ""), (Names{"亡语", "相依"}));
    // The type and star filters both have to pass, and no equipment name ends in "-".
    EXPECT_TRUE(shown("装备", "-后缀", "").empty());
    // This loop would also pass on an empty list; the size check after it rules that out.
    for (const std::string& n : shown("全部", "-后缀", "")) EXPECT_TRUE(n.ends_with("-")) << n;
    EXPECT_EQ(shown("全部", "-后缀", "").size(), 30u);
    EXPECT_EQ(shown("全部", "无后缀", "").size(), 30u);
    EXPECT_EQ(shown("全部", "全部星级", "守护"), (Names{"守护-", "守护", "守护+"}));
    // The suffix is searched as plain text, like any other part of the name.
    Names plus = shown("全部", "全部星级", "+");
    EXPECT_EQ(plus.size(), 30u);
    for (const std::string& n : plus) EXPECT_TRUE(n.ends_with("+")) << n;
    EXPECT_EQ(shown("全部", "全部星级", "aLP"), (Names{"Zeta"})) << "the family matches, without case";
    EXPECT_EQ(shown("全部", "全部星级", "ZE"), (Names{"Zeta"}));
    EXPECT_EQ(shown("全部", "全部星级", "以我为基").size(), 3u);
    // 以我为基- has 其他 as its only tag, so none of the narrower type filters may show it. 全部 is
    // skipped because it does.
    for (const char* type : CollectionFilter::TYPE_FILTERS) {
        if (std::string(type) == "全部") continue;
        for (const std::string& n : shown(type, "全部星级", "以我为基")) EXPECT_NE(n, "以我为基-") << type;
    }
}

}  // namespace
}  // namespace cp::test
