/*
 * Checks what achievements, titles, spending and failed bargains leave in the save. The tests
 * build DailyQuests directly and do not call start(), so the save holds just what the test and the
 * calls under test put there. Many follow one pattern: unlock, clear the "new" flag by hand,
 * trigger the unlock again, and check that the flag stays cleared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyQuestsFixture.h"

using namespace cp;
using cp::test::DailyQuestsTest;

TEST_F(DailyQuestsTest, AnAchievementUnlocksOnceWithItsNewFlag) {
    DailyQuests q(*save, *daily, clock, rng);
    q.unlock_achievement("猕猴桃过敏");
    EXPECT_TRUE(saved().get_bool("achievements", "猕猴桃过敏"));
    EXPECT_TRUE(saved().get_bool("achievement_new", "猕猴桃过敏"));
    // No pets were passed, so no meta record is written.
    EXPECT_FALSE(saved().has_section("achievement_meta"));

    // With the flag cleared, a second unlock that set it again would change the text. Passing pets
    // 1 and 2 also shows that a repeated unlock adds no meta record afterwards.
    edit_save([](ConfigFile& c) { c.set_value("achievement_new", "猕猴桃过敏", false); });
    std::string before = saved().encode_to_text();
    q.unlock_achievement("猕猴桃过敏", 1, 2);
    EXPECT_EQ(saved().encode_to_text(), before);
}

TEST_F(DailyQuestsTest, TheMetaRecordHoldsOnlyThePetsGiven) {
    DailyQuests q(*save, *daily, clock, rng);
    // A leftover value of the wrong type must be replaced by the new record, not kept or merged.
    edit_save([](ConfigFile& c) { c.set_value("achievement_meta", "惨败", "stale"); });
    // The fraction is there to be dropped: 1767225600.75 is stored as the integer 1767225600.
    clock.set(1767225600.75);
    q.unlock_achievement("惨败", -1, 4);
    EXPECT_EQ(saved().get_dict("achievement_meta", "惨败"), (Dictionary{{"enemy_pet", 4}, {"time", 1767225600}}));
    // Pet 0 is a real pet and gets its key, while the -1 above left player_pet out. A test for
    // non-zero in the unlock code would fail here.
    q.unlock_achievement("极限反杀", 0, 3);
    EXPECT_EQ(saved().get_dict("achievement_meta", "极限反杀"),
              (Dictionary{{"player_pet", 0}, {"enemy_pet", 3}, {"time", 1767225600}}));
}

TEST_F(DailyQuestsTest, SixAchievementsPayTheirRewardAtOnce) {
    // Each check receives the save as it stands after the unlock. An ASSERT inside a check leaves
    // only that lambda, so the loop goes on to the next case.
    struct Case {
        const char* name;
        std::function<void(const ConfigFile&)> check;
    };
    const Case cases[] = {
        {"初拥",
         [](const ConfigFile& c) {
             // 100 points at the start plus a reward of 50. The earned total stays at 7, so this
             // reward does not count as points earned.
             EXPECT_EQ(c.get_int("player", "points"), 150);
             EXPECT_EQ(c.get_int("stats", "total_points_earned"), 7);
         }},
        {"不归路",
         [](const ConfigFile& c) {
             Array col = c.get_array("pets", "collection_3");
             // The collection starts with one card, so the reward is appended at index 1. It goes
             // to collection_3 because the save names pet 3 as the player's.
             ASSERT_EQ(col.size(), 2);
             std::string name = col[1].as_dict().get_string("name");
             // The card is drawn at random, so any of the three names is right.
             EXPECT_TRUE(name == "爪击-" || name == "守护-" || name == "舔伤-") << name;
             EXPECT_FALSE(col[1].as_dict().has("effect"));
         }},
        {"首战告捷", [](const ConfigFile& c) { EXPECT_EQ(c.get_int("bag", "哎呀哎呀草"), 1); }},
        {"欧皇", [](const ConfigFile& c) { EXPECT_EQ(c.get_int("bag", "乌迦尔之泉"), 1); }},
        {"七日之约", [](const ConfigFile& c) { EXPECT_EQ(c.get_int("pets", "pet_5_skin"), 1); }},
        {"至死不渝", [](const ConfigFile& c) { EXPECT_EQ(c.get_int("bag", "不返之甜"), 3); }},
        {"非酋",
         [](const ConfigFile& c) {
             // The contrast case: this achievement unlocks but pays nothing, so points, bag and
             // collection stay as they were set up.
             EXPECT_EQ(c.get_int("player", "points"), 100);
             EXPECT_FALSE(c.has_section("bag"));
             EXPECT_EQ(c.get_array("pets", "collection_3").size(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case keeps one reward from showing up in the next check. It must
        // be in place before q is built on it.
        save = SaveStore::in_memory();
        edit_save([](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", 3);
            cfg.set_value("player", "points", 100);
            cfg.set_value("stats", "total_points_earned", 7);
            cfg.set_value("pets", "collection_3", Array{Dictionary{{"name", "旧卡"}}});
        });
        DailyQuests q(*save, *daily, clock, rng);
        q.unlock_achievement(c.name);
        ConfigFile after = saved();
        EXPECT_TRUE(after.get_bool("achievements", c.name));
        // Paying at once leaves no claimed mark in the save.
        EXPECT_FALSE(after.has_section("achievements_claimed"));
        c.check(after);
    }
}

TEST_F(DailyQuestsTest, ATitleUnlocksOnce) {
    DailyQuests q(*save, *daily, clock, rng);
    q.unlock_title("卡宠大师");
    EXPECT_TRUE(saved().get_bool("titles", "卡宠大师"));
    EXPECT_TRUE(saved().get_bool("title_new", "卡宠大师"));
    edit_save([](ConfigFile& c) { c.set_value("title_new", "卡宠大师", false); });
    q.unlock_title("卡宠大师");
    EXPECT_FALSE(saved().get_bool("title_new", "卡宠大师"));
}

TEST_F(DailyQuestsTest, SpendingUnlocksVipAt1000AndSvipAt10000) {
    DailyQuests q(*save, *daily, clock, rng);
    // Zero and negative amounts are ignored altogether: not even a section is created.
    q.add_shop_spend(0);
    q.add_gacha_spend(-5);
    EXPECT_TRUE(saved().get_sections().empty());
    q.add_shop_spend(600);
    // Both kinds of spending count towards one threshold: 600 + 399 = 999 is still short, and one
    // more reaches 1000, which is enough. The two totals are stored apart, as 600 and 400.
    q.add_gacha_spend(399);
    EXPECT_FALSE(q.is_vip_unlocked());
    q.add_gacha_spend(1);
    EXPECT_TRUE(q.is_vip_unlocked());
    EXPECT_FALSE(q.is_svip_unlocked());
    EXPECT_EQ(save_int("stats", "total_shop_spend"), 600);
    EXPECT_EQ(save_int("stats", "total_gacha_spend"), 400);
    EXPECT_TRUE(saved().get_bool("achievement_new", "vip"));
    EXPECT_FALSE(saved().has_section("achievement_meta"));

    // q was built on the store replaced here, so only fresh may be used from now on. Its single
    // spend of 10000 crosses both thresholds in one call.
    save = SaveStore::in_memory();
    DailyQuests fresh(*save, *daily, clock, rng);
    fresh.add_shop_spend(10000);
    EXPECT_TRUE(fresh.is_vip_unlocked());
    EXPECT_TRUE(fresh.is_svip_unlocked());
}

TEST_F(DailyQuestsTest, TheDiscountFollowsTheVipFlags) {
    struct Case {
        bool vip, svip;
        double shop, gacha;
    };
    // The shop price looks at vip alone, so svip without vip still pays 1.0 there. The gacha price
    // takes svip first: with both flags it is 0.95, not 0.98 and not the product of the two.
    const Case cases[] = {
        {false, false, 1.0, 1.0}, {true, false, 0.98, 0.98}, {true, true, 0.98, 0.95}, {false, true, 1.0, 0.95}};
    for (const Case& c : cases) {
        save = SaveStore::in_memory();
        edit_save([&](ConfigFile& cfg) {
            // Flags are written only when true, so the false cases also cover a missing key.
            if (c.vip) cfg.set_value("achievements", "vip", true);
            if (c.svip) cfg.set_value("achievements", "svip", true);
        });
        DailyQuests q(*save, *daily, clock, rng);
        EXPECT_DOUBLE_EQ(q.roll_vip_discount(), c.shop) << c.vip << c.svip;
        EXPECT_DOUBLE_EQ(q.roll_vip_discount(true), c.gacha) << c.vip << c.svip;
    }
}

TEST_F(DailyQuestsTest, TheTenthFailedBargainUnlocksItsAchievement) {
    DailyQuests q(*save, *daily, clock, rng);
    // Nine failures stay below the limit and the tenth unlocks. The eleventh is still counted but
    // does not set the "new" flag again.
    for (int i = 0; i < 9; ++i) q.add_bargain_fail();
    EXPECT_FALSE(saved().get_bool("achievements", "不善言辞"));
    q.add_bargain_fail();
    EXPECT_TRUE(saved().get_bool("achievements", "不善言辞"));
    edit_save([](ConfigFile& c) { c.set_value("achievement_new", "不善言辞", false); });
    q.add_bargain_fail();
    EXPECT_EQ(save_int("stats", "bargain_fail_count"), 11);
    EXPECT_FALSE(saved().get_bool("achievement_new", "不善言辞"));
}
