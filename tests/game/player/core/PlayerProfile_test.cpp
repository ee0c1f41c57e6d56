/*
 * Covers the player's identity on the page: name, avatar, frame, worn title, and the marks on new
 * achievements and titles. The free functions are checked with tables of inputs; the page's own
 * methods run against a save built by the fixture, where changed_keys proves that a call touched
 * its own keys and no others. Achievements pass through three separate flags, done, new and
 * claimed, and the tests set them apart to show which one drives which feature. Since a page reads
 * the save on opening, tests that edit it afterwards open again.
 */
#include "game/player/core/PlayerProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "PlayerPageFixture.h"
#include "engine/core/utf8.h"
#include "game/menu/core/RedeemCodes.h"
#include "game/player/core/AchievementCatalogue.h"

using namespace cp;
using cp::test::changed_keys;
using cp::test::PlayerPageTest;
using player::PlayerPage;

TEST(PlayerProfile, TypedNamesAreCleanedBeforeTheyAreStored) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    // Control characters are removed, outer blanks are trimmed, and the result is cut at 12 code
    // points. The check for something visible comes after the cut, which is why twelve invisible
    // characters before 名 give no name, while one inside 小明 is kept. The literal with \x7f is
    // split in two because a hex escape takes in every hex digit that follows, and c is one.
    const Case cases[] = {
        {"  小明  ", "小明"},
        {"一二三四五六七八九十十一十二", "一二三四五六七八九十十一"},  // 13 code points: the 13th is dropped
        {"第一行\n第二行", "第一行第二行"},                            // a pasted line break
        {"a\tb\x7f"
         "c\u0085d",
         "abcd"},
        {"   ", std::nullopt},
        {"\n\r\t", std::nullopt},
        {"", std::nullopt},
        {"\u200B\uFEFF\u202E", std::nullopt},  // zero-width space, byte order mark, direction mark
        {"\u3000\u00A0\u2800", std::nullopt},
        // Twelve invisible code points, then the cut at 12.
        {"\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B\u200B名", std::nullopt},
        {"小\u200B明", "小\u200B明"},
        {"\"号\"\\[b]名[/b]", "\"号\"\\[b]名[/b]"},
    };
    for (const Case& k : cases) EXPECT_EQ(player::clean_player_name(k.typed), k.stored) << k.typed;
}

// The page lists the very achievements the game unlocks, each with its line.
TEST(AchievementCatalogue, RowsAreTheGamesAchievementsEachWithItsLine) {
    std::set<std::string> page;
    for (const player::AchievementText& text : player::ACH_LIST_DATA()) {
        // insert reports false in second when the name is already in the set, so a duplicate row
        // fails here.
        EXPECT_TRUE(page.insert(std::string(text.name)).second) << text.name << " twice";
        EXPECT_FALSE(text.desc.empty()) << text.name;
        // The limit is in code points. A Chinese character takes three bytes in UTF-8, so the byte
        // size of a 25-character line could reach 75.
        EXPECT_LE(utf8::length(text.desc), 25) << text.name;
        EXPECT_FALSE(text.how.empty()) << text.name;
    }
    const std::vector<std::string>& unlocked = RedeemCodes::ALL_ACHIEVEMENT_NAMES();
    // Comparing sets ignores the order of the rows but fails on a name that is missing from either
    // side.
    EXPECT_EQ(page, std::set<std::string>(unlocked.begin(), unlocked.end()));
}

TEST(PlayerProfile, AvatarIdsNameTheirPictures) {
    struct Case {
        int64_t id;
        const char* path;
    };
    // Ids from 2000 on pack pet and skin as 2000 + pet * 100 + skin, so 2101 is pet 1, skin 1, and
    // 2512 is pet 5, skin 12. Id 1000 is the player's own picture, while 1500 lies below the skin
    // range and is read as a plain pet id.
    const Case cases[] = {
        {1000, "assets/pets/avatars/player_avatar.png"},
        {3, "assets/pets/avatars/pet_avatar_3.png"},
        {0, "assets/pets/avatars/pet_avatar_0.png"},
        {1500, "assets/pets/avatars/pet_avatar_1500.png"},
        {2101, "assets/pets/skins/avatars/pet_1_skin_1_avatar.png"},
        {2000 + 5 * 100 + 12, "assets/pets/skins/avatars/pet_5_skin_12_avatar.png"},
    };
    for (const Case& k : cases) EXPECT_EQ(player::avatar_texture_path(k.id), k.path) << k.id;
    EXPECT_EQ(player::skin_avatar_id(4, 1), 2401);
}

TEST_F(PlayerPageTest, ARenameStoresOnlyTheNameAndSurvivesTheFileFormat) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "player_rename";
    // A save left by an earlier run would otherwise be loaded, so the directory is emptied before
    // the store is created.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    save = std::make_unique<SaveStore>(dir.string(), SAVE_FILE);
    first_run(1);
    ConfigFile before = saved();
    PlayerPage& p = open();
    // Blanks at both ends and the line break go; quotes, backslash and brackets stay, since they
    // are the characters that would break a file format without proper escaping.
    EXPECT_EQ(p._save_player_name("  \"怼\\酱\"\n[b]  "), PlayerPage::RenameResult::SAVED);
    EXPECT_EQ(p.player_name, "\"怼\\酱\"[b]");
    ConfigFile reread;
    // Reading the file into a new ConfigFile takes the name through writing and parsing, which a
    // look at the page's own field would not do.
    ASSERT_EQ(reread.load((dir / SAVE_FILE).string()), OK);
    EXPECT_EQ(reread.get_string("player", "name"), "\"怼\\酱\"[b]");
    EXPECT_EQ(changed_keys(before, reread), std::set<std::string>{"player/name"});

    // A refused name must leave the stored one as it was.
    EXPECT_EQ(p._save_player_name("   "), PlayerPage::RenameResult::REFUSED);
    EXPECT_EQ(saved().get_string("player", "name"), "\"怼\\酱\"[b]");
}

TEST_F(PlayerPageTest, ThePickerOffersPetsUnlockedSkinsAndThePlayer) {
    first_run(0);
    unlock_pets(Array{0, 6});
    edit([](ConfigFile& c) {
        // The lists hold bad values as well: "x" inside pet 0's list is skipped, and pet 5's text
        // is no list at all. Pet 1 comes first here, yet the entries below come out by pet id.
        c.set_value("pets", "skins_unlocked",
                    Dictionary{{int64_t{1}, Array{0, 1}}, {int64_t{0}, Array{1, "x", 3}}, {int64_t{5}, "1"}});
    });
    // The picker offers a skin when its avatar picture exists, so the test names the three
    // pictures it expects to see.
    assets = {"assets/pets/skins/avatars/pet_1_skin_1_avatar.png", "assets/pets/skins/avatars/pet_0_skin_1_avatar.png",
              "assets/pets/skins/avatars/pet_0_skin_3_avatar.png"};
    PlayerPage& p = open();
    std::vector<player::AvatarPickerEntry> entries =
        player::avatar_picker_entries(saved(), p._unlocked_pets_cache, p.asset_exists());
    // All eight pets, then the three skins, then the player. Locked pets are listed too and told
    // apart by their unlocked flag.
    ASSERT_EQ(entries.size(), 8u + 3u + 1u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(entries[i].id, i);
        EXPECT_EQ(entries[i].unlocked, i == 0 || i == 6) << i;
    }
    EXPECT_EQ(entries[7].name, "泫");
    EXPECT_EQ(entries[8].id, 2001);
    EXPECT_EQ(entries[8].name, "有钱");
    // 2003 is pet 0, skin 3. The picture exists but the pet has no name for that index, so a
    // general label is used and the entry stays.
    EXPECT_EQ(entries[9].id, 2003);
    EXPECT_EQ(entries[9].name, "皮肤") << "an index past the pet's skins";
    EXPECT_EQ(entries[10].id, 2101);
    EXPECT_EQ(entries[10].name, "梦中的相遇");
    EXPECT_EQ(entries[11].id, 1000);
    EXPECT_EQ(entries[11].name, "玩家");
    EXPECT_TRUE(entries[11].unlocked);
}

TEST_F(PlayerPageTest, ThePickerReadsASkinListStoredUnderThePetsDigitText) {
    first_run(0);
    // The key is the text "1" and not the integer 1. Both forms have to lead to the same pet, or
    // its skins would vanish from the picker.
    edit([](ConfigFile& c) { c.set_value("pets", "skins_unlocked", Dictionary{{"1", Array{0, 1}}}); });
    assets = {"assets/pets/skins/avatars/pet_1_skin_1_avatar.png"};
    PlayerPage& p = open();
    std::vector<player::AvatarPickerEntry> entries =
        player::avatar_picker_entries(saved(), p._unlocked_pets_cache, p.asset_exists());
    ASSERT_EQ(entries.size(), 8u + 1u + 1u);
    EXPECT_EQ(entries[8].id, 2101);
    EXPECT_EQ(entries[8].name, "梦中的相遇");
}

TEST_F(PlayerPageTest, FramesUnlockByTheirClaimsNotByTheAchievements) {
    first_run(0);
    // 欧皇 is achieved but not claimed and must give no frame. The other two are claimed without
    // being achieved and give one each, which leaves the claim as the deciding flag.
    edit([](ConfigFile& c) {
        c.set_value("achievements", "欧皇", true);
        c.set_value("achievements_claimed", "首战告捷", true);
        c.set_value("achievements_claimed", "非酋", true);
    });
    EXPECT_EQ(player::_get_unlocked_frames(saved()),
              (std::set<std::string, std::less<>>{"none", "frame_3", "frame_5"}));
    // An empty configuration still offers "none", so there is a frame to fall back on.
    EXPECT_EQ(player::_get_unlocked_frames(ConfigFile()), (std::set<std::string, std::less<>>{"none"}));
    EXPECT_EQ(player::current_frame_id(saved()), "none");

    PlayerPage& p = open();
    ConfigFile before = saved();
    EXPECT_TRUE(p._save_avatar_frame("frame_5"));
    EXPECT_TRUE(p._save_avatar_id(2101));
    EXPECT_EQ(changed_keys(before, saved()), (std::set<std::string>{"player/avatar_frame", "player/avatar_id"}));
    EXPECT_EQ(open().player_avatar_id, 2101);
    const player::AvatarFrame* five = player::find_frame("frame_5");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->offset, Vector2(11, -3));
}

TEST_F(PlayerPageTest, TheHeaderShowsOnlyAWornTitleThatIsUnlocked) {
    first_run(0);
    // This is a pointer because a reference could not be moved to the page that each later open()
    // returns.
    PlayerPage* p = &open();
    EXPECT_EQ(p->_update_equipped_title_display(), "🏷\uFE0F 无称号");

    edit([](ConfigFile& c) {
        c.set_value("titles", "卡宠大师", true);
        c.set_value("player", "equipped_title", "卡宠大师");
    });
    p = &open();
    EXPECT_EQ(p->_update_equipped_title_display(), "🏷\uFE0F 卡宠大师");
    // 武器大师 is not unlocked in this save, and equipping it still succeeds. The unlock test belongs
    // to opening and showing the page, as the loop below checks.
    EXPECT_TRUE(p->_equip_title("武器大师"));
    EXPECT_EQ(p->_get_equipped_title(), "武器大师");

    // One title is known but locked, the other is in no list. Both are taken off, and the stored
    // choice is reset with them.
    for (const char* worn : {"武器大师", "不存在的称号"}) {
        edit([&](ConfigFile& c) { c.set_value("player", "equipped_title", worn); });
        ConfigFile before = saved();
        p = &open();
        EXPECT_EQ(p->_update_equipped_title_display(), "🏷\uFE0F 无称号") << worn;
        EXPECT_EQ(changed_keys(before, saved()), std::set<std::string>{"player/equipped_title"});
        EXPECT_EQ(saved().get_string("player", "equipped_title", "x"), "");
    }
}

TEST_F(PlayerPageTest, OpeningANewHonourClearsItsFlagOnce) {
    first_run(0);
    achieve({"首战告捷", "进军"});
    edit([](ConfigFile& c) {
        c.set_value("titles", "装备大师", true);
        c.set_value("title_new", "装备大师", true);
    });
    PlayerPage& p = open();
    ConfigFile before = saved();
    EXPECT_TRUE(p.mark_ach_seen("首战告捷"));
    // The second call finds the flag already cleared and returns false.
    EXPECT_FALSE(p.mark_ach_seen("首战告捷"));
    // The dot depends on achievements and titles together, so it goes out when the last flag of
    // either kind is cleared.
    EXPECT_TRUE(p.needs_red_dot()) << "进军 and the title are still new";
    EXPECT_TRUE(p.mark_title_seen("装备大师"));
    EXPECT_TRUE(p.mark_ach_seen("进军"));
    EXPECT_FALSE(p.needs_red_dot());
    EXPECT_EQ(changed_keys(before, saved()),
              (std::set<std::string>{"achievement_new/首战告捷", "achievement_new/进军", "title_new/装备大师"}));
}

TEST_F(PlayerPageTest, TheMetaLineNamesTheInitialPetsOnly) {
    first_run(0);
    edit([](ConfigFile& c) {
        c.set_value("achievement_meta", "惨败", Dictionary{{"enemy_pet", 3}, {"time", 5}});
        c.set_value("achievement_meta", "极限反杀", Dictionary{{"player_pet", 1}, {"enemy_pet", 5}});
        // Pet 6 exists but is not one of the initial pets 0 to 5, and -1 is no pet. Neither gives
        // a line, so the text is empty, as it is for an empty record and for an achievement
        // without one.
        c.set_value("achievement_meta", "鬼魅", Dictionary{{"player_pet", 6}, {"enemy_pet", -1}});
        c.set_value("achievement_meta", "显圣！", Dictionary());
    });
    PlayerPage& p = open();
    EXPECT_EQ(p.ach_meta_line("惨败"), "对手：有白");
    EXPECT_EQ(p.ach_meta_line("极限反杀"), "达成者：不朽\n对手：羽毛");
    EXPECT_EQ(p.ach_meta_line("鬼魅"), "");
    EXPECT_EQ(p.ach_meta_line("显圣！"), "");
    EXPECT_EQ(p.ach_meta_line("初拥"), "");
}
