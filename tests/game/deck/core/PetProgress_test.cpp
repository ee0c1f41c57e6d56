/*
 * Checks the pet screen's state: which pet is selected, its level, experience, affection and
 * skins, and what reaches the save. Most tests put keys into the save, open the state on it, press
 * a button handler and then compare memory, messages and the file. Opening has an order that some
 * tests walk by hand: build the pet database, load the save, then choose the first pet. Memory and
 * file are separate after the load, so a later edit of one does not show in the other by itself.
 */
#include "game/deck/core/PetProgress.h"

#include <filesystem>
#include <fstream>

#include "PetTrainingFixture.h"
#include "game/data/PetDatabase.h"

namespace cp {
namespace {

using test::PetTrainingTest;

TEST(PetProgressCurve, RequirementsAndHpBonusByLevel) {
    // The rows sit on both sides of the steps, such as 19 and 20 or 99 and 100. Health grows by 5
    // for each level after the first and 5 more for every full ten: level 20 gives 35 + 19 * 5 + 2
    // * 5 = 140. From level 100 on the requirement stays at 999999.
    struct Row {
        int64_t level, need, pet0_hp;
    };
    // Pet 0 has hp 35 and the default 5 + 5 per ten levels.
    for (Row r : {Row{1, 100, 35}, Row{10, 1200, 85}, Row{19, 3900, 130}, Row{20, 4200, 140}, Row{49, 10000, 295},
                  Row{50, 10000, 305}, Row{79, 24500, 460}, Row{80, 25000, 470}, Row{99, 53500, 570},
                  Row{100, 999999, 580}, Row{101, 999999, 585}}) {
        // get_hp_bonus_of returns only the growth, so the pet's base of 35 is added here.
        EXPECT_EQ(PetProgress::get_exp_to_next(r.level), r.need) << r.level;
        EXPECT_EQ(35 + PetDatabase::get_hp_bonus_of(PetDatabase::get_pet(0), r.level), r.pet0_hp) << r.level;
    }
    // The tower boss 6 grows by 3 a level and 5 every ten.
    EXPECT_EQ(PetDatabase::get_hp_bonus_of(PetDatabase::get_pet(6), 100), 347);
}

// Adds nothing to the fixture but a suite name of its own. GoogleTest does not allow TEST and
// TEST_F in one suite, so the curve test above uses another name.
class PetProgressTest : public PetTrainingTest {};

TEST_F(PetProgressTest, FirstRunSaveOpensItsPetAndWritesEveryPetsKeys) {
    first_run(3);
    open();
    EXPECT_EQ(pets.selected_pet_id, 3);
    ConfigFile cfg = saved();
    // Every catalogue pet gets its keys, not just the selected one. The default of -1 differs from
    // each expected value, so a missing key can't pass as a zero.
    for (int64_t id : PetDatabase::get_all_ids()) {
        std::string p = "pet_" + std::to_string(id) + "_";
        EXPECT_EQ(cfg.get_int("pets", p + "level", -1), 1) << id;
        EXPECT_EQ(cfg.get_int("pets", p + "exp", -1), 0) << id;
        EXPECT_EQ(cfg.get_int("pets", p + "affection", -1), 0) << id;
        EXPECT_EQ(cfg.get_int("pets", p + "skin", -1), 0) << id;
        EXPECT_EQ(cfg.get_value("stories", p + "read"), Variant(Array{false, false, false})) << id;
        EXPECT_EQ(cfg.get_dict("pets", "skins_unlocked").get(id), Variant(Array{0})) << id;
    }
    EXPECT_EQ(cfg.get_int("player", "pet_id"), 3);
    EXPECT_EQ(cfg.get_int("player", "last_selected_pet"), 3);
    EXPECT_EQ(cfg.get_int("bag", "白䓘", -1), 0);
}

TEST_F(PetProgressTest, EmptyUnlockedListBecomesTheCurrentPetAtOnce) {
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 2);
        c.set_value("pets", "unlocked", Array());
    });
    // The steps are called one by one so that the file can be read between the load and the choice
    // of pet.
    pets._build_pet_database();
    pets._load_save_data();
    EXPECT_EQ(saved().get_value("pets", "unlocked"), Variant(Array{2}));
    // Only that key was written by the load.
    EXPECT_FALSE(saved().has_section_key("pets", "pet_2_level"));
    pets.choose_initial_pet();
    EXPECT_EQ(pets.selected_pet_id, 2);
}

TEST_F(PetProgressTest, WornSkinJoinsItsListAndTextKeysReadAsPetIds) {
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 1);
        c.set_value("pets", "unlocked", Array{1});
        c.set_value("pets", "pet_1_skin", 1);
        // The key for pet 1 is text and the key for pet 4 is a number. Pet 1 also wears skin 1,
        // which its list lacks.
        c.set_value("pets", "skins_unlocked", Dictionary{{"1", Array{0}}, {4, Array{0, 1}}});
    });
    open();
    Dictionary stored = saved().get_dict("pets", "skins_unlocked");
    // The text key has become the number 1, and the worn skin has joined the list: [0] is now [0,
    // 1].
    EXPECT_EQ(stored.get(int64_t{1}), Variant(Array{0, 1}));
    EXPECT_EQ(stored.get(int64_t{4}), Variant(Array{0, 1}));
    EXPECT_FALSE(stored.has("1"));
    // Pets the stored dictionary does not name get no list, yet skin 0 is theirs.
    EXPECT_FALSE(stored.has(int64_t{2}));
    // Skin 0 counts as unlocked without any list; any other skin needs its entry.
    EXPECT_TRUE(pets.is_skin_unlocked(2, 0));
    EXPECT_FALSE(pets.is_skin_unlocked(2, 1));
}

// Nothing is put into the save first. Pet 0 becomes the one unlocked pet, and even a locked one
// such as pet 7 gets its starting level written.
TEST_F(PetProgressTest, MissingSaveOpensWithDefaultsAndWritesThem) {
    open();
    EXPECT_EQ(pets.unlocked_pets, std::vector<int64_t>{0});
    EXPECT_EQ(pets.selected_pet_id, 0);
    EXPECT_EQ(saved_int("pets", "pet_7_level"), 1);
    EXPECT_EQ(saved().get_value("pets", "unlocked"), Variant(Array{0}));
}

TEST_F(PetProgressTest, DamagedSaveIsSetAsideNotOverwritten) {
    // The process id in the name keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("cardpet-pet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "save_data.cfg") << "[pets]\nunlocked=[1, 2\n"; }
    SaveStore disk(dir.string(), "save_data.cfg");
    PetProgress on_disk(disk, quests);
    on_disk._build_pet_database();
    on_disk._load_save_data();
    // The end of the new file name is not fixed, so the directory is searched by its prefix. The
    // text has to be exactly what was written, unclosed bracket included.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("save_data.cfg.damaged-")) {
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            kept = text == "[pets]\nunlocked=[1, 2\n";
        }
    }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(disk.take_damage_report().has_value());
    // The checks above are EXPECT, not ASSERT, so the directory is removed even after one of them
    // fails.
    std::filesystem::remove_all(dir);
}

TEST_F(PetProgressTest, SelectionOrderAtOpening) {
    // pet_id and last are what the save holds before opening; selected and saved_pet_id are
    // expected afterwards. Opening writes the chosen pet back as pet_id, except when no pet can be
    // chosen.
    struct Case {
        int64_t pet_id, last;
        Array unlocked;
        int64_t selected;
        int64_t saved_pet_id;
    };
    const Case cases[] = {
        {2, 5, Array{0, 2, 5}, 2, 2},  // the current pet
        {4, 2, Array{0, 2}, 2, 2},     // locked current pet: the last selected
        {4, 9, Array{5, 1}, 1, 1},     // last selected out of range: the first unlocked in catalogue order
        {0, 0, Array{6}, 6, 6},        // a tower boss can be the only pet
        {4, 0, Array{9}, -1, 4},       // nothing of the catalogue: none, and pet_id stays
    };
    for (const Case& c : cases) {
        // Starting from an empty file keeps one row's keys from deciding the next.
        save->save(ConfigFile());
        PetProgress state(*save, quests);
        edit([&](ConfigFile& cfg) {
            cfg.set_value("player", "pet_id", c.pet_id);
            cfg.set_value("player", "last_selected_pet", c.last);
            cfg.set_value("pets", "unlocked", c.unlocked);
        });
        state._build_pet_database();
        state._load_save_data();
        state.choose_initial_pet();
        EXPECT_EQ(state.selected_pet_id, c.selected) << c.pet_id;
        EXPECT_EQ(saved_int("player", "pet_id"), c.saved_pet_id) << c.pet_id;
        std::vector<std::string> expected;
        // Only a failed choice leaves a message. The whole list is compared, so the other rows
        // must stay silent.
        if (c.selected < 0) expected.push_back("该卡宠尚未解锁");
        EXPECT_EQ(state.take_messages(), expected) << c.pet_id;
    }
}

TEST_F(PetProgressTest, LockedPetCannotBeSelected) {
    first_run(0);
    open();
    pets._on_pet_selected(3);
    EXPECT_EQ(pets.selected_pet_id, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"该卡宠尚未解锁"});
}

TEST_F(PetProgressTest, LevelUpOneLevelPerPress) {
    first_run(0);
    // One short of the 100 that level 1 needs: the button is off, and a press changes nothing and
    // says nothing.
    set_pet(0, "exp", 99);
    open();
    EXPECT_FALSE(pets.info().can_level_up);
    pets._on_level_up();
    EXPECT_EQ(pets.level_of(0), 1);
    EXPECT_TRUE(messages().empty());

    pets.pet_exp[0] = 100;
    pets._on_level_up();
    EXPECT_EQ(pets.level_of(0), 2);
    // The cost is subtracted, not the total cleared: 100 - 100 = 0 here, and a surplus would be
    // kept.
    EXPECT_EQ(pets.exp_of(0), 0);
    EXPECT_FALSE(pets.info().can_level_up);
    EXPECT_EQ(messages(), std::vector<std::string>{"升级成功！"});
    EXPECT_EQ(saved_int("pets", "pet_0_level"), 2);

    // Three levels' worth needs three presses: 150 + 220 + 300.
    pets.pet_exp[0] = 670;
    // 670 falls to 520, then 300, then 0, and the button must be on before each press. Level 5
    // then asks for 400.
    for (int press = 0; press < 3; ++press) {
        EXPECT_TRUE(pets.info().can_level_up) << press;
        pets._on_level_up();
    }
    EXPECT_EQ(pets.level_of(0), 5);
    EXPECT_EQ(pets.exp_of(0), 0);
    EXPECT_EQ(pets.info().exp_text, "0 / 400");
}

TEST_F(PetProgressTest, ReachingLevelHundredCountsAndUnlocksOnce) {
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 0);
        c.set_value("pets", "unlocked", Array{0, 1});
        c.set_value("pets", "pet_0_level", 99);
        // Exactly what level 99 asks for, so one press is enough. Pet 1 has 6500 more, which it
        // must still have after its own press.
        c.set_value("pets", "pet_0_exp", 53500);
        c.set_value("pets", "pet_1_level", 99);
        c.set_value("pets", "pet_1_exp", 60000);
    });
    open();
    pets._on_level_up();
    EXPECT_EQ(pets.level_of(0), 100);
    EXPECT_EQ(saved_int("stats", "max_level_pets"), 1);
    EXPECT_TRUE(saved().get_bool("achievements", "携手并肩"));
    EXPECT_TRUE(saved().get_bool("achievement_new", "携手并肩"));

    // At the cap the button stays off and a press does nothing, whatever the experience.
    pets.pet_exp[0] = 5000000;
    EXPECT_FALSE(pets.info().can_level_up);
    EXPECT_EQ(pets.info().exp_text, "5000000 / 999999");
    pets._on_level_up();
    EXPECT_EQ(pets.level_of(0), 100);

    // The mark is cleared by hand first, so a second unlock would show by setting it again. The
    // count of such pets still goes from 1 to 2.
    edit([](ConfigFile& c) { c.set_value("achievement_new", "携手并肩", false); });
    pets._on_pet_selected(1);
    pets._on_level_up();
    EXPECT_EQ(saved_int("stats", "max_level_pets"), 2);
    EXPECT_EQ(pets.exp_of(1), 6500);
    EXPECT_FALSE(saved().get_bool("achievement_new", "携手并肩"));
}

TEST_F(PetProgressTest, InfoPanelTexts) {
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 1);
        c.set_value("pets", "unlocked", Array{0, 1});
        c.set_value("pets", "pet_1_level", 35);
        c.set_value("pets", "pet_1_souls", 4);
        c.set_value("pets", "pet_1_affection", 99);
        c.set_value("pets", "pet_0_skin", 7);  // beyond its skins: the pet's own picture
    });
    open();
    PetInfo info = pets.info();
    EXPECT_EQ(info.name, "不朽");
    EXPECT_EQ(info.level_text, "Lv.35");
    // A base of 30, 34 levels gained at 5 each and three full tens at 5 each: 30 + 170 + 15 = 215.
    EXPECT_EQ(info.hp_text, std::to_string(30 + 34 * 5 + 3 * 5));
    EXPECT_EQ(info.affection_text, "99");
    EXPECT_EQ(info.default_text, "种族：亡语鸟\n它们只传达死者最真挚的话语\n当前魂魄：4/10 （每10级上限+1）");
    EXPECT_EQ(info.avatar, "assets/pets/avatars/pet_avatar_1.png");

    // Affection goes from 99 to 100 and the worn skin from 0 to 1 together; the new text and the
    // new picture are checked for the pair, not for each alone.
    pets.pet_affection[1] = 100;
    pets.pet_current_skins[1] = 1;
    info = pets.info();
    EXPECT_EQ(
        info.default_text,
        "种族：亡语鸟\n不朽的一切都很简单也很单纯。喜欢\n所以靠近，爱所以奋不顾身。\n当前魂魄：4/10 （每10级上限+1）");
    EXPECT_EQ(info.avatar, "assets/pets/skins/avatars/pet_1_skin_1_avatar.png");

    pets._on_pet_selected(0);
    EXPECT_EQ(pets.info().avatar, "assets/pets/avatars/pet_avatar_0.png");
    // Pet 0 has no line about souls; pet 1's text ends with one.
    EXPECT_EQ(pets.info().default_text, "种族：点蛇\n冇钱");
    EXPECT_EQ(pets.info().hp_text, "35");
}

TEST_F(PetProgressTest, SaveWritesItsKeysFromMemoryAndKeepsOthers) {
    first_run(0);
    open();
    // This edit comes after the load, so the state in memory knows neither value. Saving must keep
    // the points, which are not its key, and write its own affection of 0 over the 55.
    edit([](ConfigFile& c) {
        c.set_value("player", "points", 777);
        c.set_value("pets", "pet_0_affection", 55);  // overwritten: the screen's key
    });
    pets.pet_exp[0] = 12;
    pets._save_save_data();
    EXPECT_EQ(saved_int("player", "points"), 777);
    EXPECT_EQ(saved_int("pets", "pet_0_affection"), 0);
    EXPECT_EQ(saved_int("pets", "pet_0_exp"), 12);
}

TEST_F(PetProgressTest, DeckButtonMakesTheSelectedPetCurrent) {
    first_run(0);
    pets._build_pet_database();
    pets._load_save_data();
    // The database is built and the save is loaded, but no pet has been chosen yet, so the handler
    // returns false.
    EXPECT_FALSE(pets._on_deck());
    edit([](ConfigFile& c) {
        c.set_value("pets", "unlocked", Array{0, 4});
        c.set_value("player", "pet_id", 0);
    });
    // The load is already done, so the edit of the file alone would not reach the list in memory.
    pets.unlocked_pets = {0, 4};
    pets._on_pet_selected(4);
    // The file is put back to pet 0, so the 4 read at the end must have been written by the deck
    // button and not by the selection.
    edit([](ConfigFile& c) { c.set_value("player", "pet_id", 0); });
    EXPECT_TRUE(pets._on_deck());
    EXPECT_EQ(saved_int("player", "pet_id"), 4);
}

TEST_F(PetProgressTest, HandEditedHugeNumbersStayBounded) {
    first_run(0);
    // The largest possible level and the smallest possible experience. Multiplying such a level by
    // its growth would overflow, which is undefined for signed numbers, so the health only has to
    // come out positive. The requirement is the one for level 100 and above.
    set_pet(0, "level", INT64_MAX);
    set_pet(0, "exp", INT64_MIN);
    open();
    PetInfo info = pets.info();
    EXPECT_EQ(info.exp_required, 999999);
    EXPECT_FALSE(info.can_level_up);
    EXPECT_GT(std::stoll(info.hp_text), 0);
}

}  // namespace
}  // namespace cp
