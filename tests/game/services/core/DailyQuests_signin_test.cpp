/*
 * Covers the daily sign-in: dates and streaks, the points, tickets and gift it pays, the
 * achievements and skin tied to it, and a sign-in cut off between writes. Tests move the hand-set
 * clock to change the day, call sign_in(), and compare the reward lines it returns with what the
 * stores then hold. An empty result means the sign-in was refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyQuestsFixture.h"
#include "support/KillAtWrite.h"
#include "support/TempDir.h"

using namespace cp;
using cp::test::DailyQuestsTest;

namespace {

// A date to sign in on and the streak expected right after that sign-in.
struct Day {
    int y, m, d;
    int64_t streak;
};

// Returns a set, so comparisons ignore the order of the cards and would not notice a name listed
// twice.
std::set<std::string> names_of(const Array& cards) {
    std::set<std::string> names;
    for (const Variant& c : cards) names.insert(c.as_dict().get_string("name"));
    return names;
}

}  // namespace

TEST_F(DailyQuestsTest, YesterdayCrossesMonthYearAndLeapDays) {
    struct Case {
        int y, m, d;
        const char* yesterday;
    };
    // The last four cases follow the century rule: 2000 divides by 400 and has a 29 February,
    // while 2100 divides by 100 but not by 400 and has none.
    const Case cases[] = {
        {2026, 3, 10, "2026-03-09"}, {2026, 5, 1, "2026-04-30"}, {2026, 8, 1, "2026-07-31"}, {2026, 1, 1, "2025-12-31"},
        {2024, 3, 1, "2024-02-29"},  {2023, 3, 1, "2023-02-28"}, {2000, 3, 1, "2000-02-29"}, {2100, 3, 1, "2100-02-28"},
    };
    DailyQuests q(*save, *daily, clock, rng);
    for (const Case& c : cases) {
        // Midnight is the earliest moment of the day, where an error of a second would already
        // give another date.
        clock.set_local(c.y, c.m, c.d, 0, 0, 0);
        EXPECT_EQ(q._get_yesterday_string(), c.yesterday);
    }
}

TEST_F(DailyQuestsTest, TheStreakGrowsOverFollowingDaysAndRestartsAfterAGap) {
    // In the first run 13 March is skipped, so the sign-in on the 14th starts again at 1. The
    // others cross a year end, a leap day, and the end of February in years without one.
    const std::vector<std::vector<Day>> runs = {
        {{2026, 3, 10, 1}, {2026, 3, 11, 2}, {2026, 3, 12, 3}, {2026, 3, 14, 1}},
        {{2026, 12, 31, 1}, {2027, 1, 1, 2}},
        {{2028, 2, 28, 1}, {2028, 2, 29, 2}, {2028, 3, 1, 3}},
        {{2027, 2, 28, 1}, {2027, 3, 1, 2}},
        {{2100, 2, 28, 1}, {2100, 3, 1, 2}},
    };
    for (const auto& run : runs) {
        save = SaveStore::in_memory();
        daily = SaveStore::in_memory();
        // The clock must show the run's first day before start(). After that one DailyQuests lives
        // through the whole run, so the streak has to follow the clock without a restart.
        clock.set_local(run[0].y, run[0].m, run[0].d, 20);
        DailyQuests& q = start();
        for (const Day& day : run) {
            clock.set_local(day.y, day.m, day.d, 20);
            ASSERT_FALSE(q.sign_in().empty()) << Clock::format_date(day.y, day.m, day.d);
            EXPECT_EQ(q.consecutive_days, day.streak) << Clock::format_date(day.y, day.m, day.d);
        }
        // The streak must also reach the daily file, not just the member checked in the loop.
        EXPECT_EQ(daily_file().get_int("signin", "consecutive_days"), run.back().streak);
    }
}

TEST_F(DailyQuestsTest, OnlyTheFirstSignInEverGivesTickets) {
    DailyQuests& q = start();
    Dictionary first = q.sign_in();
    EXPECT_EQ(first.get_int("points"), 50);
    // The very first sign-in returns three lines: points, tickets, gift. Later ones have no ticket
    // line, so the gift moves from index 2 to index 1.
    Array lines = first.get_array("rewards");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].as_string(), "50 战斗点数");
    EXPECT_EQ(lines[1].as_string(), "首签福利 10连券×2");
    EXPECT_EQ(save_int("shop", "tickets"), 2);
    EXPECT_EQ(save_int("player", "points"), 50);
    // Sign-in points do count towards the earned total.
    EXPECT_EQ(save_int("stats", "total_points_earned"), 50);
    EXPECT_EQ(save_int("stats", "total_signin_days"), 1);

    clock.set_local(2026, 3, 11, 9);
    Array next = q.sign_in().get_array("rewards");
    ASSERT_EQ(next.size(), 2);
    EXPECT_EQ(next[0].as_string(), "50 战斗点数");
    EXPECT_EQ(save_int("shop", "tickets"), 2);
    EXPECT_EQ(save_int("player", "points"), 100);
    EXPECT_EQ(save_int("stats", "total_signin_days"), 2);
}

TEST_F(DailyQuestsTest, SigningTwiceOrAfterTurningTheClockBackIsRefused) {
    DailyQuests& q = start();
    EXPECT_FALSE(q.has_signed_today());
    ASSERT_FALSE(q.sign_in().empty());
    EXPECT_TRUE(q.has_signed_today());
    std::string before = saved().encode_to_text();

    clock.advance(3600);
    EXPECT_TRUE(q.sign_in().empty());
    // The last signed date, 10 March, now lies in the future. Signing must be refused, or turning
    // the clock back and forth would pay again, and a refusal must leave the save text and the
    // streak untouched.
    clock.set_local(2026, 3, 9, 12);  // yesterday, before the sign-in
    EXPECT_TRUE(q.sign_in().empty());
    EXPECT_EQ(saved().encode_to_text(), before);
    EXPECT_EQ(q.consecutive_days, 1);

    // The last second of the signed day still counts as signed; one second later it is 11 March
    // and a new sign-in is open.
    clock.set_local(2026, 3, 10, 23, 59, 59);
    EXPECT_TRUE(q.has_signed_today());
    clock.advance(1);  // local midnight
    EXPECT_FALSE(q.has_signed_today());
}

TEST_F(DailyQuestsTest, TheGiftRollPicksItemsOrACardAtItsBandEdges) {
    struct Case {
        double roll;
        std::string_view item;
    };
    // Each band includes its lower edge and not its upper one: 4.999 is in the first band, 5.0 in
    // the second. From 45.0 on the result is an empty name, which stands for a card.
    const Case cases[] = {
        {0.0, "乌迦尔之泉"},  {4.999, "乌迦尔之泉"},  {5.0, "逢留果"}, {24.999, "逢留果"},
        {25.0, "哎呀哎呀草"}, {44.999, "哎呀哎呀草"}, {45.0, ""},      {99.999, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyQuests::signin_item_for_roll(c.roll), c.item) << c.roll;
}

TEST_F(DailyQuestsTest, TheCardPoolGrowsWithTheStreak) {
    // The pool grows at streaks 3 and 5, from five names to seven to nine, and stays at nine after
    // that. Every larger pool contains the smaller one.
    const std::set<std::string> white = {"爪击-", "守护-", "舔伤-", "借两步-", "灾厄-"};
    std::set<std::string> green = white, blue;
    green.insert({"鼓舞-", "佯攻-"});
    blue = green;
    blue.insert({"迅捷-", "撕裂-"});
    const std::pair<int64_t, std::set<std::string>> cases[] = {{1, white}, {2, white}, {3, green}, {4, green},
                                                               {5, blue},  {6, blue},  {7, blue},  {30, blue}};
    for (const auto& [streak, names] : cases) EXPECT_EQ(names_of(DailyQuests::signin_card_pool(streak)), names);
    // These two cards come from a separate function and are not in the pool even at a streak of
    // 30.
    EXPECT_EQ(names_of(DailyQuests::signin_purple_cards()), (std::set<std::string>{"狂怒-", "生命之泉-"}));

    // Index 8 is the ninth and last card of the full pool, so this check depends on the order of
    // the cards.
    Dictionary tear = DailyQuests::signin_card_pool(5)[8].as_dict();
    EXPECT_EQ(tear.get_string("name"), "撕裂-");
    EXPECT_EQ(tear.get_int("damage"), 3);
    EXPECT_EQ(tear.get_int("effect"), 8);
    EXPECT_EQ(tear.get("color"), Variant(Color(0, 0, 1)));
    // Keys that do not apply are left out of a card, not stored as zero or a default.
    EXPECT_FALSE(DailyQuests::signin_card_pool(1)[0].as_dict().has("effect"));
    EXPECT_FALSE(DailyQuests::signin_card_pool(1)[3].as_dict().has("color"));
}

TEST_F(DailyQuestsTest, EachGiftLandsInTheSaveAsItsLineSays) {
    const std::set<std::string> items = {"乌迦尔之泉", "逢留果", "哎呀哎呀草"};
    // Every round below is a first sign-in with a streak of 1, so a card can only come from the
    // smallest pool.
    const std::set<std::string> white = names_of(DailyQuests::signin_card_pool(1));
    int cards = 0;
    // Many seeds are tried so that both kinds of gift turn up; the two checks on cards after the
    // loop prove that each branch ran.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rng.seed(seed);
        save = SaveStore::in_memory();
        daily = SaveStore::in_memory();
        // Set before signing in, because a card goes to the collection of the player's pet, here
        // collection_1.
        edit_save([](ConfigFile& c) { c.set_value("player", "pet_id", 1); });
        std::string gift = start().sign_in().get_array("rewards")[2].as_string();
        const std::string card_prefix = "随机卡牌：";
        // True only when the line starts with the prefix. The prefix is then cut off by its length
        // in bytes, which suits UTF-8 text.
        if (gift.rfind(card_prefix, 0) == 0) {
            ++cards;
            std::string name = gift.substr(card_prefix.size());
            EXPECT_TRUE(white.count(name)) << name;
            Array collection = saved().get_array("pets", "collection_1");
            ASSERT_EQ(collection.size(), 1);
            EXPECT_EQ(collection[0].as_dict().get_string("name"), name);
        } else {
            ASSERT_EQ(gift.substr(gift.size() - 3), " x1") << gift;
            std::string item = gift.substr(0, gift.size() - 3);
            EXPECT_TRUE(items.count(item)) << item;
            EXPECT_EQ(save_int("bag", item), 1);
        }
    }
    EXPECT_GT(cards, 0);
    EXPECT_LT(cards, 40);
}

TEST_F(DailyQuestsTest, TheSeventhAndThe365thSignInSetTheirAchievementsOnce) {
    // Six earlier days make this sign-in the seventh. The achievement goes by total days: the
    // streak here is only 1.
    edit_save([](ConfigFile& c) { c.set_value("stats", "total_signin_days", 6); });
    DailyQuests& q = start();
    Array lines = q.sign_in().get_array("rewards");
    EXPECT_EQ(lines.back().as_string(), "七日之约成就奖励：羽毛皮肤");
    // Signing in sets the flags but does not add the skin, although calling unlock_achievement()
    // with this name does.
    EXPECT_TRUE(saved().get_bool("achievements", "七日之约"));
    EXPECT_TRUE(saved().get_bool("achievement_new", "七日之约"));
    EXPECT_FALSE(saved().has_section_key("pets", "pet_5_skin"));  // the page pays this one

    // The total is changed behind the running object, which must read it from the store at the
    // next sign-in: 364 + 1 = 365.
    edit_save([](ConfigFile& c) { c.set_value("stats", "total_signin_days", 364); });
    clock.set_local(2026, 3, 11, 9);
    lines = q.sign_in().get_array("rewards");
    EXPECT_EQ(lines.back().as_string(), "Hello word！成就奖励：皮肤×1");
    // The line before last is where a repeated seventh-day reward would stand.
    EXPECT_NE(lines[lines.size() - 2].as_string(), "七日之约成就奖励：羽毛皮肤");
    EXPECT_TRUE(saved().get_bool("achievements", "Hello word！"));
    EXPECT_EQ(save_int("stats", "total_signin_days"), 365);
}

TEST_F(DailyQuestsTest, TheSkinNeedsAWeekLongStreakAndIsClaimedOnce) {
    DailyQuests& q = start();
    // Sets the streak directly to test the limit: 6 is refused, 7 is enough. The second claim at 7
    // fails because the first stored skin_claimed.
    q.consecutive_days = 6;
    EXPECT_FALSE(q.claim_skin());
    q.consecutive_days = 7;
    EXPECT_TRUE(q.claim_skin());
    EXPECT_EQ(save_int("pets", "pet_5_skin"), 1);
    EXPECT_TRUE(daily_file().get_bool("signin", "skin_claimed"));
    EXPECT_FALSE(q.claim_skin());
}

// Signed in yesterday; killed at any write of today's sign-in, started again
// the same day and signed in: the day is paid once and reads as signed.
TEST_F(DailyQuestsTest, ASignInKilledAtAnyWriteIsPaidOnce) {
    // Real files are needed here, because a restart has to find what the stopped run left on disk.
    cp::test::TempDir dir("cardpet-signin");
    // Acts as a restart: new stores over the same folder and a new DailyQuests, so nothing held in
    // memory carries over.
    auto reopen = [&]() -> DailyQuests& {
        save = std::make_unique<SaveStore>(dir.path().string(), SAVE_FILE);
        daily = std::make_unique<SaveStore>(dir.path().string(), DAILY_FILE);
        return start();
    };
    auto gifts = [&] {
        ConfigFile f = saved();
        // This test sets no pet_id, so cards land in the collection of pet 0. Each sign-in gives
        // one card or one item, which makes the sum the number of gifts received.
        int64_t n = f.get_array("pets", "collection_0").size();
        for (const char* item : {"乌迦尔之泉", "逢留果", "哎呀哎呀草"}) n += f.get_int("bag", item, 0);
        return n;
    };
    cp::test::KillAtWrite kill{
        .reset =
            [&] {
                dir.clear();
                // Seeding again gives every round the same draws, so rounds differ only in where
                // the action was stopped.
                rng.seed(12345);
                // Yesterday's complete sign-in leaves 50 points, 2 tickets, one gift and a streak
                // of 1 as the starting state.
                clock.set_local(2026, 3, 9, 20);
                ASSERT_FALSE(reopen().sign_in().empty());
                clock.set_local(2026, 3, 10, 9);
            },
        .open = [&] { reopen(); },
        .action = [&] { quests->sign_in(); },
        .check =
            [&](int) {
                DailyQuests& q = reopen();
                // The result is ignored on purpose: depending on where the kill fell, the day may
                // already be recorded or may still have to be completed.
                q.sign_in();
                EXPECT_TRUE(q.has_signed_today());
                EXPECT_EQ(q.consecutive_days, 2);
                EXPECT_EQ(daily_file().get_string("signin", "last_sign_date"), "2026-03-10");
                EXPECT_EQ(save_int("stats", "total_signin_days"), 2);
                // Two paid days give 50 + 50. A lost payment would leave 50, a double one 150.
                EXPECT_EQ(save_int("player", "points"), 100);
                EXPECT_EQ(save_int("stats", "total_points_earned"), 100);
                // Still the two tickets of the first sign-in ever; today's must not add more, even
                // when it is repeated after the kill.
                EXPECT_EQ(save_int("shop", "tickets"), 2);
                EXPECT_EQ(gifts(), 2);
            },
    };
    EXPECT_GE(kill.run(), 2) << "the save and the sign-in state are written";
}
