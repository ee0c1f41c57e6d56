/*
 * Runs the steps of opening the main menu against a real save file: opening or creating the save,
 * setting achievement flags, reading what the menu displays, and the one-time first deck. Most
 * tests edit the save, call one step, then load the file again, so they check what reached the
 * disk and not just the ConfigFile in memory. The achievement rules that are static are also tried
 * on a bare ConfigFile with no file behind it. Steps that take a startup config get one loaded
 * just before the call.
 */
#include "game/menu/core/MenuOpening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "MenuCoreFixture.h"
#include "game/data/PetDatabase.h"

namespace cp {
namespace {

using test::MenuCoreTest;

// The base class is built first, so its save and rng already exist when opening is given them.
class MenuOpeningTest : public MenuCoreTest {
protected:
    MenuOpening opening{save, rng};
    bool achieved(const ConfigFile& cfg, const char* name) { return cfg.get_bool("achievements", name, false); }
};

// The seeds are fixed, so the sixty draws are the same on every run and the check that all six
// pets turn up cannot fail by chance.
TEST_F(MenuOpeningTest, FirstRunWritesExactlyTheEightKeysForAPetOfZeroToFive) {
    std::set<int64_t> drawn;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Rng r(seed);
        int64_t pet = MenuOpening::init_new_game(save, r);
        drawn.insert(pet);
        std::string p = std::to_string(pet);
        // Every round starts a new game over the file of the round before. The exact list
        // therefore also shows that nothing is left behind, such as the skin key of the pet drawn
        // last time.
        EXPECT_EQ(entries(saved()),
                  (std::vector<std::string>{"player/pet_id=" + p, "player/points=0", "player/collection=[]",
                                            "player/first_deck=true", "player/update_v1_0_shown=false",
                                            "player/last_main_menu_pet_id=-1", "pets/unlocked=[" + p + "]",
                                            "pets/pet_" + p + "_skin=0"}));
    }
    EXPECT_EQ(drawn, (std::set<int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(MenuOpeningTest, OpeningCreatesAMissingSaveButKeepsAnExistingOne) {
    ConfigFile first = opening.open_save();
    EXPECT_TRUE(first.get_bool("player", "first_deck"));
    // A new game would write 0 points, so reading 77 back shows that the second opening did not
    // start one.
    edit_save([](ConfigFile& c) { c.set_value("player", "points", 77); });
    EXPECT_EQ(opening.open_save().get_int("player", "points"), 77);
}

TEST_F(MenuOpeningTest, ADamagedSaveIsSetAsideAndToldNotOverwritten) {
    { std::ofstream(save.path()) << "[player]\npoints=12\n这不是存档"; }
    // The block above closes its stream, so the broken text is fully on disk before the save is
    // opened.
    ConfigFile cfg = opening.open_save();
    EXPECT_TRUE(cfg.get_bool("player", "first_deck"));  // a new game beside it
    std::optional<std::string> report = save.take_damage_report();
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("已损坏"), std::string::npos);
    int kept = 0;
    // The player's text must survive in a file beside the new save, under a name that starts with
    // the save's own. Exactly one such copy may exist.
    for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
        if (f.path().filename().string().rfind("save_data.cfg.damaged-", 0) != 0) continue;
        std::ifstream in(f.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("这不是存档"), std::string::npos);
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}

// The backup is one write behind: the file is broken after points went from 5 to 6, so 5 comes
// back. The absent first_deck key shows that no new game was written, and the damage is still
// reported although the data was recovered.
TEST_F(MenuOpeningTest, ADamagedSaveWithAGoodBackupComesBackWithoutANewGame) {
    edit_save([](ConfigFile& c) { c.set_value("player", "points", 5); });
    edit_save([](ConfigFile& c) { c.set_value("player", "points", 6); });  // the first is now the .bak
    { std::ofstream(save.path()) << "[player\n"; }
    ConfigFile cfg = opening.open_save();
    EXPECT_EQ(cfg.get_int("player", "points"), 5);
    EXPECT_FALSE(cfg.has_section_key("player", "first_deck"));
    EXPECT_TRUE(save.take_damage_report());
}

// Both limits are inclusive, so each is tried one day short and on the day. Day 365 sets the
// week's flag too, as the rules are checked independently.
TEST_F(MenuOpeningTest, LoginAchievementsAtSevenAndAYear) {
    struct Case {
        int64_t days;
        bool week, year;
    } cases[] = {{6, false, false}, {7, true, false}, {364, true, false}, {365, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        ConfigFile cfg;
        std::vector<std::string> set;
        MenuOpening::_check_login_achievements(cfg, c.days, set);
        EXPECT_EQ(achieved(cfg, "七日之约"), c.week);
        EXPECT_EQ(achieved(cfg, "Hello word！"), c.year);
        EXPECT_EQ(cfg.get_bool("achievement_new", "Hello word！"), c.year);
    }
}

TEST_F(MenuOpeningTest, StartupAchievementsWriteOnlyTheirFlagsAndLeaveSetOnesAlone) {
    edit_save([](ConfigFile& c) {
        c.set_value("stats", "total_signin_days", 7);
        c.set_value("pets", "unlocked", Array{3});
        c.set_value("achievements", "七日之约", true);  // seen already: its new flag stays off
        c.set_value("player", "points", 40);
    });
    ConfigFile startup = saved();
    // Seven sign-in days would earn 七日之约, but its flag is already set, so only 初拥 is returned.
    // Names in this list are the ones newly set by the call.
    std::vector<std::string> set = opening.check_startup_achievements(startup);
    EXPECT_EQ(set, (std::vector<std::string>{"初拥"}));
    ConfigFile after = saved();
    EXPECT_TRUE(achieved(after, "初拥"));
    EXPECT_TRUE(after.get_bool("achievement_new", "初拥"));
    EXPECT_FALSE(after.has_section_key("achievement_new", "七日之约"));
    EXPECT_FALSE(after.has_section("achievement_meta"));
    EXPECT_EQ(after.get_int("player", "points"), 40);
}

// Names are gathered over the collections and decks of different pets, so a set of cards may be
// spread out. Entries of the wrong type, a bare string in a deck or text in place of a list, are
// passed over without stopping the scan.
TEST_F(MenuOpeningTest, CollectionAchievementsByExactNameInAnyPetsCollectionOrDeck) {
    auto cards = [](std::initializer_list<const char*> names) {
        Array a;
        for (const char* n : names) a.push_back(Dictionary{{"name", n}});
        return a;
    };
    ConfigFile cfg;
    cfg.set_value("pets", "unlocked", Array{0, 1, 2, 3, 4});
    cfg.set_value("pets", "collection_0",
                  cards({"凤凰石", "灵魂锁链", "木之星纹", "自然纹理", "镇魂铃", "点了", "生命树之叶", "猴刀左葬"}));
    Array deck = cards({"猕剑右生", "圆盾", "清风靴"});
    deck.push_back("板砖");  // not a record: skipped
    cfg.set_value("pets", "deck_3", deck);
    cfg.set_value("pets", "deck_5", "not a list");
    std::vector<std::string> set;
    MenuOpening::_check_collection_achievements(cfg, set);
    EXPECT_EQ(set, (std::vector<std::string>{"此盒已无物可装"}));

    // The unlocked pets are listed out of order with 7 among them, and 板砖 is now a proper record.
    // That brings two further achievements, while the one from the first call is not reported
    // again.
    cfg.set_value("pets", "unlocked", Array{5, 4, 3, 2, 1, 0, 7});
    cfg.set_value("pets", "deck_7", cards({"板砖"}));  // a tower boss's deck counts too
    set.clear();
    MenuOpening::_check_collection_achievements(cfg, set);
    EXPECT_EQ(set, (std::vector<std::string>{"阅尽众生", "全能全才"}));
    cfg.set_value("pets", "collection_6", cards({"银匕首+"}));  // not the exact name
    set.clear();
    MenuOpening::_check_collection_achievements(cfg, set);
    EXPECT_TRUE(set.empty());
}

// Skin 0 and a negative skin both give the pet's base portrait; skin 2 gives a path built from pet
// and skin. An unknown id such as 42 gets the name 未知, yet its path is still formed from the
// number.
TEST_F(MenuOpeningTest, DisplayReadsPointsNameAndPortraitBySkin) {
    struct Case {
        int64_t pet, skin;
        const char* name;
        const char* path;
    } cases[] = {
        {3, 0, "有白", "assets/pets/pet_3.png"},
        {3, -1, "有白", "assets/pets/pet_3.png"},
        {2, 2, "何木子", "assets/pets/skins/pet_2_skin_2.png"},
        {42, 0, "未知", "assets/pets/pet_42.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        edit_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", c.pet);
            cfg.set_value("player", "points", 123);
            cfg.set_value("pets", "pet_" + std::to_string(c.pet) + "_skin", c.skin);
        });
        MenuDisplay shown = opening.load_display();
        EXPECT_EQ(shown.points, 123);
        EXPECT_EQ(shown.pet_name, c.name);
        EXPECT_EQ(shown.portrait_path, c.path);
        EXPECT_EQ(opening.current_pet_id, c.pet);
    }
}

// A last id of -1, which a new game writes, means no pet has been shown yet, so no line is spoken.
// The same pet twice is silent as well.
TEST_F(MenuOpeningTest, FirstMeetingLineOnlyAfterAChangeOfPet) {
    struct Case {
        int64_t pet, last;
        bool line;
    } cases[] = {{3, 1, true}, {3, 3, false}, {3, -1, false}, {6, 1, true}, {7, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pet << " after " << c.last);
        edit_save([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", c.pet);
            cfg.set_value("player", "last_main_menu_pet_id", c.last);
        });
        // One opening serves all the cases, so load_display must run after each edit to bring
        // current_pet_id up to the new pet.
        opening.load_display();
        EXPECT_EQ(opening.first_meet_line(), c.line ? PetDatabase::get_first_meet_line(c.pet) : "");
        ConfigFile startup = saved();
        opening.store_shown_pet(startup);
        EXPECT_EQ(saved().get_int("player", "last_main_menu_pet_id"), c.pet);
    }
    // Without this check an empty line in the database would let the cases that expect a line pass
    // on silence.
    for (int64_t pet : {3, 6, 7}) EXPECT_FALSE(PetDatabase::get_first_meet_line(pet).empty());
}

TEST_F(MenuOpeningTest, FirstDeckIsTakenOnceAndMissingMeansNever) {
    ConfigFile startup = opening.open_save();
    EXPECT_TRUE(opening.take_first_deck(startup));
    // The default is true, so this passes only if false was really written; a removed key would
    // read as true.
    EXPECT_FALSE(saved().get_bool("player", "first_deck", true));
    ConfigFile again = saved();
    EXPECT_FALSE(opening.take_first_deck(again));
    ConfigFile none;
    EXPECT_FALSE(opening.take_first_deck(none));
}

TEST_F(MenuOpeningTest, GodEventRollIsOneInTwenty) {
    int hits = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) hits += opening.roll_god_event();
    // The allowed gap is three standard deviations: with 20000 rolls that is about 0.0046, or
    // roughly 908 to 1092 hits around the expected 1000. The fixture's fixed seed makes the result
    // repeatable.
    EXPECT_NEAR(hits / double(n), 0.05, 3 * std::sqrt(0.05 * 0.95 / n));
}

}  // namespace
}  // namespace cp
