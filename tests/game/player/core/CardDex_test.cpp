/*
 * Checks the card dex through its static functions: the pool, the category and text filters, the
 * unlock rule, the detail texts and the quality colours. The tests look cards up by name with the
 * two helpers and compare exact strings and counts, so an edit to the card tables is expected to
 * show up here. No page is opened, and the one test that needs a save fills its own ConfigFile.
 */
#include "game/player/core/CardDex.h"

#include <gtest/gtest.h>

#include "game/data/CardDatabase.h"

using namespace cp;
using player::CardDex;
using player::DexEntry;

namespace {

// The reference points into the pool itself. A name that is not found records a failure and yields
// the first entry, so a caller can go on without a null check, as long as the pool is not empty.
const DexEntry& entry(std::string_view name) {
    for (const DexEntry& e : CardDex::dex_card_pool())
        if (e.name == name) return e;
    ADD_FAILURE() << "no dex entry " << name;
    return CardDex::dex_card_pool().front();
}

// Keeps the order of the entries, so comparing the result checks the sorting of a filter as well
// as its members.
std::vector<std::string> names(const std::vector<const DexEntry*>& entries) {
    std::vector<std::string> out;
    for (const DexEntry* e : entries) out.push_back(e->name);
    return out;
}

}  // namespace

TEST(CardDex, ThePoolHoldsEveryOwnableCardOnce) {
    const auto& pool = CardDex::dex_card_pool();
    ASSERT_EQ(pool.size(), 64u);
    std::set<std::string> keys;
    for (const DexEntry& e : pool) {
        keys.insert(CardDex::dex_key(e));
        EXPECT_FALSE(CardDex::card_flavor(CardDex::dex_key(e)).empty()) << e.name;
    }
    // Equal keys collapse in the set, so 64 keys from 64 entries means that no two cards share
    // one.
    EXPECT_EQ(keys.size(), 64u);
    EXPECT_EQ(entry("爪击").cost, 1);
    // The levels of 撕裂 cost 4, 3 and 2 from lowest to highest, and the pool entry carries the 3.
    EXPECT_EQ(entry("撕裂").cost, 3) << "a level card shows its middle level's cost";
    EXPECT_EQ(entry("听潮").base_name, "");
    EXPECT_EQ(entry("圆盾").base_name, "圆盾");
    EXPECT_EQ(CardDex::card_flavor("爪击"), "一击破风。");
    EXPECT_EQ(CardDex::card_flavor("缴械"), "除你武器。");
    EXPECT_EQ(CardDex::card_flavor("猴刀左葬"), "唔哒！（我与刀共生死）");
    EXPECT_EQ(CardDex::card_flavor("撞击"), "啵！（史莱姆努力弹跳着撞了过来）");
    EXPECT_EQ(CardDex::TALENT_CARD_DATA().size(), 16u);
    EXPECT_EQ(CardDex::EXCLUSIVE_CARD_DATA().size(), 10u);
}

TEST(CardDex, TheFiltersSortTheWholeDexByItsLevelZeroRecords) {
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    };
    // A card may stand in several lists: 撕裂 is under both 攻击 and 控制. These five lists with the 18
    // and 16 counted below add up to 77, more than the 64 cards in the pool. The order inside each
    // list is part of the check.
    const Case cases[] = {
        {"攻击", {"爪击", "55开", "寒气侵袭", "撕裂", "暗涌", "裂魂一击", "旋风击", "冰爆术", "暗影突袭", "洪流"}},
        {"防御", {"守护", "舔伤", "迅捷", "有钱任性", "生命回流", "生命涟漪", "反击", "生命之泉"}},
        {"控制", {"灾厄", "甜蜜陷阱", "寒气侵袭", "撕裂", "缴械", "千里冰封"}},
        {"增益", {"借两步", "鼓舞", "佯攻", "潜伏", "迅捷", "反击", "狂怒", "暗影突袭", "恩赐"}},
        {"专武",
         {"灵魂锁链", "木之星纹", "自然纹理", "镇魂铃", "点了", "生命树之叶", "猴刀左葬", "猕剑右生", "分裂增殖",
          "听潮"}},
    };
    for (const Case& k : cases) EXPECT_EQ(names(CardDex::filter(k.filter, "")), k.expected) << k.filter;
    EXPECT_EQ(CardDex::filter("装备", "").size(), 18u);
    EXPECT_EQ(CardDex::filter("天赋", "").size(), 16u);
    EXPECT_EQ(CardDex::filter("全部", "").size(), 64u);
    EXPECT_EQ(CardDex::get_dex_card_tags(entry("以我为基")), std::vector<std::string>{"其他"});
    EXPECT_EQ(CardDex::get_dex_card_tags(entry("偷师学艺")), std::vector<std::string>{"其他"});
    EXPECT_EQ(CardDex::get_dex_card_tags(entry("55开")), std::vector<std::string>{"攻击"});
    // Tags are compared as a whole list, so 专武 has to come before 装备.
    EXPECT_EQ(CardDex::get_dex_card_tags(entry("点了")), (std::vector<std::string>{"专武", "装备"}));
}

TEST(CardDex, SearchMatchesNamesAndBaseNames) {
    EXPECT_EQ(names(CardDex::filter("全部", "冰")), (std::vector<std::string>{"冰爆术", "千里冰封", "冰丝袖"}));
    // The text is trimmed, and category and text must both match: of the three 冰 cards above, 控制
    // keeps one.
    EXPECT_EQ(names(CardDex::filter("控制", " 冰 ")), std::vector<std::string>{"千里冰封"});
    // The pool holds one entry for all levels of a card, under its plain name, so a search with
    // the level sign finds nothing.
    EXPECT_TRUE(CardDex::filter("全部", "爪击+").empty());
    // Blanks trim down to an empty text, which filters nothing out.
    EXPECT_EQ(CardDex::filter("全部", "   ").size(), 64u);
    EXPECT_EQ(names(CardDex::filter("全部", "55")), std::vector<std::string>{"55开"});
    EXPECT_TRUE(CardDex::filter("增益", "听潮").empty());
}

TEST(CardDex, HoldingOnlyTheTopLevelUnlocksTheCardWithAllThreeLevels) {
    ConfigFile cfg;
    // The save holds the top level alone, in pet 5's collection. Ownership goes by the card and
    // not by its level, so this is enough to unlock 撕裂.
    cfg.set_value("pets", "collection_5", Array{CardDatabase::get_card_by_name("撕裂+")});
    player::OwnedKeys owned = CardDex::owned_card_keys(cfg);
    EXPECT_TRUE(CardDex::is_card_unlocked(entry("撕裂"), owned));
    EXPECT_FALSE(CardDex::is_card_unlocked(entry("爪击"), owned));

    std::vector<player::CardDetail> details = CardDex::get_card_detail_entries(entry("撕裂"));
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].name, "撕裂-");
    EXPECT_EQ(details[1].name, "撕裂");
    EXPECT_EQ(details[2].name, "撕裂+");
    EXPECT_EQ(details[2].cost, 2);
    EXPECT_EQ(details[2].desc, "主动\n造成3点伤害，敌方行动力上限-1");
    player::CardDex::DetailText text = CardDex::detail_text(entry("撕裂"));
    // Three levels have three costs, so the single cost line stays empty and each level's heading
    // in the body carries its own.
    EXPECT_EQ(text.cost_line, "");
    EXPECT_TRUE(text.body.starts_with("▶ 撕裂-（4 费）\n主动\n造成3点伤害"));
    EXPECT_NE(text.body.find("\n\n▶ 撕裂+（2 费）\n"), std::string::npos);
    EXPECT_EQ(CardDex::get_card_detail_entries(entry("潜伏"))[0].desc, "主动\n获得潜行");
}

TEST(CardDex, EachGroupTakesItsDetailSource) {
    player::CardDex::DetailText shield = CardDex::detail_text(entry("圆盾"));
    EXPECT_EQ(shield.cost_line, "2 费");
    EXPECT_EQ(shield.body, "主动\n装备后防御力+1");
    player::CardDex::DetailText undying = CardDex::detail_text(entry("不死不灭"));
    EXPECT_EQ(undying.cost_line, "5 费");
    EXPECT_EQ(undying.body, "被动\n在手牌中时免疫秒杀。\n\n主动\n打出后每回合恢复5点生命，持续3回合。");
    player::CardDex::DetailText bell = CardDex::detail_text(entry("镇魂铃"));
    EXPECT_EQ(bell.cost_line, "2 费");
    // The cost line gives the 2 of the card itself, while the second form brings its 8 inside the
    // body.
    EXPECT_TRUE(bell.body.starts_with("主动\n装备后防御力+2。\n\n【邪魂】8 费\n"));
    EXPECT_FALSE(bell.flavor.empty());
    // An entry made by hand, with a name the card data does not have, falls back to its own
    // summary as the description.
    EXPECT_EQ(CardDex::get_card_detail_entries({"无名", "", "c0", 0, "摘要"})[0].desc, "摘要");
}

TEST(CardDex, ThePagesCardTableKeepsItsWrittenDifferences) {
    const Array& pool = CardDex::RANDOM_CARD_POOL();
    // Returns a copy of the row, or an empty dictionary for an unknown name. An empty row would
    // pass the has() check below, but the cost check before it on the same row would fail first.
    auto row = [&](std::string_view name) {
        for (const Variant& v : pool)
            if (v.as_dict().get_string("name") == name) return v.as_dict();
        return Dictionary();
    };
    EXPECT_EQ(row("圆盾").get_string("card_type"), "weapon");
    EXPECT_EQ(row("板砖").get_int("skill_cost"), 4);
    EXPECT_FALSE(row("板砖").has("skill_passive"));
    EXPECT_EQ(row("千里冰封").get_int("freeze_turns"), 2);
    EXPECT_EQ(row("55开+").get_string("short_desc"), "5%当前血伤+2");
    EXPECT_EQ(row("爪击").get_string("description"), CardDatabase::get_card_by_name("爪击").get_string("description"));
    EXPECT_EQ(CardDatabase::get_card_by_name("圆盾").get_string("card_type"), "equipment")
        << "the catalogue itself is untouched";
}

TEST(CardDex, QualityColoursFollowTheGroups) {
    EXPECT_EQ(CardDex::quality_color("c0", true), Color(0x88 / 255.0f, 0x88 / 255.0f, 0xaa / 255.0f));
    EXPECT_EQ(CardDex::quality_color("c0", false), Color(0xaa / 255.0f, 0xaa / 255.0f, 0xcc / 255.0f));
    EXPECT_EQ(CardDex::quality_color("exclusive", true), Color(1.0f, 0x45 / 255.0f, 0.0f));
    // An unknown group takes the colour that eq has with the flag off, even when the flag passed
    // is on.
    EXPECT_EQ(CardDex::quality_color("???", true), CardDex::quality_color("eq", false));
}
