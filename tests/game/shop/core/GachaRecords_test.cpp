/*
 * Turns a hand-made pull history into the rows of the record list and checks what a player would
 * read there. records() holds the history oldest first, as it is saved, with results built by
 * res(); gacha_records::rows() filters it, turns the order round and gives each row its pity text,
 * badge and chips. The first test follows whole records through the filters, including an older
 * form and an entry that is no record; the second takes make_result_chip alone and then the limit
 * on the number of rows.
 */
#include "game/shop/core/GachaRecords.h"

#include <gtest/gtest.h>

namespace cp {
namespace {

// has_skill is set only when true, so the other results lack the key altogether.
Dictionary res(const char* name, const char* type, int64_t star, bool is_up = false, bool skill = false) {
    Dictionary r{{"name", name}, {"type", type}, {"star", star}, {"is_up", is_up}};
    if (skill) r.set("has_skill", true);
    return r;
}

Array records() {
    Array ten;
    for (int i = 0; i < 9; ++i) ten.push_back(res("爪击-", "卡牌", 1));
    ten.push_back(res("不朽", "角色", 5));
    // Five entries make four rows: the bare 7 is no dictionary and is passed over. The ticket
    // record has no target, and the oldest has neither results nor pity.
    return Array{
        Dictionary{{"name", "旧的"}, {"type", "卡牌"}, {"pulls", 12}},  // the older form
        Dictionary{{"pull_type", "单抽"}, {"results", Array{res("圆盾", "装备", 4)}}, {"pity_end", 3}, {"target", 80}},
        Dictionary{{"pull_type", "十连"}, {"results", ten}, {"pity_end", 85}, {"target", 80}},
        Dictionary{{"pull_type", "十连券"}, {"results", Array{res("白䓘", "道具", 3)}}, {"pity_end", 9}},
        7,
    };
}

TEST(GachaRecords, FiltersListNewestFirst) {
    auto types = [](std::string_view filter) {
        std::vector<std::string> out;
        for (const RecordRow& r : gacha_records::rows(records(), filter)) out.push_back(r.pull_type);
        return out;
    };
    EXPECT_EQ(types("全部"), (std::vector<std::string>{"十连券", "十连", "单抽", "未知"}));
    // The filter compares the whole type: 十连 must not pick up 十连券, which begins with the same
    // characters.
    EXPECT_EQ(types("十连"), (std::vector<std::string>{"十连"}));
    EXPECT_EQ(types("十连券"), (std::vector<std::string>{"十连券"}));
    // Only the ten-pull contains a character, its last result.
    EXPECT_EQ(types("只看角色"), (std::vector<std::string>{"十连"}));
    EXPECT_TRUE(gacha_records::rows(Array(), "全部").empty());

    std::vector<RecordRow> all = gacha_records::rows(records(), "全部");
    EXPECT_EQ(all[1].pity_text, "保底 85/80");
    EXPECT_EQ(all[1].badge, BadgeClass::TEN);
    EXPECT_EQ(all[1].chips.size(), 10u);
    EXPECT_EQ(all[1].chips[9].text, "歪不朽");
    // A missing target reads as 80, and for the oldest record, below, a missing pity reads as 0.
    EXPECT_EQ(all[0].pity_text, "保底 9/80");
    EXPECT_EQ(all[3].pity_text, "保底 0/80");
    EXPECT_EQ(all[3].badge, BadgeClass::OTHER);
    // The older form has no result list, so the record itself supplies the one chip; without a
    // star it gets the lowest class.
    ASSERT_EQ(all[3].chips.size(), 1u);
    EXPECT_EQ(all[3].chips[0].text, "旧的");
    EXPECT_EQ(all[3].chips[0].cls, ChipClass::STAR1);
}

TEST(GachaRecords, ChipsByRarityAndTheCap) {
    using gacha_records::make_result_chip;
    struct Case {
        Dictionary result;
        std::string text;
        ChipClass cls;
    };
    // Kind goes before stars: characters get the rate-up or off-rate class despite their five
    // stars, and a skill outranks the four stars of 板砖. An empty result still makes a chip.
    const Case cases[] = {
        {res("乌黔", "角色", 5, true), "★乌黔", ChipClass::RATE_UP},
        {res("羽毛", "角色", 5), "歪羽毛", ChipClass::OFF_RATE},
        {res("板砖", "装备", 4, false, true), "板砖", ChipClass::SKILL_EQUIP},
        {res("紫", "卡牌", 5), "紫", ChipClass::STAR5},
        {res("清风靴", "装备", 4), "清风靴", ChipClass::STAR4},
        {res("白䓘", "道具", 3), "白䓘", ChipClass::STAR3},
        {res("绿", "卡牌", 2), "绿", ChipClass::STAR2},
        {res("白", "卡牌", 1), "白", ChipClass::STAR1},
        {Dictionary(), "?", ChipClass::STAR1},
    };
    for (const Case& c : cases) {
        RecordChip chip = make_result_chip(c.result);
        EXPECT_EQ(chip.text, c.text);
        EXPECT_EQ(chip.cls, c.cls) << c.text;
    }
    Array many;
    for (int i = 0; i < 250; ++i)
        many.push_back(Dictionary{{"pull_type", "单抽"}, {"results", Array{res("x", "卡牌", 1)}}, {"pity_end", i}});
    // Of 250 records the newest 200 remain, so the first row is the last one added, with pity 249.
    std::vector<RecordRow> shown = gacha_records::rows(many, "全部");
    ASSERT_EQ(shown.size(), 200u);
    EXPECT_EQ(shown[0].pity_text, "保底 249/80");
}

}  // namespace
}  // namespace cp
