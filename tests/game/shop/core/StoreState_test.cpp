// Opening the store on different saves, the refresh rule, the SVIP clock,
// and what one save step writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "StoreFixture.h"
#include "game/shop/core/ShopPrices.h"

namespace cp::test {
namespace {

// With no shop section in the save, the battle count at the last refresh takes the current count,
// 7. The difference is then 0 of the five battles needed, which is why entering the tab finds
// nothing due.
TEST_F(StoreTest, FreshSaveOpensWithDefaultsRollsOffersAndSeedsTheBattleCount) {
    edit([](ConfigFile& c) { c.set_value("stats", "total_battles", 7); });
    StoreCore& s = open();
    EXPECT_EQ(s.state.selected_up, "乌黔");
    EXPECT_EQ(s.state.ten_pull_tickets, 0);
    EXPECT_EQ(s.state.char_pity, 0);
    EXPECT_FALSE(s.state.is_guaranteed);
    EXPECT_EQ(s.state.last_refresh_battles, 7);
    // No save step is called here, so these checks on the stored copy hold only if opening the
    // store writes its defaults and rolled offers by itself.
    ConfigFile f = saved();
    EXPECT_EQ(f.get_int("shop", "last_refresh_battles"), 7);
    EXPECT_EQ(f.get_array("shop", "shop_items").size(), 5);
    EXPECT_EQ(f.get_string("shop", "selected_up"), "乌黔");
    // Nothing is due on the first entry: no lore offer, the opening plays.
    EXPECT_FALSE(s.enter_shop_tab());
}

TEST_F(StoreTest, StoredRateUpIsKeptAndAnUnknownOneFallsBackToTheFirstOption) {
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {{"羽毛", "羽毛"}, {"不存在", "乌黔"}, {"", "乌黔"}};
    for (const auto& c : cases) {
        edit([&](ConfigFile& cfg) { cfg.set_value("shop", "selected_up", c.stored); });
        StoreCore& s = open();
        // Taking front() of an empty vector is undefined, so the test has to stop here when the
        // catalogue offers no name.
        ASSERT_FALSE(s.catalog.up_names.empty());
        EXPECT_EQ(s.catalog.up_names.front(), "乌黔");
        EXPECT_EQ(s.state.selected_up, c.opened) << c.stored;
        // The fallback is also written back, so a stored name that no option matches does not
        // survive the first opening.
        EXPECT_EQ(saved().get_string("shop", "selected_up"), c.opened) << c.stored;
    }
}

TEST_F(StoreTest, OffersRollWithAnAffectionItemFirstAndTimeStampedIds) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        rng.seed(seed);
        StoreCore& s = open();
        ASSERT_EQ(s.state.shop_items.size(), 5);
        Dictionary first = s.state.shop_items[0].as_dict();
        EXPECT_TRUE(ShopCatalog::is_affection_item(first.get_string("name")));
        EXPECT_EQ(first.get_string("type"), "item");
        EXPECT_EQ(first.get_dict("item_data").get_string("name"), first.get_string("name"));
        std::set<std::string> names;
        for (int64_t n = 0; n < 5; ++n) {
            Dictionary o = s.state.shop_items[n].as_dict();
            // The id joins the clock's whole seconds and the offer's position: offer 3 reads
            // item_1767225600_3. The half second on the clock is dropped.
            EXPECT_EQ(o.get_string("id"), "item_1767225600_" + std::to_string(n));
            // The default of true makes a missing flag fail the check, so the key has to be
            // present and false.
            EXPECT_FALSE(o.get_bool("sold", true));
            EXPECT_EQ(o.get_int("display_price"), o.get_int("price"));
            // Offer 0 is left out of the set, so the count of four below says nothing about
            // whether its name turns up again later in the row.
            if (n > 0) names.insert(o.get_string("name"));
        }
        EXPECT_EQ(names.size(), 4u) << "four distinct catalogue entries";
        // Stored offers would be loaded again by the next open(). Erasing the section makes the
        // next seed roll its own.
        edit([](ConfigFile& c) { c.erase_section("shop"); });
    }
}

TEST_F(StoreTest, StoredOffersComeBackWithTheirStatesAndEveryFieldInOrder) {
    StoreCore& first = open();
    Dictionary o = first.state.shop_items[1].as_dict();
    // The Dictionary shares its contents with the one in the state, so these flags reach the save
    // without putting o back into the list.
    o.set("sold", true);
    o.set("bargained", true);
    o.set("vip_discount", true);
    first.save_state();
    Array stored = saved().get_array("shop", "shop_items");
    std::vector<std::string> keys;
    for (const auto& [k, v] : stored[1].as_dict()) keys.push_back(k.as_string());
    // Comparing vectors checks the order of the keys as well as their presence, so a reordered or
    // added field fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "desc", "price", "type", "star", "bg", "sold", "id", "full_data",
                                              "item_data", "pet_id", "bargained", "bargain_failed", "vip_discount",
                                              "display_price"}));

    StoreCore& again = open();
    Dictionary back = again.state.shop_items[1].as_dict();
    EXPECT_EQ(back.get_string("name"), o.get_string("name"));
    EXPECT_TRUE(back.get_bool("sold"));
    EXPECT_FALSE(back.get_bool("vip_discount", true)) << "the VIP state is rolled anew";
    // Only the bargain still counts after loading: the price is halved, and the stored VIP flag,
    // cleared on opening, takes nothing more off.
    EXPECT_EQ(back.get_int("display_price"), o.get_int("price") / 2);
}

TEST_F(StoreTest, StoredOffersOfWrongShapeAreRebuiltWithDefaults) {
    edit([](ConfigFile& c) {
        // Three bad shapes at once: a price stored as 20.0, a sold flag that is text, and a bare 7
        // among the offers. The 7 is dropped, so three stored entries open as two offers.
        c.set_value("shop", "shop_items",
                    Array{Dictionary{{"name", "逢留果"}, {"desc", "x"}, {"price", 20.0}, {"sold", "yes"}}, 7,
                          Dictionary{{"name", "白䓘"}, {"desc", "y"}, {"price", 200}, {"bargain_failed", true}}});
        c.set_value("shop", "gacha_records", "not a list");
        c.set_value("shop", "last_refresh_battles", 0);
        c.set_value("shop", "last_refresh_timestamp", static_cast<int64_t>(T0));
    });
    StoreCore& s = open();
    ASSERT_EQ(s.state.shop_items.size(), 2);
    Dictionary a = s.state.shop_items[0].as_dict();
    EXPECT_EQ(a.get_int("price"), 20);
    // The text "yes" does not count as true; a flag of the wrong type falls back to false. The
    // star and pet id below are missing altogether and get 1 and -1.
    EXPECT_FALSE(a.get_bool("sold", true));
    EXPECT_EQ(a.get_int("star"), 1);
    EXPECT_EQ(a.get_int("pet_id"), -1);
    EXPECT_TRUE(s.state.shop_items[1].as_dict().get_bool("bargain_failed"));
    EXPECT_TRUE(s.state.gacha_records.empty());
}

TEST_F(StoreTest, RefreshIsDueAtFiveBattlesOrHalfAnHour) {
    struct Case {
        int64_t battles;
        double seconds;
        bool due;
    };
    // Either limit is enough by itself, and both are inclusive: 5 battles or 1800 seconds. At
    // 1799.9 seconds nothing is due, so the elapsed time must not be rounded up before it is
    // compared.
    for (Case c : {Case{4, 1799, false}, Case{5, 0, true}, Case{0, 1800, true}, Case{4, 1799.9, false}}) {
        edit([&](ConfigFile& f) {
            // The last refresh is stored at 10 battles, so the difference the rule sees is exactly
            // c.battles.
            f.set_value("stats", "total_battles", 10 + c.battles);
            f.set_value("shop", "last_refresh_battles", 10);
            f.set_value("shop", "last_refresh_timestamp", 1767225600);
            // This name serves as a marker: if it is still on the first offer after entering, the
            // list was kept; if it is gone, the offers were rolled anew.
            f.set_value("shop", "shop_items", Array{Dictionary{{"name", "旧货"}, {"desc", ""}, {"price", 1}}});
        });
        clock.set(1767225600 + c.seconds);
        StoreCore& s = open();
        EXPECT_EQ(s.enter_shop_tab(), c.due) << c.battles << " battles, " << c.seconds << " s";
        EXPECT_EQ(s.state.shop_items[0].as_dict().get_string("name") != "旧货", c.due);
        if (c.due) {
            EXPECT_EQ(saved_int("shop", "last_refresh_battles"), 10 + c.battles);
            EXPECT_EQ(saved_int("shop", "last_refresh_timestamp"), static_cast<int64_t>(clock.unix_time()));
        }
    }
}

TEST_F(StoreTest, CountdownLabelCountsBattlesAndMinutesLeft) {
    StoreCore& s = open();
    // The expected minutes fit whole minutes left, cut towards zero, plus one, and never below 0.
    // Here 1799.5 s left gives 29 + 1 = 30, and 30 s left gives 0 + 1 = 1.
    s.state.last_refresh_timestamp = 1767225600;  // the clock reads .5 past it
    EXPECT_EQ(s.update_all_ui().refresh, "5局 / 30分 后刷新");
    // Six battles are one more than needed; the label stops at 0 and does not show -1.
    s.state.total_battles = s.state.last_refresh_battles + 6;
    clock.set(1767225600 + 1800 - 30);
    EXPECT_EQ(s.update_all_ui().refresh, "0局 / 1分 后刷新");
    // At 59 s past the half hour, -59 / 60 cuts to 0 and the label still shows 1. At 61 s past it
    // cuts to -1 and shows 0.
    clock.set(1767225600 + 1800 + 59);
    EXPECT_EQ(s.update_all_ui().refresh, "0局 / 1分 后刷新");
    clock.set(1767225600 + 1800 + 61);
    EXPECT_EQ(s.update_all_ui().refresh, "0局 / 0分 后刷新");
    clock.set(1767225600 + 5000);
    EXPECT_EQ(s.update_all_ui().refresh, "0局 / 0分 后刷新");

    // One point below the price of 200, so the exchange button has to be off.
    s.state.points = 199;
    StoreLabels l = s.update_all_ui();
    EXPECT_EQ(l.points, "积分: 199");
    EXPECT_EQ(l.exchange, "  200积分换10连券 (积分199)  ");
    EXPECT_TRUE(l.exchange_disabled);
    EXPECT_EQ(l.guarantee, "无大保底");
    EXPECT_EQ(l.ticket_pull, " 10连券 (剩余0) ");
    EXPECT_TRUE(l.ticket_pull_disabled);
}

// Battle counts at or past the int64 limits open the store with a countdown
// of 0 to 5 battles: a count reads as at least 0, and the count at the last
// refresh is never ahead of the battle count.
TEST_F(StoreTest, BattleCountsAtTheLimitsOpenTheStoreWithinTheCountdown) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    struct Case {
        // Variants, because the cases mix integers with doubles far beyond the integer range.
        Variant total, last;
        const char* countdown;
        bool due;
    };
    // Subtracting the stored numbers as they are would overflow for MAX and MIN. Read in range,
    // MIN becomes 0, so MAX battles since 0 leave none to wait and a refresh is due. For MIN and
    // MAX both counts read 0, which leaves all 5.
    const Case cases[] = {
        {MAX, MAX, "5局", false}, {MAX, MIN, "0局", true},  {MIN, MAX, "5局", false},
        {MIN, MIN, "5局", false}, {1e300, -1, "0局", true}, {-1, 1e300, "5局", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ConfigFile::encode_value(c.total) + " / " + ConfigFile::encode_value(c.last));
        edit([&](ConfigFile& f) {
            f.set_value("stats", "total_battles", c.total);
            f.set_value("shop", "last_refresh_battles", c.last);
            // A refresh time of now keeps the half-hour rule from firing, so whether a refresh is
            // due depends on the battle counts alone.
            f.set_value("shop", "last_refresh_timestamp", static_cast<int64_t>(T0));
        });
        StoreCore& s = open();
        EXPECT_EQ(s.update_all_ui().refresh, std::string(c.countdown) + " / 30分 后刷新");
        EXPECT_EQ(s.enter_shop_tab(), c.due);
        // Four bytes hold the digit and one three-byte UTF-8 character. After entering, a due
        // refresh has reset the count, so every case shows 5.
        EXPECT_EQ(s.update_all_ui().refresh.substr(0, 4), "5局");
        edit([](ConfigFile& f) { f.erase_section("shop"); });
    }
}

TEST_F(StoreTest, PityTicketsAndPointsAtTheLimitsReadInTheirRange) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    edit([&](ConfigFile& f) {
        f.set_value("shop", "char_pity", MAX);
        f.set_value("shop", "tickets", std::numeric_limits<int64_t>::min());
        f.set_value("shop", "points", 1e300);
    });
    StoreCore& s = open();
    StoreLabels l = s.update_all_ui();
    EXPECT_EQ(l.pity, "79 / 80");
    EXPECT_EQ(l.ticket_pull, " 10连券 (剩余0) ");
    EXPECT_TRUE(s.exchange_ticket());
    // The result shows that 1e300 was read as the largest integer before the 200 points came off.
    // Likewise the smallest integer was read as 0 tickets, so one exchange gives 1.
    EXPECT_EQ(saved_int("shop", "points"), MAX - 200);
    EXPECT_EQ(saved_int("shop", "tickets"), 1);
    EXPECT_EQ(saved_int("shop", "char_pity"), 79);
}

TEST_F(StoreTest, SaveWritesTheNewest100RecordsAndKeepsOtherKeys) {
    edit([](ConfigFile& c) { c.set_value("bag", "白䓘", 3); });
    StoreCore& s = open();
    // The records are numbered 0 to 129, so the newest hundred are 30 to 129 and the first one
    // saved must be 30.
    for (int i = 0; i < 130; ++i) s.state.gacha_records.push_back(Dictionary{{"n", i}});
    s.state.currency = 77;
    s.save_state();
    Array records = saved().get_array("shop", "gacha_records");
    ASSERT_EQ(records.size(), 100);
    EXPECT_EQ(records[0].as_dict().get_int("n"), 30);
    EXPECT_EQ(s.state.gacha_records.size(), 130) << "memory keeps every record";
    // The currency is stored as points in the player section; the points key in the shop section
    // is a separate balance.
    EXPECT_EQ(saved_int("player", "points"), 77);
    EXPECT_EQ(saved_int("bag", "白䓘"), 3);
    EXPECT_EQ(saved().get_section_keys("shop"),
              (std::vector<std::string>{"last_refresh_battles", "points", "tickets", "char_pity", "is_guaranteed",
                                        "last_refresh_timestamp", "opening_progress", "selected_up", "skip_gacha_anim",
                                        "gacha_records", "shop_items"}));
}

TEST_F(StoreTest, SvipRollRenewsEvery600SecondsOnTheClock) {
    unlock("vip");
    unlock("svip");
    StoreCore& s = open();
    double expiry = s.state.svip_discount_expire_time;
    EXPECT_DOUBLE_EQ(expiry, T0 + 600);
    // 599 seconds leave the window open and the next second closes it, so the expiry time itself
    // already counts as expired.
    clock.advance(599);
    EXPECT_FALSE(s.process_frame());
    clock.advance(1);
    EXPECT_TRUE(s.process_frame());
    EXPECT_DOUBLE_EQ(s.state.svip_discount_expire_time, T0 + 1200);
    // Over many windows the 5 % chance comes up and goes away again.
    int active = 0;
    for (int i = 0; i < 2000; ++i) {
        clock.advance(600);
        s.process_frame();
        // The flag adds 0 or 1, so the sum is the number of windows with the discount.
        active += s.state.svip_discount_active;
        StoreLabels l = s.update_all_ui();
        EXPECT_EQ(l.single_pull, s.state.svip_discount_active ? "单抽（47）" : "单抽（50）");
        EXPECT_EQ(l.pull_price_red, s.state.svip_discount_active);
    }
    // 5 % of 2000: 100, one standard deviation about 9.7.
    EXPECT_GE(active, 70);
    EXPECT_LE(active, 130);
}

TEST_F(StoreTest, VipPriceComesOnlyWithTheVipAchievementAndAppliesToAllOffers) {
    StoreCore& s = open();
    // If the achievement were not needed, 200 rolls at 5 % would all miss with a chance of
    // 0.95^200, about 1 in 29,000, so a run without a hit shows the gate at work.
    for (int i = 0; i < 200; ++i) {
        s._roll_vip_discount_on_enter();
        EXPECT_FALSE(s.state.vip_discount_active);
    }
    unlock("vip");
    int active = 0;
    for (int i = 0; i < 2000; ++i) {
        s._roll_vip_discount_on_enter();
        active += s.state.vip_discount_active;
        for (const Variant& v : s.state.shop_items) {
            Dictionary o = v.as_dict();
            // Each roll has to update the flag and the shown price on every offer together, or a
            // label could show the price of an earlier roll.
            EXPECT_EQ(o.get_bool("vip_discount"), s.state.vip_discount_active);
            EXPECT_EQ(o.get_int("display_price"), shop_prices::calc_item_price(o));
        }
    }
    // 5 % of 2000: 100, one standard deviation about 9.7.
    EXPECT_GE(active, 70);
    EXPECT_LE(active, 130);
}

// A real data folder whose save file does not parse and has no backup.
TEST(StoreDamagedSave, IsSetAsideNotOverwrittenAndThePlayerIsTold) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X characters in place, so it needs this string's own writable
    // buffer, and dir holds the real path afterwards.
    std::string dir = (fs::temp_directory_path() / "cardpet-store-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    { std::ofstream(fs::path(dir) / "save_data.cfg") << "[player]\npoints=5000\n[shop\ngarbage"; }
    SaveStore store(dir, "save_data.cfg");
    ManualClock clock;
    Rng rng(1);
    StoreCore core(store, clock, rng, nullptr);
    core.open(false);
    ASSERT_TRUE(core.damage_report.has_value());
    // The points line stands before the broken part, yet none of it is used: a save that does not
    // parse counts as empty as a whole.
    EXPECT_EQ(core.state.currency, 0);
    EXPECT_EQ(core.state.shop_items.size(), 5);
    int damaged = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix, with any ending after it accepted.
        if (e.path().filename().string().rfind("save_data.cfg.damaged-", 0) != 0) continue;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("points=5000"), std::string::npos);
        ++damaged;
    }
    EXPECT_EQ(damaged, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cp::test
