/*
 * Checks the daily quest service from start-up through date change, task progress, chest claims
 * and online time. Most tests call the fixture's start(), act on the service it returns, and then
 * compare both its public fields and the files read back with daily_file() and saved(). The clock,
 * the random seed and the two stores belong to the fixture, so they have to be set before start(),
 * which reads the date and draws the day's targets. The last test works in a real temporary folder
 * instead, because it has to see whether a file on disk was replaced.
 */
#include "game/services/core/DailyQuests.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/PetDatabase.h"
#include "game/services/core/DailyQuestsFixture.h"

using namespace cp;
using cp::test::card;
using cp::test::DailyQuestsTest;
namespace fs = std::filesystem;

namespace {

// The step count is rounded, so a division that lands just under a whole number does not lose a
// step: 12.5 s at 0.5 gives 25 calls. Halves and quarters are exact in binary, so the sums reach
// whole seconds exactly. Only deltas are passed on; the clock and its date stay where they are.
void tick_seconds(DailyQuests& q, double seconds, double step = 0.5) {
    for (long i = std::lround(seconds / step); i > 0; --i) q.process(step);
}

// Some progress in every part of the daily state.
void make_progress(DailyQuests& q) {
    // The tasks come before the claim because a chest needs activity points. The helper must
    // return void for ASSERT to compile, and a failed ASSERT leaves only this helper: the calling
    // test goes on.
    q.complete_task("win_battle");
    q.complete_task("craft_card");
    q.report_spend_points(50);
    q.report_win_streak(true);
    tick_seconds(q, 100.0);
    ASSERT_TRUE(q.claim_reward(50).get_bool("success"));
    ASSERT_FALSE(q.sign_in().empty());
}

}  // namespace

// Both stores are empty here, so this covers the defaults and the rollover together. The 10 points
// are the log-in task, the one task that a start completes by itself.
TEST_F(DailyQuestsTest, FirstStartWithoutFilesRollsOverAndLogsIn) {
    DailyQuests& q = start();
    EXPECT_EQ(q.last_date, "2026-03-10");
    EXPECT_EQ(q.activity_points, 10);
    for (const DailyTask& t : TASK_LIST) EXPECT_EQ(q.is_task_done(t.id), t.id == "login") << t.id;
    // No save file yet: the fallback card.
    EXPECT_EQ(q.target_card_name, "爪击");
    EXPECT_EQ(q.target_card_display, "爪击");
    EXPECT_EQ(q.target_card_count, 3);

    ConfigFile f = daily_file();
    // Sections and keys are compared as ordered lists, so a key that is added, dropped or moved
    // fails the test. A new stored value has to be entered here at the place where it is written.
    const std::vector<std::pair<std::string, std::vector<std::string>>> layout = {
        {"activity", {"points", "claimed_20", "claimed_50", "claimed_100", "last_date"}},
        {"signin", {"consecutive_days", "last_sign_date", "last_sign_timestamp", "skin_claimed"}},
        {"task_done",
         {"login", "win_battle", "feed_pet", "win_target", "win_with_pet", "pull_gacha", "craft_card", "use_card",
          "online_30min", "sell_card", "spend_200", "win_streak_3"}},
        {"daily",
         {"target_pet_win", "target_pet_use", "target_card_name", "target_card_display", "target_card_count",
          "online_seconds_today", "today_win_streak"}},
        {"daily_progress", {"progress"}},
    };
    std::vector<std::string> sections;
    for (const auto& [section, keys] : layout) {
        sections.push_back(section);
        EXPECT_EQ(f.get_section_keys(section), keys) << section;
    }
    EXPECT_EQ(f.get_sections(), sections);
    EXPECT_EQ(f.get_int("activity", "points"), 10);
    EXPECT_TRUE(f.get_value("task_done", "login").as_bool());
    // Stored as a dictionary even while no task has any progress.
    EXPECT_TRUE(f.get_value("daily_progress", "progress").is_dict());
}

// The second start reads the files the first one left. The stored date is today's, so nothing is
// rolled over: 10 for the log-in and 10 for feeding make 20, and the pet targets are not drawn
// again.
TEST_F(DailyQuestsTest, ARestartOnTheSameDayKeepsTheDay) {
    DailyQuests& first = start();
    first.complete_task("feed_pet");
    // Copied out now, so that the comparison below does not need the first service any more.
    int win = first.target_pet_win, use = first.target_pet_use;
    DailyQuests& again = start();
    EXPECT_EQ(again.activity_points, 20);  // login is not paid twice
    EXPECT_TRUE(again.is_task_done("feed_pet"));
    EXPECT_EQ(again.target_pet_win, win);
    EXPECT_EQ(again.target_pet_use, use);
}

// The stored date is compared for difference, not for order, which is why a clock set back also
// starts a new day. The sign-in streak is kept apart from the day's state and survives.
TEST_F(DailyQuestsTest, AnyChangeOfTheLocalDateResetsTheDayButNotTheSignIn) {
    struct Case {
        const char* what;
        int from[3];
        int to[3];
    };
    const Case cases[] = {
        {"midnight", {2026, 3, 10}, {2026, 3, 11}},
        {"clock set back a day", {2026, 3, 10}, {2026, 3, 9}},
        {"new year", {2026, 12, 31}, {2027, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New stores for each case; otherwise the claims and the sign-in of the case before would
        // still be there and make_progress() would fail.
        save = SaveStore::in_memory();
        daily = SaveStore::in_memory();
        // Set before start(), so the day begins on the "from" date. The 100 s that make_progress()
        // ticks do not carry it past midnight, since ticking does not move this clock.
        clock.set_local(c.from[0], c.from[1], c.from[2], 23, 59, 0);
        DailyQuests& q = start();
        make_progress(q);
        clock.set_local(c.to[0], c.to[1], c.to[2], 0, 0, 1);
        q.process(1.0 / 60.0);  // the next frame notices
        EXPECT_EQ(q.last_date, Clock::format_date(c.to[0], c.to[1], c.to[2]));
        // A rollover during play gives 0 points, where a start on a new day gives 10: only
        // starting completes the log-in task.
        EXPECT_EQ(q.activity_points, 0);
        EXPECT_FALSE(q.claimed_20 || q.claimed_50 || q.claimed_100);
        for (const DailyTask& t : TASK_LIST) EXPECT_FALSE(q.is_task_done(t.id)) << t.id;  // login stays open
        EXPECT_TRUE(q.task_progress.empty());
        // The 100 s counted before are gone, and the one frame of 1/60 s is too short to add a
        // second.
        EXPECT_EQ(q.online_seconds_today, 0);
        EXPECT_EQ(q.today_win_streak, 0);
        EXPECT_EQ(q.consecutive_days, 1);
        EXPECT_EQ(q.last_sign_date, Clock::format_date(c.from[0], c.from[1], c.from[2]));
        // The rollover reaches the file in the same frame, without waiting for the next regular
        // save.
        EXPECT_EQ(daily_file().get_string("activity", "last_date"), q.last_date);
    }
}

// An unknown id earns nothing. The loop also completes "login" again, which start() has already
// paid, so a second payment would have to be absorbed without passing 150.
TEST_F(DailyQuestsTest, AllTwelveTasksStopAt150AndGrantDiligenceOnce) {
    DailyQuests& q = start();
    q.complete_task("no_such_task");
    EXPECT_EQ(q.activity_points, 10);
    for (const DailyTask& t : TASK_LIST) q.complete_task(t.id);
    EXPECT_EQ(q.activity_points, 150);
    EXPECT_TRUE(saved().get_bool("achievements", "勤勉"));
    EXPECT_TRUE(saved().get_bool("achievement_new", "勤勉"));

    // Only the "new" mark is lowered; the achievement itself stays. If the tasks below granted it
    // a second time, the mark would be true again.
    edit_save([](ConfigFile& c) { c.set_value("achievement_new", "勤勉", false); });  // seen on the player page
    clock.set_local(2026, 3, 11);
    for (const DailyTask& t : TASK_LIST) q.complete_task(t.id);
    EXPECT_FALSE(saved().get_bool("achievement_new", "勤勉"));
}

// Amounts of zero or less do not even create a progress entry. Then 150 stays under 200, and 150 +
// 450 = 600 completes the task with the full sum stored, not cut to 200. The points are 10 for the
// log-in and 20 for this task. Once it is done, further spending is no longer added.
TEST_F(DailyQuestsTest, SpendingCountsUncappedUntilTwoHundred) {
    DailyQuests& q = start();
    q.report_spend_points(0);
    q.report_spend_points(-20);
    EXPECT_FALSE(q.task_progress.has("spend_200"));
    q.report_spend_points(150);
    EXPECT_FALSE(q.is_task_done("spend_200"));
    q.report_spend_points(450);
    EXPECT_TRUE(q.is_task_done("spend_200"));
    EXPECT_EQ(q.task_progress.get_int("spend_200"), 600);
    EXPECT_EQ(q.activity_points, 30);
    q.report_spend_points(100);
    EXPECT_EQ(q.task_progress.get_int("spend_200"), 600);
}

TEST_F(DailyQuestsTest, WinStreakCountsWinsInARowWithDrawsIgnored) {
    DailyQuests& q = start();
    struct Step {
        bool win, draw;
        int64_t streak;
        bool done;
    };
    // A loss sets the streak to 0, a draw leaves it as it is. Read in order: 1, 0, 1, 1, 2, 2, 3.
    // The third win in a row completes the task, and from then on the streak is frozen, so the
    // last loss leaves it at 3.
    const Step steps[] = {
        {true, false, 1, false}, {false, false, 0, false}, {true, false, 1, false}, {false, true, 1, false},
        {true, false, 2, false}, {false, true, 2, false},  {true, false, 3, true},  {false, false, 3, true},
    };
    for (const Step& s : steps) {
        q.report_win_streak(s.win, s.draw);
        EXPECT_EQ(q.today_win_streak, s.streak);
        EXPECT_EQ(q.is_task_done("win_streak_3"), s.done);
    }
    EXPECT_EQ(daily_file().get_int("daily", "today_win_streak"), 3);
}

// The target is kept under the card's base name, while the display name is that of the owned copy.
// Plays are matched by base name, so 爪击-, 爪击 and 爪击+ all count.
TEST_F(DailyQuestsTest, EveryLevelOfTheTargetCardCounts) {
    give_cards(0, Array{card("爪击-", "爪击")});
    DailyQuests& q = start();
    ASSERT_EQ(q.target_card_name, "爪击");
    ASSERT_EQ(q.target_card_display, "爪击-");
    // The number of plays is drawn from 3 to 5, so the test works with whatever came out. With 4,
    // the loop below plays three times and the card without a base name is the fourth.
    int64_t need = q.target_card_count;
    ASSERT_GE(need, 3);
    ASSERT_LE(need, 5);
    q.report_use_card(card("守护", "守护"));
    EXPECT_FALSE(q.task_progress.has("use_card"));
    for (int64_t i = 1; i < need; ++i) q.report_use_card(card("爪击+", "爪击"));
    EXPECT_EQ(q.task_progress.get_int("use_card"), need - 1);
    EXPECT_FALSE(q.is_task_done("use_card"));
    q.report_use_card(card("爪击"));  // no base_name: counted by its name
    EXPECT_TRUE(q.is_task_done("use_card"));
    // A play after completion is not counted, so the progress stays at the target.
    q.report_use_card(card("爪击", "爪击"));
    EXPECT_EQ(q.task_progress.get_int("use_card"), need);
}

// Two plays are below the smallest possible target of 3, so the task is still open when the card
// disappears. The restart on the same day picks a new card but leaves the progress entry alone,
// and the new choice is stored.
TEST_F(DailyQuestsTest, ATargetCardNoLongerOwnedIsReplacedAndItsPlaysCarryOver) {
    give_cards(0, Array{card("爪击-", "爪击")});
    DailyQuests& q = start();
    q.report_use_card(card("爪击", "爪击"));
    q.report_use_card(card("爪击", "爪击"));
    give_cards(0, Array{card("守护-", "守护")});
    DailyQuests& again = start();
    EXPECT_EQ(again.target_card_name, "守护");
    EXPECT_EQ(again.task_progress.get_int("use_card"), 2);
    EXPECT_EQ(daily_file().get_string("daily", "target_card_name"), "守护");
}

// Candidates come from the current pet's collection and its deck. Weapons, talents, cards
// exclusive to a pet, nameless entries and values that are no dictionary (the 7) are passed over.
// 鼓舞- and 鼓舞+ share a base name and appear as one target, displayed as 鼓舞-.
TEST_F(DailyQuestsTest, TheDailyCardComesFromThePetsPlainCards) {
    edit_save([](ConfigFile& c) {
        c.set_value("player", "pet_id", 2);
        c.set_value(
            "pets", "collection_2",
            Array{Dictionary{{"name", "铁爪"}, {"card_type", "weapon"}},
                  Dictionary{{"name", "天赋"}, {"is_talent", true}}, Dictionary{{"name", "专属"}, {"exclusive_pet", 2}},
                  Dictionary{{"name", ""}}, 7, card("鼓舞-", "鼓舞"), card("鼓舞+", "鼓舞")});
        c.set_value("pets", "deck_2", Array{card("佯攻")});
        c.set_value("pets", "collection_0", Array{card("撕裂-", "撕裂")});  // another pet's
    });
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // Seeding comes before start(), which does the drawing, and an empty daily store makes it
        // draw anew. The seeds are fixed, so the result repeats, but a change in how many numbers
        // a start draws, or in which order, can change what these 30 seeds reach.
        rng.seed(seed);
        daily = SaveStore::in_memory();
        DailyQuests& q = start();
        std::string pair = q.target_card_name + "/" + q.target_card_display;
        EXPECT_TRUE(pair == "鼓舞/鼓舞-" || pair == "佯攻/佯攻") << pair;
        EXPECT_GE(q.target_card_count, 3);
        EXPECT_LE(q.target_card_count, 5);
        seen.insert(pair + std::to_string(q.target_card_count));
    }
    EXPECT_EQ(seen.size(), 6u);  // both cards, each with 3, 4 and 5 plays
}

// The log-in's 10 and the 139 added make 149, one short of the last chest.
TEST_F(DailyQuestsTest, ChestsOpenAtTheirThresholdsOnce) {
    DailyQuests& q = start();
    q.add_activity(139);
    EXPECT_FALSE(q.can_claim(150));
    Dictionary refused = q.claim_reward(150);
    // The default is true, so a result without a "success" key fails here too.
    EXPECT_FALSE(refused.get_bool("success", true));
    EXPECT_TRUE(refused.get_array("rewards").empty());
    // There are points enough for 75, but no chest has that number.
    EXPECT_FALSE(q.can_claim(75));

    EXPECT_EQ(q.claim_reward(50).get_array("rewards"), (Array{"20 战斗点数"}));
    // Points from a chest are added to the balance and also to the lifetime total.
    EXPECT_EQ(save_int("player", "points"), 20);
    EXPECT_EQ(save_int("stats", "total_points_earned"), 20);
    EXPECT_FALSE(q.claim_reward(50).get_bool("success"));
    EXPECT_EQ(q.claim_reward(100).get_array("rewards"), (Array{"逢留果 ×1"}));
    EXPECT_EQ(save_int("bag", "逢留果"), 1);

    // 149 + 1 = 150. The points are not used up by claiming, so the two chests opened before do
    // not matter.
    q.add_activity(1);
    Dictionary chest = q.claim_reward(150);
    ASSERT_TRUE(chest.get_bool("success"));
    Array lines = chest.get_array("rewards");
    ASSERT_EQ(lines.size(), 2);
    // Cuts the " ×1" off the end to get the bare name, counting in bytes, since × takes two bytes
    // in UTF-8. The item is random, so the later checks use whichever one was drawn.
    std::string item = lines[0].as_string().substr(0, lines[0].as_string().size() - std::string(" ×1").size());
    EXPECT_TRUE(item == "哎呀哎呀草" || item == "白䓘" || item == "不返之甜" || item == "乌迦尔之泉") << item;
    EXPECT_EQ(lines[0].as_string(), item + " ×1");
    EXPECT_EQ(save_int("bag", item), 1);
    Array collection = saved().get_array("pets", "collection_0");
    // No cards were given in this test, so the one card here is the chest's, added to pet 0's
    // collection. The reward line has to name that same card.
    ASSERT_EQ(collection.size(), 1);
    std::string name = collection[0].as_dict().get_string("name");
    EXPECT_TRUE(name == "爪击-" || name == "守护-" || name == "舔伤-") << name;
    EXPECT_EQ(lines[1].as_string(), "随机卡牌「" + name + "」×1");
    EXPECT_FALSE(q.claim_reward(150).get_bool("success"));

    ConfigFile f = daily_file();
    // The stored flags carry the numbers 20, 50 and 100, while the chests claimed above are 50,
    // 100 and 150. The flag names are not the claim numbers.
    EXPECT_TRUE(f.get_bool("activity", "claimed_20") && f.get_bool("activity", "claimed_50") &&
                f.get_bool("activity", "claimed_100"));
}

// Parts of a second are carried over between frames: 0.75 s counts nothing, 1.25 s counts 1 and
// keeps 0.25, and 0.75 more makes it 2.
TEST_F(DailyQuestsTest, OnlineTimeCountsWholeSecondsSavesEvery15sAndStopsAtHalfAnHour) {
    DailyQuests& q = start();
    for (int i = 0; i < 3; ++i) q.process(0.25);
    EXPECT_EQ(q.online_seconds_today, 0);
    q.process(0.5);
    EXPECT_EQ(q.online_seconds_today, 1);  // the quarter second left over is kept
    q.process(0.75);
    EXPECT_EQ(q.online_seconds_today, 2);

    tick_seconds(q, 12.5);  // 14.5 s: nothing written yet
    EXPECT_EQ(daily_file().get_int("daily", "online_seconds_today"), 0);
    tick_seconds(q, 0.5);
    EXPECT_EQ(daily_file().get_int("daily", "online_seconds_today"), 15);

    // 15 + 7 = 22, which is not yet due for a regular save; flush_online() writes it all the same.
    tick_seconds(q, 7.0);  // quitting now keeps the 7 s counted since the last save
    q.flush_online();
    EXPECT_EQ(daily_file().get_int("daily", "online_seconds_today"), 22);

    // 22 + 1777 = 1799, one second short of the task. The next second completes it and adds 15 to
    // the log-in's 10. After that the count stands still at 1800, however long the game runs.
    tick_seconds(q, 1777.0);  // 1799 s
    EXPECT_FALSE(q.is_task_done("online_30min"));
    tick_seconds(q, 1.0);
    EXPECT_TRUE(q.is_task_done("online_30min"));
    EXPECT_EQ(q.activity_points, 25);
    tick_seconds(q, 60.0);
    EXPECT_EQ(q.online_seconds_today, 1800);
    EXPECT_EQ(daily_file().get_int("daily", "online_seconds_today"), 1800);
}

// The two checks complete different tasks, each with its own target pet. Adding 100 gives an id
// that is not the target. Both tasks together bring 40 points on top of the log-in's 10.
TEST_F(DailyQuestsTest, WinTargetsCompleteOnlyForTheDaysPets) {
    DailyQuests& q = start();
    EXPECT_FALSE(q.check_win_target(q.target_pet_win + 100));
    EXPECT_FALSE(q.is_task_done("win_target"));
    EXPECT_TRUE(q.check_win_target(q.target_pet_win));
    EXPECT_TRUE(q.is_task_done("win_target"));
    EXPECT_FALSE(q.check_win_with_pet(q.target_pet_use + 100));
    EXPECT_TRUE(q.check_win_with_pet(q.target_pet_use));
    EXPECT_TRUE(q.is_task_done("win_with_pet"));
    EXPECT_EQ(q.activity_points, 50);
    EXPECT_EQ(q.get_target_pet_name("win_target"), PetDatabase::get_pet_name(q.target_pet_win));
    EXPECT_EQ(q.get_target_pet_name("win_with_pet"), PetDatabase::get_pet_name(q.target_pet_use));
    EXPECT_EQ(q.get_target_pet_name("login"), "");
}

TEST_F(DailyQuestsTest, PetTargetsFollowTheUnlockedAndCurrentPets) {
    struct Case {
        const char* what;
        Variant unlocked;
        int current;
        std::set<int> use;  // allowed pets to win with
    };
    // Without a usable list, pet 0 alone is the choice. A list that is there but yields no
    // playable pet falls back to all of 0 to 5: 6 and 7 are bosses, and "2" as text is not an id.
    const Case cases[] = {
        {"no unlocked list", Variant(), 0, {0}},
        {"not an array", Variant("2"), 0, {0}},
        {"one pet", Array{2}, 2, {2}},
        {"two pets", Array{3, 4}, 3, {3, 4}},
        {"only bosses unlocked", Array{6, 7}, 0, {0, 1, 2, 3, 4, 5}},
        {"a list of no pet ids", Array{"2"}, 0, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save = SaveStore::in_memory();
        edit_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", c.current);
            cfg.set_value("pets", "unlocked", c.unlocked);
        });
        std::set<int> used;
        for (uint64_t seed = 1; seed <= 15; ++seed) {
            rng.seed(seed);
            daily = SaveStore::in_memory();
            DailyQuests& q = start();
            EXPECT_TRUE(c.use.count(q.target_pet_use)) << q.target_pet_use;
            used.insert(q.target_pet_use);
            // The pet to beat is never the one being played, never the one to win with, and never
            // one tagged as outside the gacha.
            EXPECT_NE(q.target_pet_win, c.current);
            EXPECT_NE(q.target_pet_win, q.target_pet_use);
            EXPECT_FALSE(PetDatabase::has_tag(q.target_pet_win, "not_gacha")) << q.target_pet_win;
        }
        if (c.use.size() > 1) {
            EXPECT_GT(used.size(), 1u);  // drawn among them, not one fallback pet
        }
    }
}

// The stored date is the fixture's day, so the start keeps the state. The log-in is stored as done
// and adds nothing, which leaves the 40 points unchanged. The bare 5 is read as no progress
// instead of spoiling the load.
TEST_F(DailyQuestsTest, AStoredProgressThatIsNoDictionaryReadsAsEmpty) {
    ConfigFile f;
    f.set_value("activity", "points", 40);
    f.set_value("activity", "last_date", "2026-03-10");
    f.set_value("task_done", "login", true);
    f.set_value("daily_progress", "progress", 5);
    daily->save(f);
    DailyQuests& q = start();
    EXPECT_EQ(q.activity_points, 40);
    EXPECT_TRUE(q.task_progress.empty());
    EXPECT_TRUE(q.is_task_done("login"));
}

namespace {

// The daily file as a start leaves it in a real folder, whether the start
// wrote it, and whether it did so once: its backup is then the file as it
// was before (or there is none, for a new file).
struct StartOnDisk {
    std::string text;
    bool rewritten = false;
    bool written_once = false;
};

// A file that cannot be opened gives an empty text, which start_game() relies on before the first
// start.
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DailyQuestsStartOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / "cardpet-daily-XXXXXX").string();
        // mkdtemp() puts the real name into dir in place, so dir is the created folder from here
        // on and TearDown() removes that one.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        clock.set_local(2026, 3, 10, 9);
    }
    void TearDown() override { fs::remove_all(dir); }
    StartOnDisk start_game() {
        const std::string file = dir + "/daily_quests.cfg";
        // Cleared first, so a backup found afterwards was made by this very start.
        fs::remove(file + ".bak");
        struct stat before {};
        bool existed = ::stat(file.c_str(), &before) == 0;
        std::string old_text = text_of(file);
        SaveStore save(dir, SAVE_FILE), daily(dir, DAILY_FILE);
        Rng rng(777);
        // The service is a temporary and is destroyed at the end of this statement, before the
        // file is looked at. The fixed seed gives every start the same random numbers.
        DailyQuests(save, daily, clock, rng).start();
        struct stat after {};
        ::stat(file.c_str(), &after);
        StartOnDisk out;
        out.text = text_of(file);
        // A replaced file has another inode. This depends on the store putting a new file in the
        // old one's place; writing into the same file would not be noticed.
        out.rewritten = !existed || before.st_ino != after.st_ino;
        bool backup = fs::exists(file + ".bak");
        // After a second write the backup would hold the text of the first write, not the old one.
        // A start that writes nothing leaves no backup, so this is then false for an existing
        // file.
        out.written_once = existed ? backup && text_of(file + ".bak") == old_text : !backup;
        return out;
    }

    std::string dir;
    ManualClock clock;
};

}  // namespace

// The daily file a first start of the day leaves, as the steps one by one
// used to write it (seeded, with no pet unlocked).
std::string first_start_text(const std::string& date, const std::string& card, int count) {
    // Compared byte for byte, blank lines included. The two pet targets are fixed here because
    // they follow from the seed in start_game(). The card goes in as both name and display name,
    // so this fits only cards whose two names are equal.
    return R"([activity]

points=10
claimed_20=false
claimed_50=false
claimed_100=false
last_date=")" +
           date + R"("

[signin]

consecutive_days=0
last_sign_date=""
last_sign_timestamp=0
skin_claimed=false

[task_done]

login=true
win_battle=false
feed_pet=false
win_target=false
win_with_pet=false
pull_gacha=false
craft_card=false
use_card=false
online_30min=false
sell_card=false
spend_200=false
win_streak_3=false

[daily]

target_pet_win=1
target_pet_use=0
target_card_name=")" +
           card + R"("
target_card_display=")" +
           card + R"("
target_card_count=)" +
           std::to_string(count) + R"(
online_seconds_today=0
today_win_streak=0

[daily_progress]

progress={}
)";
}

// A start (load, rollover, the day's targets, the log-in task) writes the
// daily file once, and not at all when nothing changed; what it writes is
// what the steps one by one used to leave.
TEST_F(DailyQuestsStartOnDisk, AStartWritesTheDailyFileOnceOrNotAtAll) {
    StartOnDisk first = start_game();
    EXPECT_EQ(first.text, first_start_text("2026-03-10", "爪击", 3));
    EXPECT_TRUE(first.written_once);

    StartOnDisk same_day = start_game();  // the fallback card is chosen again, the same
    EXPECT_FALSE(same_day.rewritten);
    EXPECT_EQ(same_day.text, first.text);

    // Goes to the save file only; the daily file is left as the last start wrote it.
    SaveStore(dir, SAVE_FILE).update([](ConfigFile& c) {
        c.set_value("pets", "collection_0", Array{test::card("火球"), test::card("冰墙+", "冰墙")});
    });
    clock.set_local(2026, 3, 11, 9);
    StartOnDisk next_day = start_game();
    // A start on a new day rolls over and then completes the log-in, so the text again has 10
    // points and login=true. 火球 and 4 follow from the seed and the two cards owned.
    EXPECT_EQ(next_day.text, first_start_text("2026-03-11", "火球", 4));
    EXPECT_TRUE(next_day.written_once);

    SaveStore(dir, SAVE_FILE).update([](ConfigFile& c) {
        c.set_value("pets", "collection_0", Array{test::card("毒雾")});
    });
    StartOnDisk card_lost = start_game();  // the day's card is no longer owned
    EXPECT_EQ(card_lost.text, first_start_text("2026-03-11", "毒雾", 4));
    EXPECT_TRUE(card_lost.written_once);
}
