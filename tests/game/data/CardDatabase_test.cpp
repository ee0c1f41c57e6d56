/*
 * Checks the card tables against values written out by hand, then the lookups that read them by
 * index, name, level, pet and owner. The main table holds 30 kinds at three levels and 18 items,
 * 108 rows; 16 talents continue the index up to 124, and 6 heart demons can be found by name but
 * have no index. Names tie the tables together, so uniqueness, the level signs and exact matching
 * are tested alongside the rows. The tests share no state of their own, but all of them read the
 * same static tables, which is why a lookup must hand out rows that a caller can change without
 * harm.
 */
#include "game/data/CardDatabase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace cp {
namespace {

using CD = CardDatabase;

// Reads the main table by position without going through a lookup, so it can serve as the
// reference for what the lookups return. It reaches indices 0 to 107 only; talents and heart
// demons lie in other tables.
Dictionary row(int index) { return CD::ALL_CARDS()[index].as_dict(); }

// Stored copies keep the integer, so these numbers may never move.
static_assert(CD::NONE == 0 && CD::HEAL == 1 && CD::FREEZE == 4 && CD::COST_UP == 8 && CD::STEALTH == 11);
// Being checked at compile time, a shifted number stops the build before any test runs.
static_assert(CD::OVERDRAW == 15 && CD::HEART_DEMON == 16 && CD::DISCARD == 18 && CD::COPY_CARD == 20);
static_assert(CD::DAMAGE_BY_HAND == 22 && CD::CONSUME == 23 && CD::HEAVY == 24 && CD::ANTI_EXECUTE == 26);

// The share code numbers cards by table position: this pins every index.
TEST(CardDatabaseOrder, RowOrderMatchesTheShareCodeNumbering) {
    // A kind's place in this list fixes three indices, kind * 3 + level: 守护 is kind 1 and takes 3,
    // 4 and 5. A kind put in anywhere but the end would renumber all the kinds and items after it.
    const std::vector<std::string> kinds = {"爪击",     "守护",     "舔伤",     "借两步",   "灾厄",     "55开",
                                            "以我为基", "鼓舞",     "佯攻",     "潜伏",     "甜蜜陷阱", "寒气侵袭",
                                            "迅捷",     "撕裂",     "有钱任性", "暗涌",     "生命回流", "裂魂一击",
                                            "生命涟漪", "旋风击",   "反击",     "偷师学艺", "冰爆术",   "狂怒",
                                            "生命之泉", "暗影突袭", "恩赐",     "洪流",     "缴械",     "千里冰封"};
    const std::vector<std::string> items = {"银匕首", "圆盾",       "板砖",     "猫猫墨镜", "清风靴",   "凤凰石",
                                            "冰丝袖", "幸运硬币",   "灵魂锁链", "木之星纹", "自然纹理", "镇魂铃",
                                            "点了",   "生命树之叶", "猴刀左葬", "猕剑右生", "分裂增殖", "听潮"};
    // Two for each pet in order of pet id, so 再生 at place 12 belongs to pet 6 and has index 108 +
    // 12 = 120.
    const std::vector<std::string> talents = {"虚空裂隙", "相位转移", "相依",     "亡语",     "叶绿素",   "招蜂引蝶",
                                              "吞噬",     "摆烂",     "沉重音符", "生死一念", "随遇而安", "不死不灭",
                                              "再生",     "撞击",     "水之环",   "水之灵域"};
    std::vector<std::string> expected;
    for (const std::string& k : kinds) {
        // The order is level 0, 1, 2: the minus sign, the bare name, the plus sign.
        expected.insert(expected.end(), {k + "-", k, k + "+"});
    }
    expected.insert(expected.end(), items.begin(), items.end());
    expected.insert(expected.end(), talents.begin(), talents.end());

    // These stop the test on a wrong size, before the loop compares rows that no longer line up
    // with the list.
    ASSERT_EQ(CD::ALL_CARDS().size(), 108);
    ASSERT_EQ(CD::get_indexed_card_count(), 124);
    for (int i = 0; i < 124; ++i) {
        Dictionary card = CD::get_card_by_index(i);
        EXPECT_EQ(card.get_string("name"), expected[i]) << "index " << i;
        // Both directions are checked for every index, since a code is written from a name and
        // read back from a number.
        EXPECT_EQ(CD::get_card_index(expected[i]), i);
    }
}

// Heart demons exist as cards but have no index, so they give -1 just like unknown names. 力大砖飞 is
// a skill named in the text of 板砖, not a card of its own.
TEST(CardDatabaseOrder, CardIndexEdges) {
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"爪击-", 0},      {"千里冰封+", 89}, {"银匕首", 90},   {"听潮", 107},
                 {"虚空裂隙", 108}, {"水之灵域", 123}, {"债务负身", -1}, {"苦痛计量", -1},
                 {"力大砖飞", -1},  {"守护++", -1},    {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(CD::get_card_index(c.name), c.index) << c.name;
    // Indices just outside 0 to 123 give an empty card, which callers can test with empty().
    EXPECT_TRUE(CD::get_card_by_index(-1).empty());
    EXPECT_TRUE(CD::get_card_by_index(124).empty());
}

TEST(CardDatabaseTables, BaseCardsFollowTheKindLevelAndTierScheme) {
    const std::vector<int> kinds_per_tier = {7, 5, 7, 4, 7};
    const char* colors_hex[] = {"FFFFFF", "00FF00", "0000FF", "FFC0CB", "A020F0"};
    std::vector<int> seen(5, 0);
    int last_tier = 0;
    for (int kind = 0; kind < 30; ++kind) {
        Dictionary first = row(kind * 3);
        int tier = CD::get_card_quality(first);
        EXPECT_GE(tier, last_tier) << "kinds run in ascending tier";
        last_tier = tier;
        // The tier indexes both seen and colors_hex, so it has to stay within 0 to 4.
        ++seen[tier];
        unsigned hex = std::stoul(colors_hex[tier], nullptr, 16);
        // Each pair of hex digits becomes a channel from 0 to 1: FFC0CB for tier 3 gives 255, 192
        // and 203, each divided by 255.
        Color expected((hex >> 16) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f);
        for (int level = 0; level < 3; ++level) {
            Dictionary r = row(kind * 3 + level);
            // The default of -1 makes a row without a level fail; a default of 0 would let it pass
            // as the lowest level.
            EXPECT_EQ(r.get_int("level", -1), level);
            EXPECT_EQ(r.get_string("base_name"), first.get_string("base_name"));
            EXPECT_EQ(r.get_string("name"), CD::make_card_name(r.get_string("base_name"), level));
            EXPECT_EQ(r.get_string("front_texture"), "assets/cards/cost_" + std::to_string(tier) + ".png");
            EXPECT_EQ(r.get("color").as_color(), expected);
            EXPECT_TRUE(r.get_string("description").starts_with("主动\n"));
            EXPECT_FALSE(r.get_string("short_desc").empty());
        }
    }
    EXPECT_EQ(seen, kinds_per_tier);
}

// Numbers need not grow with the level: 千里冰封 freezes for 1 turn at both its lowest and highest
// level, and 恩赐 costs more as it rises, 1, 2, 3. 有钱任性 has the heal effect but no heal key, so code
// that reads the amount must allow for its absence.
TEST(CardDatabaseTables, TellingRowsKeepTheirNumbers) {
    struct Case {
        const char* name;
        const char* key;
        Variant value;  // null: the key must be absent
    } cases[] = {
        {"守护+", "heal", 5},
        {"恩赐-", "cost", 1},
        {"恩赐", "cost", 2},
        {"恩赐+", "cost", 3},
        {"恩赐-", "mana_bonus", 2},
        {"恩赐+", "mana_bonus", 6},
        {"恩赐+", "next_mana_bonus", 1},
        {"55开-", "effect", 0},
        {"55开-", "heal", Variant()},
        {"55开", "effect", 1},
        {"灾厄+", "both", false},
        {"灾厄-", "both", true},
        {"千里冰封-", "freeze_turns", 1},
        {"千里冰封+", "freeze_turns", 1},
        {"千里冰封+", "cost", 8},
        {"有钱任性", "effect", 1},
        {"有钱任性", "heal", Variant()},
        {"有钱任性+", "use_money", 100},
        {"借两步+", "overdraw", 3},
        {"借两步+", "mana_bonus", 1},
        {"佯攻+", "cost", 0},
        {"洪流+", "max_hp_percent", 0.15},
        {"冰爆术", "require_frozen", true},
        {"以我为基-", "damage_percent_self_current", 0.05},
    };
    for (const Case& c : cases) {
        Dictionary card = CD::get_card_by_name(c.name);
        ASSERT_FALSE(card.empty()) << c.name;
        // A plain get keeps an absent key apart from a stored 0, which a getter with a default of
        // 0 would blur: 55开- stores effect 0 but has no heal at all.
        EXPECT_EQ(card.get(c.key), c.value) << c.name << " " << c.key;
    }
}

TEST(CardDatabaseTables, EquipmentRowsAndTheirOwners) {
    struct Case {
        const char* name;
        int64_t exclusive_pet;  // -1: open to every pet
        const char* card_type;
    } cases[] = {{"银匕首", -1, "weapon"},      {"圆盾", -1, "equipment"},     {"板砖", -1, "weapon"},
                 {"猫猫墨镜", -1, "equipment"}, {"清风靴", -1, "equipment"},   {"凤凰石", -1, "equipment"},
                 {"冰丝袖", -1, "equipment"},   {"幸运硬币", -1, "equipment"}, {"灵魂锁链", 1, "weapon"},
                 {"木之星纹", 2, "weapon"},     {"自然纹理", 2, "weapon"},     {"镇魂铃", 3, "weapon"},
                 {"点了", 0, "weapon"},         {"生命树之叶", 5, "weapon"},   {"猴刀左葬", 4, "weapon"},
                 {"猕剑右生", 4, "weapon"},     {"分裂增殖", 6, "equipment"},  {"听潮", 7, "weapon"}};
    for (const Case& c : cases) {
        Dictionary card = CD::get_card_by_name(c.name);
        EXPECT_EQ(card.get_int("exclusive_pet", -1), c.exclusive_pet) << c.name;
        // The line above cannot tell a missing key from a stored -1; this one demands that open
        // items carry no key. Pet 0 is a real owner, as 点了 shows, so 0 must not be read as "no
        // owner".
        EXPECT_EQ(card.has("exclusive_pet"), c.exclusive_pet >= 0) << c.name;
        EXPECT_EQ(card.get_string("card_type"), c.card_type) << c.name;
        // Items have no levels, which is why the level steps tested below find nothing for 银匕首.
        EXPECT_FALSE(card.has("base_name") || card.has("level") || card.has("effect")) << c.name;
    }
    EXPECT_EQ(CD::get_card_by_name("猫猫墨镜").get("color").as_color(), Color(0.15f, 0.15f, 0.2f));
    Dictionary monkey = CD::get_card_by_name("猴刀左葬");
    EXPECT_EQ(monkey.get_string("skill_effect"), "execute_chance");
    EXPECT_TRUE(monkey.get_bool("skill_returnable"));
    EXPECT_TRUE(CD::get_card_by_name("凤凰石").get_bool("skill_passive"));
    EXPECT_FALSE(CD::get_card_by_name("凤凰石").has("skill_effect"));
    EXPECT_NE(CD::get_card_by_name("板砖").get_string("description").find("\n技能·力大砖飞\n"), std::string::npos);
}

TEST(CardDatabaseTables, TalentsAndHeartDemons) {
    const Dictionary& talents = CD::PET_TALENTS();
    ASSERT_EQ(talents.size(), 8);
    int64_t expected_id = 0;
    for (const auto& [pet_id, list] : talents) {
        // The ids must come out as 0, 1, 2 and so on in the order of iteration, because the
        // talents' index numbers follow that order.
        EXPECT_EQ(pet_id, Variant(expected_id++));
        ASSERT_EQ(list.as_array().size(), 2);
        for (const Variant& v : list.as_array()) {
            Dictionary t = v.as_dict();
            EXPECT_TRUE(t.get_bool("is_talent"));
            EXPECT_EQ(t.get("talent_pet_id"), pet_id);
            EXPECT_FALSE(t.has("base_name") || t.has("level"));
            EXPECT_EQ(CD::get_card_quality(t), 0);
        }
    }
    Dictionary prayer = CD::get_card_by_name("生死一念").get_dict("prayer");
    // The whole dictionary is compared, so an extra key fails as well as a changed value.
    EXPECT_EQ(prayer, (Dictionary{{"effect", "armor"}, {"value", 4}, {"turns", 1}}));

    const std::vector<std::pair<std::string, int>> demons = {{"债务负身", 1}, {"缄默无言", 2}, {"赎罪之礼", 1},
                                                             {"力量污染", 1}, {"空芜之握", 1}, {"苦痛计量", 2}};
    const std::vector<int> effects = {CD::OVERDRAW,  CD::SILENCE,     CD::HEAL,
                                      CD::COST_DOWN, CD::HEART_DEMON, CD::HEART_DEMON};
    ASSERT_EQ(CD::HEART_DEMON_CARDS().size(), 6);
    for (int i = 0; i < 6; ++i) {
        Dictionary d = CD::HEART_DEMON_CARDS()[i].as_dict();
        EXPECT_EQ(d.get_string("name"), demons[i].first);
        EXPECT_EQ(d.get_int("cost"), demons[i].second);
        EXPECT_EQ(d.get_int("effect", -1), effects[i]);
        EXPECT_TRUE(d.get_bool("is_heart_demon") && d.get_bool("consumable"));
        // With -1 as the default, the damage key has to be present and hold 0.
        EXPECT_EQ(d.get_int("damage", -1), 0);
        EXPECT_TRUE(d.get_string("description").starts_with("心魔\n"));
        EXPECT_EQ(CD::get_card_quality(d), 0);
    }
}

// A lookup by name alone searches all three tables, so a repeated name would hide one of the rows.
// The set drops repeats while count takes every row, 108 + 16 + 6 = 130; the two agree only if no
// name occurs twice.
TEST(CardDatabaseTables, NamesAreUniqueOverAllThreeTables) {
    std::set<std::string> names;
    int count = 0;
    auto add = [&](const Array& rows) {
        for (const Variant& v : rows) {
            names.insert(v.as_dict().get_string("name"));
            ++count;
        }
    };
    add(CD::ALL_CARDS());
    for (const auto& [id, list] : CD::PET_TALENTS()) add(list.as_array());
    add(CD::HEART_DEMON_CARDS());
    EXPECT_EQ(count, 130);
    EXPECT_EQ(names.size(), 130u);
}

TEST(CardDatabaseLookup, GetCardByNameSearchesAllTablesExactly) {
    EXPECT_EQ(CD::get_card_by_name("守护+").get_int("level", -1), 2);
    EXPECT_TRUE(CD::get_card_by_name("守护++").empty());
    EXPECT_TRUE(CD::get_card_by_name("守 护").empty());
    EXPECT_EQ(CD::get_card_by_name("再生").get_int("talent_pet_id", -1), 6);
    Dictionary leaf = CD::get_card_by_name("生命树之叶");
    // Place 13 among the items, after the 90 kind rows, gives row 103.
    EXPECT_EQ(leaf, row(103));
    EXPECT_FALSE(leaf.has("is_skill"));
    EXPECT_TRUE(CD::get_card_by_name("空芜之握").get_bool("is_heart_demon"));
    EXPECT_EQ(CD::find_card_row("听潮")->get_string("card_type"), "weapon");
    // The row lookup answers an unknown name with a null pointer, where get_card_by_name gives an
    // empty dictionary; its callers must check before they dereference.
    EXPECT_EQ(CD::find_card_row("nothing"), nullptr);
}

TEST(CardDatabaseLookup, CopiesNeverReachTheTables) {
    Dictionary talent = CD::get_card_by_name("生死一念");
    // The nested prayer is changed as well as a top-level key: a shallow copy would keep cost
    // intact but still share prayer with the table.
    talent.get_dict("prayer").set("value", 99);
    talent.set("cost", 0);
    Dictionary again = CD::get_card_by_name("生死一念");
    EXPECT_EQ(again.get_dict("prayer").get_int("value"), 4);
    EXPECT_EQ(again.get_int("cost"), 4);

    // All four calls reach the same row, 守护- at index 3, so a single lookup that handed out the
    // row itself would show up as 77 in the check below.
    for (Dictionary copy : {CD::get_card_by_index(3), CD::get_card_by_base_and_level("守护", 0),
                            CD::find_card_scaled("守护-", 0, 0), CD::find_card_data_by_name("守护-", 0)}) {
        copy.set("heal", 77);
    }
    EXPECT_EQ(row(3).get_int("heal"), 1);
}

TEST(CardDatabaseLookup, TalentsByPet) {
    EXPECT_TRUE(CD::get_talents(8).empty());
    EXPECT_TRUE(CD::get_talents(-1).empty());
    Array slime = CD::get_talents(6);
    ASSERT_EQ(slime.size(), 2);
    EXPECT_EQ(slime[0].as_dict().get_string("name"), "再生");
    EXPECT_EQ(slime[1].as_dict().get_string("name"), "撞击");
    // Unlike the card lookups, this returns the table's own array, so callers must copy it before
    // changing anything.
    EXPECT_TRUE(slime.same_handle(CD::PET_TALENTS().get(6).as_array()));
}

TEST(CardDatabaseRules, QualityTierFromThePictureEnding) {
    struct Case {
        const char* name;
        int tier;
    } cards[] = {{"债务负身", 0}, {"银匕首", 0}, {"虚空裂隙", 0}, {"爪击", 0},
                 {"鼓舞+", 1},    {"迅捷", 2},   {"旋风击-", 3},  {"千里冰封", 4}};
    for (const Case& c : cards) EXPECT_EQ(CD::get_card_quality(CD::get_card_by_name(c.name)), c.tier) << c.name;

    // Only the file name at the very end counts: the folder does not matter, a further ending
    // spoils the match, and numbers beyond 4 fall back to tier 0.
    struct Path {
        const char* path;
        int tier;
    } paths[] = {{"elsewhere/cost_3.png", 3}, {"cost_4.png", 4}, {"cost_5.png", 0},
                 {"cost_3.png.bak", 0},       {"", 0},           {"assets/cards/cost_10.png", 0}};
    for (const Path& p : paths) EXPECT_EQ(CD::get_texture_quality(p.path), p.tier) << p.path;
    EXPECT_EQ(CD::get_card_quality(Dictionary()), 0);
}

// Parsing takes off one sign and never asks whether the card exists: 守护++ becomes 守护+ at level 2.
// A name without a sign is level 1, even for a talent, whose row has no level.
TEST(CardDatabaseRules, NameLevelsAndTheirInverse) {
    struct Case {
        const char* name;
        const char* base;
        int level;
    } cases[] = {{"55开-", "55开", 0},   {"千里冰封+", "千里冰封", 2}, {"爪击", "爪击", 1},
                 {"守护++", "守护+", 2}, {"再生", "再生", 1},          {"", "", 1}};
    for (const Case& c : cases) {
        CD::CardName parsed = CD::parse_card_name(c.name);
        EXPECT_EQ(parsed.base, c.base) << c.name;
        EXPECT_EQ(parsed.level, c.level) << c.name;
    }
    EXPECT_EQ(CD::make_card_name("守护", 0), "守护-");
    EXPECT_EQ(CD::make_card_name("守护", 1), "守护");
    EXPECT_EQ(CD::make_card_name("守护", 2), "守护+");
}

// Stepping past either end gives an empty card rather than staying at the last level, and so does
// any card without levels.
TEST(CardDatabaseRules, NextAndPreviousLevel) {
    Dictionary guard = CD::get_card_by_name("守护");
    EXPECT_EQ(CD::get_next_level_card(guard).get_string("name"), "守护+");
    EXPECT_EQ(CD::get_prev_level_card(guard).get_string("name"), "守护-");
    EXPECT_TRUE(CD::get_next_level_card(CD::get_card_by_name("守护+")).empty());
    EXPECT_TRUE(CD::get_prev_level_card(CD::get_card_by_name("守护-")).empty());
    EXPECT_TRUE(CD::get_next_level_card(CD::get_card_by_name("银匕首")).empty());
    EXPECT_TRUE(CD::get_next_level_card(CD::get_card_by_name("再生")).empty());
    EXPECT_TRUE(CD::get_card_by_base_and_level("守护", 3).empty());
    EXPECT_EQ(CD::get_card_by_base_and_level("恩赐", 2).get_int("mana_bonus"), 6);
}

// The key is the base name where a row has one and the full name otherwise, so all levels of a
// kind share one key.
TEST(CardDatabaseRules, KindKey) {
    EXPECT_EQ(CD::get_kind_key(CD::get_card_by_name("守护+")), "守护");
    EXPECT_EQ(CD::get_kind_key(CD::get_card_by_name("再生")), "再生");
    EXPECT_EQ(CD::get_kind_key(CD::get_card_by_name("听潮")), "听潮");
    EXPECT_EQ(CD::get_kind_key(Dictionary()), "");
}

TEST(CardDatabaseRules, OwnerAwareLookups) {
    EXPECT_EQ(CD::find_card_data_by_name("听潮", 7).get_string("name"), "听潮");
    EXPECT_TRUE(CD::find_card_data_by_name("听潮", 6).empty());
    EXPECT_EQ(CD::find_card_data_by_name("银匕首", 3).get_string("name"), "银匕首");
    EXPECT_EQ(CD::find_card_data_by_name("水之环", 0).get_int("talent_pet_id", -1), 7);  // talents: no owner test
    // Heart demons are left out of this lookup, although get_card_by_name finds them.
    EXPECT_TRUE(CD::find_card_data_by_name("债务负身", 0).empty());

    struct Case {
        const char* entry;
        // The minimum raises a card but never lowers it: 守护 is level 1, so a minimum of 2 gives
        // 守护+ and one of -3 changes nothing. Cards without levels come back as they are.
        int min_level;
        const char* result;  // "" for none
    } cases[] = {{"守护-", 0, "守护-"}, {"守护-", 1, "守护"}, {"守护", 2, "守护+"},        {"缴械+", 0, "缴械+"},
                 {"缴械+", 1, "缴械+"}, {"再生", 2, "再生"},  {"分裂增殖", 2, "分裂增殖"}, {"守护++", 0, ""},
                 {"不存在", 0, ""},     {"守护", -3, "守护"}};
    for (const Case& c : cases) {
        // Pet 6 is passed throughout because it owns 分裂增殖. An empty result has the name "", which
        // is how the rows expecting none are matched.
        EXPECT_EQ(CD::find_card_scaled(c.entry, 6, c.min_level).get_string("name"), c.result)
            << c.entry << " at " << c.min_level;
    }
    // The owner test holds here too: 听潮 belongs to pet 7.
    EXPECT_TRUE(CD::find_card_scaled("听潮", 6, 0).empty());
}

}  // namespace
}  // namespace cp
