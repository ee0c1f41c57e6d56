/*
 * Checks the pet table behind PetDatabase: the defaults for unknown ids, lookups by name, tag and
 * skin, the maximum HP formula, and the form of the written content. Most tests run a small table
 * of cases through one getter and print the id on failure. Ids 0 to 7 double as positions in the
 * expected lists, and the last two, 6 and 7, are the bosses with decks and the "not_gacha" tag.
 * Adding a pet therefore touches the id, name and count expectations as well as its own rows.
 */
#include "game/data/PetDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cp {
namespace {

using PD = PetDatabase;

// Lengths the player sees count code points, not bytes.
int64_t code_points(const std::string& s) {
    int64_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them.
    // Counting the other bytes counts characters: "羽毛" has six bytes, two of them lead bytes, and
    // gives 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PetDatabaseAccessors, MissingPetGivesEveryDefault) {
    // Covers an id far outside the table, a negative one, and 8, the first past the last pet.
    for (int64_t id : {99, -1, 8}) {
        EXPECT_EQ(PD::get_pet_name(id), "未知");
        // Not every default is empty: HP falls back to 30, and the bubble list further down holds
        // one line, so a caller picking a line has something to pick.
        EXPECT_EQ(PD::get_hp(id), 30);
        EXPECT_EQ(PD::get_race(id), "");
        EXPECT_EQ(PD::get_avatar(id), "");
        EXPECT_EQ(PD::get_portrait(id), "");
        EXPECT_EQ(PD::get_first_meet_line(id), "");
        EXPECT_FALSE(PD::has_tag(id, "not_gacha"));
        EXPECT_TRUE(PD::get_pet(id).empty());
        EXPECT_TRUE(PD::get_skins(id).empty());
        EXPECT_TRUE(PD::get_stories(id).empty());
        EXPECT_EQ(PD::get_talent_texture(id, 0), "");
        EXPECT_EQ(PD::get_glasses_offset(id), Vector2(0, 0));
        EXPECT_EQ(PD::get_bubbles(id), (Array{"……"}));
    }
    // A caller that changes the default it got must not change the next one.
    PD::get_pet(99).set("name", "x");
    PD::get_bubbles(99).push_back("x");
    EXPECT_TRUE(PD::get_pet(99).empty());
    EXPECT_EQ(PD::get_bubbles(99).size(), 1);
}

TEST(PetDatabaseAccessors, TableOrderIncludesTheBosses) {
    EXPECT_EQ(PD::get_all_ids(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(PD::get_count(), 8);
    EXPECT_EQ(PD::get_all_names(),
              (std::vector<std::string>{"乌黔", "不朽", "何木子", "有白", "猕猴桃", "羽毛", "米粒", "泫"}));
    std::vector<std::string> avatars = PD::get_all_avatars();
    // Must hold before the loop, which indexes the list up to 7.
    ASSERT_EQ(avatars.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(avatars[i], "assets/pets/avatars/pet_avatar_" + std::to_string(i) + ".png");
        EXPECT_EQ(PD::get_portrait(i), "assets/pets/pet_" + std::to_string(i) + ".png");
        EXPECT_EQ(PD::get_pet(i).get_int("id", -1), i);
        // The record comes back as the table's own handle, not as a copy. The line after it ties
        // the "not_gacha" tag to the two bosses.
        EXPECT_TRUE(PD::get_pet(i).same_handle(PD::PETS().get(i).as_dict()));
        EXPECT_EQ(PD::has_tag(i, "not_gacha"), i >= 6);
    }
}

// A tag has to match in full: "immune" does not find "immune_freeze", and a trailing space in
// "dodge_50 " is enough to miss.
TEST(PetDatabaseAccessors, TagsMatchExactly) {
    struct Case {
        int64_t id;
        const char* tag;
        bool has;
    } cases[] = {{0, "immune_freeze", true},   {0, "immune", false},    {0, "mana_storage", true},
                 {1, "soul_stack", true},      {2, "tenacious", true},  {3, "life_steal_on_hit", true},
                 {4, "periodic_growth", true}, {5, "debuff_x3", true},  {5, "dodge_50 ", false},
                 {6, "armor_per_turn", true},  {7, "break_flow", true}, {7, "not_gacha", true},
                 {7, "slime_regen", false}};
    for (const Case& c : cases) EXPECT_EQ(PD::has_tag(c.id, c.tag), c.has) << c.id << " " << c.tag;
}

TEST(PetDatabaseAccessors, LookupByName) {
    EXPECT_EQ(PD::get_id_by_name("羽毛"), 5);
    EXPECT_EQ(PD::get_id_by_name("泫"), 7);
    // Unknown and empty names give -1 because 0 is a valid pet id.
    EXPECT_EQ(PD::get_id_by_name("无名"), -1);
    EXPECT_EQ(PD::get_id_by_name(""), -1);
    EXPECT_EQ(PD::get_talent_bg_by_name("无名"), "");
    EXPECT_EQ(PD::get_talent_bg_by_name("不朽"), "assets/cards/talent_undead.png");
    EXPECT_EQ(PD::get_talent_bg_by_name("米粒"), "assets/cards/talent_slime.png");
}

// A skin without a picture of its own, whether too high like 7 or negative like -1, gets the pet's
// base picture instead of an empty path.
TEST(PetDatabaseAccessors, TalentPictureBySkinFallsBackToSkinZero) {
    struct Case {
        int64_t id, skin;
        const char* path;
    } cases[] = {{3, 1, "assets/cards/talent_blood.png"},        {1, 1, "assets/cards/talent_undead_skin_1.png"},
                 {1, 0, "assets/cards/talent_undead.png"},       {0, 1, "assets/cards/talent_space_skin_1.png"},
                 {5, 1, "assets/cards/talent_light_skin_1.png"}, {4, 7, "assets/cards/talent_food.png"},
                 {7, 1, "assets/cards/talent_water.png"},        {2, -1, "assets/cards/talent_insect.png"}};
    for (const Case& c : cases) EXPECT_EQ(PD::get_talent_texture(c.id, c.skin), c.path) << c.id << "/" << c.skin;
    // The two per-skin maps keep different key types: integers for pictures, decimal text for glasses.
    EXPECT_TRUE(PD::get_pet(1).get_dict("talent_texture_by_skin").has(1));
    EXPECT_TRUE(PD::get_pet(1).get_dict("glasses_offset_by_skin").has("1"));
    // The integer 1 does not find the key "1", so a skin number has to be turned into text before
    // it is looked up in this map.
    EXPECT_FALSE(PD::get_pet(1).get_dict("glasses_offset_by_skin").has(1));
}

// Pet 4 has (120, 30) as its base and (125, 60) with skin 1, a correction of (5, 30). Skin 2 has
// no correction and keeps the base.
TEST(PetDatabaseAccessors, GlassesOffsetAddsTheSkinCorrection) {
    struct Case {
        int64_t id, skin;
        Vector2 offset;
    } cases[] = {{4, 1, {125, 60}}, {4, 0, {120, 30}}, {4, 2, {120, 30}}, {1, 0, {120, 30}}, {1, 1, {120, 60}},
                 {5, 1, {135, 70}}, {0, 1, {95, 30}},  {3, 0, {95, 70}},  {6, 0, {108, 80}}, {7, 0, {150, 60}}};
    for (const Case& c : cases) EXPECT_EQ(PD::get_glasses_offset(c.id, c.skin), c.offset) << c.id << "/" << c.skin;
    EXPECT_EQ(PD::get_glasses_offset(4), Vector2(120, 30));
}

// The base HP counts for level 1; each further level adds hp_per_level and each full ten levels
// add hp_per_10. Pet 6 has 20, 3 and 5, so level 10 gives 20 + 9 * 3 + 5 = 52 and level 100 gives
// 20 + 297 + 50 = 367.
TEST(PetDatabaseRules, MaxHpFormula) {
    struct Case {
        int64_t id, level, max_hp;
    } cases[] = {{0, 10, 85}, {5, 25, 170}, {6, 1, 20}, {6, 10, 52},   {7, 10, 85},
                 {3, 1, 30},  {2, 0, 35},   {1, 9, 70}, {1, 100, 575}, {6, 100, 367}};
    for (const Case& c : cases) EXPECT_EQ(PD::get_max_hp(c.id, c.level), c.max_hp) << c.id << " L" << c.level;
    // With no growth per level, only the two full tens count: 10 + 2 * 100 = 210.
    EXPECT_EQ(PD::get_max_hp_of(Dictionary{{"hp", 10}, {"hp_per_level", 0}, {"hp_per_10", 100}}, 20), 210);
    // An empty record uses the defaults, a base of 30 and 5 per level, so level 2 gives 35.
    EXPECT_EQ(PD::get_max_hp_of(Dictionary(), 2), 35);
}

TEST(PetDatabaseRecords, SkinsAndUnlocks) {
    struct Case {
        int64_t id;
        std::vector<std::string> skins;
        int64_t affection_skin, story_skin;
    } cases[] = {{0, {"默认", "有钱"}, -1, -1},
                 {1, {"默认", "梦中的相遇"}, 1, 1},
                 {2, {"默认", "灵魂的共振"}, 1, 1},
                 {3, {"默认"}, -1, -1},
                 {4, {"默认", "猕猴桃与她"}, 1, 1},
                 {5, {"默认", "以梦开场"}, -1, -1},
                 {6, {"默认"}, -1, -1},
                 {7, {"默认"}, -1, -1}};
    for (const Case& c : cases) {
        Dictionary pet = PD::get_pet(c.id);
        Array skins = PD::get_skins(c.id);
        ASSERT_EQ(skins.size(), static_cast<int64_t>(c.skins.size()));
        for (size_t i = 0; i < c.skins.size(); ++i) {
            Dictionary skin = skins[i].as_dict();
            EXPECT_EQ(skin.get_string("name"), c.skins[i]);
            EXPECT_FALSE(skin.get_string("desc").empty());
            // Skin 0 repeats the pet's own portrait and avatar paths. Later skins follow a pattern
            // by id and index, such as "assets/pets/skins/pet_1_skin_1.png".
            std::string id = std::to_string(c.id), n = std::to_string(i);
            EXPECT_EQ(skin.get_string("image"),
                      i == 0 ? pet.get_string("portrait") : "assets/pets/skins/pet_" + id + "_skin_" + n + ".png");
            EXPECT_EQ(skin.get_string("avatar"),
                      i == 0 ? pet.get_string("avatar")
                             : "assets/pets/skins/avatars/pet_" + id + "_skin_" + n + "_avatar.png");
        }
        // The fallback of 0 differs from the expected -1, so a pet without such a skin must store
        // -1 explicitly; leaving the key out fails.
        EXPECT_EQ(pet.get_int("affection_skin", 0), c.affection_skin);
        EXPECT_EQ(pet.get_int("story_skin", 0), c.story_skin);
        EXPECT_EQ(pet.get("glasses_anchor"), Variant(Vector2(0, 0)));
        EXPECT_TRUE(pet.get_string("trait").starts_with("特性·"));
        // For pets 0 to 5 none of the three keys may exist; for the bosses at least one must.
        EXPECT_EQ(pet.has("hp_per_level") || pet.has("hp_per_10") || pet.has("decks"), c.id >= 6);
    }
    EXPECT_EQ(PD::get_pet(1).get_string("full_affection_desc"),
              "不朽的一切都很简单也很单纯。喜欢\n所以靠近，爱所以奋不顾身。");
}

TEST(PetDatabaseRecords, BossesAndTheirNamedDecks) {
    Dictionary slime = PD::get_pet(6);
    EXPECT_EQ(slime.get_int("hp_per_level"), 3);
    EXPECT_EQ(slime.get_int("hp_per_10"), 5);
    EXPECT_EQ(PD::get_hp(6), 20);
    EXPECT_EQ(PD::get_hp(7), 35);
    EXPECT_EQ(PD::get_pet_name(7), "泫");
    EXPECT_EQ(PD::get_race(7), "水尾鸢狼王");
    struct Case {
        int64_t id;
        std::vector<std::string> decks;
    } cases[] = {{6, {"再生之壁", "持久战"}}, {7, {"寒潮", "断流"}}};
    for (const Case& c : cases) {
        Array decks = PD::get_pet(c.id).get_array("decks");
        ASSERT_EQ(decks.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(decks[i].as_dict().get_string("name"), c.decks[i]);
            // Only the number of cards is pinned here, not which cards they are.
            EXPECT_EQ(decks[i].as_dict().get_array("cards").size(), 18);
        }
    }
}

// Written content has a fixed form: three chapters of paragraphs, lines of set counts and lengths.
TEST(PetDatabaseContent, StoriesBubblesAndFirstMeetingLinesKeepTheirForm) {
    // Indexed by pet id, so the position in the list matters.
    const std::vector<int64_t> bubble_counts = {6, 8, 7, 5, 7, 9, 7, 12};
    for (int64_t id = 0; id < 8; ++id) {
        Array stories = PD::get_stories(id);
        ASSERT_EQ(stories.size(), 3) << id;
        for (const Variant& v : stories) {
            const std::string& story = v.as_string();
            EXPECT_GE(code_points(story), 250) << id;
            EXPECT_LE(code_points(story), 2500) << id;
            // Paragraphs are separated by exactly one blank line: at least one separator must
            // exist, a second blank line in a row is refused, and the text may not end in a
            // newline.
            EXPECT_NE(story.find("\n\n"), std::string::npos) << id;
            EXPECT_EQ(story.find("\n\n\n"), std::string::npos) << id;
            EXPECT_NE(story.back(), '\n');
        }
        Array bubbles = PD::get_bubbles(id);
        EXPECT_EQ(bubbles.size(), bubble_counts[id]) << id;
        for (const Variant& line : bubbles) {
            EXPECT_GE(code_points(line.as_string()), 2) << line.as_string();
            EXPECT_LE(code_points(line.as_string()), 42) << line.as_string();
        }
        std::string meet = PD::get_first_meet_line(id);
        EXPECT_GE(code_points(meet), 6) << meet;
        EXPECT_LE(code_points(meet), 22) << meet;
    }
    // Pets 4 and 6 speak in their own sounds, each glossed in full-width parentheses.
    for (int64_t id : {4, 6}) {
        Array lines = PD::get_bubbles(id);
        lines.push_back(PD::get_first_meet_line(id));
        for (const Variant& line : lines) {
            const std::string& s = line.as_string();
            // Both checks want the full-width forms, so a gloss in ASCII parentheses fails. The
            // closing one must be the last character, with nothing spoken after the gloss.
            EXPECT_NE(s.find("（"), std::string::npos) << s;
            EXPECT_TRUE(s.ends_with("）")) << s;
        }
    }
    EXPECT_TRUE(PD::get_first_meet_line(7).ends_with("？"));
}

}  // namespace
}  // namespace cp
