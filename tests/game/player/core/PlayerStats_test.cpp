/*
 * Checks the statistics that PlayerStatistics::compute derives from a configuration, a list of pet
 * names, a list of lore titles and a test for existing pictures. It needs no page and no save
 * store: stats_of builds the configuration in memory, lets the test fill it and returns the
 * computed rows, which are then looked up by label. The rows differ in how they treat a missing or
 * zero value, some showing 0 and others 暂无, and much of the file pins down which does which.
 */
#include "game/player/core/PlayerStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/AssetPath.h"
#include "engine/core/ConfigFile.h"

using namespace cp;
using player::PlayerStatistics;

namespace {

// The position is the pet id, so 0 is 乌黔 and 7 is 泫. The lengths of this list and the next are the
// totals shown in rows such as "6 / 8" and "2 / 3".
const std::vector<std::string> kPets = {"乌黔", "不朽", "何木子", "有白", "猕猴桃", "羽毛", "米粒", "泫"};
const std::vector<std::string> kInfos = {"关于星塔", "关于云阶", "关于卡宠"};

PlayerStatistics stats_of(
    const std::function<void(ConfigFile&)>& fill,
    const player::AssetExists& exists = [](std::string_view) { return false; }) {
    ConfigFile cfg;
    // Set before fill runs, so a test can choose another pet by writing the key again.
    cfg.set_value("player", "pet_id", 0);
    fill(cfg);
    return PlayerStatistics::compute(cfg, kPets, kInfos, exists);
}

}  // namespace

TEST(PlayerStats, ASaveWithoutDuelsShowsZerosAndNoneYet) {
    PlayerStatistics s = stats_of([](ConfigFile&) {});
    EXPECT_EQ(s.value("总场次"), "0");
    // With no battles there is nothing to divide by, and the rate must come out as 0.0%.
    EXPECT_EQ(s.value("胜率"), "0.0%");
    EXPECT_EQ(s.value("当前连胜"), "0");
    EXPECT_EQ(s.value("最高连胜"), "0");
    EXPECT_EQ(s.value("最高无尽"), "暂无");
    EXPECT_EQ(s.value("最高Boss"), "暂无");
    for (const player::StatItem& row : s.detail_records) EXPECT_EQ(row.value, "暂无") << row.label;
    EXPECT_EQ(s.value("累计签到天数"), "暂无");
    EXPECT_EQ(s.value("满好感角色数"), "0");
    EXPECT_EQ(s.value("拥有卡牌数 / 种类"), "0 / 0");
}

TEST(PlayerStats, ValuesFollowTheirRules) {
    struct Case {
        std::function<void(ConfigFile&)> fill;
        const char* label;
        const char* expected;
    };
    // The returned function copies key and value, because it is called long after stat has
    // returned.
    auto stat = [](const char* key, int64_t v) { return [=](ConfigFile& c) { c.set_value("stats", key, v); }; };
    auto both = [](std::function<void(ConfigFile&)> a, std::function<void(ConfigFile&)> b) {
        return [=](ConfigFile& c) { a(c), b(c); };
    };
    // Rates are rounded to one decimal: 2 of 3 is 66.67 and shows as 66.7%. Pet 9 is outside the
    // name list and becomes 未知, while pet 0 is a real pet and must not be taken for "no pet". A
    // stored zero shows 暂无 for earned points and endless layers.
    const Case cases[] = {
        {both(stat("total_battles", 3), stat("wins", 2)), "胜率", "66.7%"},
        {both(stat("total_battles", 8), stat("wins", 1)), "胜率", "12.5%"},
        {both(stat("total_battles", 5), stat("wins", 5)), "胜率", "100.0%"},
        {stat("total_damage", 987), "累计伤害", "987"},
        {both(stat("most_used_pet", 2), stat("most_used_pet_count", 14)), "最多使用角色", "何木子 (14场)"},
        {both(stat("most_defeated_enemy", 9), stat("most_defeated_enemy_count", 3)), "最多击败敌人", "未知 (3次)"},
        {both(stat("max_single_damage", 37), stat("max_single_damage_pet", 0)), "单局最高伤害", "37（乌黔）"},
        {stat("total_signin_days", 12), "累计签到天数", "12天"},
        {stat("total_points_earned", 0), "累计获得点数", "暂无"},
        {stat("max_affection_pets", 2), "满好感角色数", "2"},
        {stat("max_endless", 0), "最高无尽层数", "暂无"},
    };
    for (const Case& k : cases) EXPECT_EQ(stats_of(k.fill).value(k.label), k.expected) << k.label;
}

TEST(PlayerStats, TheTowerShowsTheBossOfTheHighestClearedLayerBeyondTheFirst) {
    auto tower = [](bool layer1, bool layer2, int64_t n) {
        return stats_of([=](ConfigFile& c) {
            c.set_value("star_tower", "layer_1_cleared", layer1);
            c.set_value("star_tower", "layer_2_cleared", layer2);
            c.set_value("star_tower", "max_n_unlocked", n);
        });
    };
    // Clearing layer 1 alone names no boss, even with a difficulty unlocked.
    PlayerStatistics first_only = tower(true, false, 1);
    EXPECT_EQ(first_only.value("最高Boss"), "暂无");
    EXPECT_EQ(first_only.value("最高Boss难度"), "暂无");
    PlayerStatistics second = tower(true, true, 0);
    EXPECT_EQ(second.value("最高Boss"), "N0 泫");
    EXPECT_EQ(second.value("最高Boss难度"), "N0（泫）");
    // The number shown is one below the highest unlocked difficulty, so 3 gives N2; an unlocked
    // value of 0 gives N0 and not a negative number. Layer 2 counts here although layer 1 is not
    // marked as cleared.
    EXPECT_EQ(tower(false, true, 3).value("最高Boss"), "N2 泫");
}

TEST(PlayerStats, CollectionRowsCountCardsPetsLoreAndGacha) {
    PlayerStatistics s = stats_of([](ConfigFile& c) {
        c.set_value("player", "pet_id", 3);
        Array collection;
        for (int i = 0; i < 20; ++i)
            collection.push_back(
                Dictionary{{"name", "c" + std::to_string(i % 10)}, {"base_name", "k" + std::to_string(i % 10)}});
        Array deck;
        // The names run from d0 to d14 and then start again, which gives 15 kinds in 18 entries.
        // With the 10 kinds of the collection that makes 25, while the total of 20 + 18 = 38
        // includes the two broken entries.
        for (int i = 0; i < 18; ++i) deck.push_back(Dictionary{{"name", "d" + std::to_string(i % 15)}});
        deck[0] = "not a record";
        deck[1] = Dictionary{{"cost", 2}};
        c.set_value("pets", "collection_3", collection);
        c.set_value("pets", "deck_3", deck);
        c.set_value("pets", "unlocked", Array{0, 1, 2, 3, 4, 5});
        c.set_value("infos", "关于云阶", true);
        c.set_value("infos", "关于星塔", true);
        c.set_value("gacha", "total_pulls", 10);
        c.set_value("gacha", "char_pulls", 1);
        c.set_value("gacha", "blue_pulls", 2);
    });
    // Deck entries 0 and 1 are no named records; d0 and d1 still come back at 15 and 16.
    EXPECT_EQ(s.value("拥有卡牌数 / 种类"), "38 / 25");
    EXPECT_EQ(s.value("角色解锁"), "6 / 8");
    EXPECT_EQ(s.value("情报购买"), "2 / 3");
    EXPECT_EQ(s.gacha("总抽"), 10);
    EXPECT_EQ(s.gacha("角色"), 1);
    EXPECT_EQ(s.gacha("蓝卡"), 2);
    // white pulls are not stored, so they count as 0.
    EXPECT_EQ(s.gacha("白卡"), 0);
}

TEST(PlayerStats, SkinsAreCountedByTheirPicturesUntilTheFirstGap) {
    std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "player_stats_assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "pets/skins");
    // Pet 0 has one skin, pet 1 has two, and pet 2 starts with a gap and has none, so the total is
    // 3.
    for (const char* file : {"pet_0_skin_1.png", "pet_1_skin_1.png", "pet_1_skin_2.png", "pet_2_skin_2.png"})
        std::ofstream(root / "pets/skins" / file) << "png";
    player::AssetExists exists = [&](std::string_view path) {
        auto full = resolve_asset_path(root.string(), path);
        // A path that cannot be resolved counts as a missing picture.
        return full && std::filesystem::is_regular_file(*full);
    };
    auto skins = [&](const std::function<void(ConfigFile&)>& fill) { return stats_of(fill, exists).value("皮肤解锁"); };
    EXPECT_EQ(skins([](ConfigFile&) {}), "0 / 3") << "pet 2 has no skin 1, so its skin 2 does not count";
    EXPECT_EQ(skins([](ConfigFile& c) {
                  // Pet 0 adds skin 1 and pet 1 adds skin 2. Index 0 is not counted, nor is pet
                  // 2's skin 2, which lies behind the gap.
                  c.set_value("pets", "skins_unlocked",
                              Dictionary{{int64_t{0}, Array{0, 1}}, {int64_t{1}, Array{2}}, {int64_t{2}, Array{2}}});
              }),
              "2 / 3");
    // A plain list says nothing about which pet it belongs to, so nothing counts as unlocked.
    EXPECT_EQ(skins([](ConfigFile& c) { c.set_value("pets", "skins_unlocked", Array{1}); }), "0 / 3");
    EXPECT_EQ(skins([](ConfigFile& c) {
                  // Pet 0's value is text and is ignored without spoiling pet 1's list.
                  c.set_value("pets", "skins_unlocked", Dictionary{{int64_t{0}, "1"}, {int64_t{1}, Array{1}}});
              }),
              "1 / 3");
    EXPECT_EQ(skins([](ConfigFile& c) {
                  // "0x" is not made of digits alone and must not be read as pet 0; if it were,
                  // pet 0's skin 1 would raise the result to 3.
                  c.set_value("pets", "skins_unlocked", Dictionary{{"1", Array{0, 1, 2}}, {"0x", Array{1}}});
              }),
              "2 / 3")
        << "a list stored under the pet's digit text is the pet's list";
}
