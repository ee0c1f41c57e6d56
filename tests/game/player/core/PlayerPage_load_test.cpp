/*
 * Checks what opening the player page reads from a save and what it writes back. A test fills a
 * save through the fixture, keeps a copy with saved(), calls open(), then looks at the page's
 * fields and compares the two saves with changed_keys, which names differences as section/key. An
 * opening normally writes nothing; the exceptions here are a pending card grant and achievements
 * the save has already earned. The page takes its values from the save when it opens, so edits
 * must come before open(), and a later state needs another open().
 */
#include <gtest/gtest.h>

#include "PlayerPageFixture.h"
#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/player/core/LoreCodex.h"
#include "game/player/core/PlayerSave.h"

using namespace cp;
using cp::test::card;
using cp::test::changed_keys;
using cp::test::PlayerPageTest;

namespace {

// Copies the ids into a Variant array, the form in which pets/unlocked is stored.
Array all_pet_ids() {
    Array ids;
    for (int64_t id : PetDatabase::get_all_ids()) ids.push_back(id);
    return ids;
}

// Everything "此间无缺" asks for: every dex card held, all eight pets, all
// lore titles.
void collect_everything(ConfigFile& c) {
    Array deck;
    for (const auto& e : player::CardDex::dex_card_pool()) {
        // A card that has a base name counts under that name, so the "+" copies built here stand
        // for their pool entries. Entries without one are left for the loop below, and the two
        // loops together cover the whole pool.
        if (e.base_name.empty()) continue;
        deck.push_back(card(e.name + "+", e.base_name));
    }
    c.set_value("pets", "deck_7", deck);  // a boss's deck counts like any other
    Array dex;
    for (const auto& e : player::CardDex::dex_card_pool())
        if (e.base_name.empty()) dex.push_back(e.name);
    c.set_value("player", "dex_unlocked_cards", dex);
    c.set_value("pets", "unlocked", all_pet_ids());
    for (std::string_view title : player::LoreCodex::ALL_INFO_NAMES()) c.set_value("infos", title, true);
}

}  // namespace

TEST_F(PlayerPageTest, AFreshSaveShowsItsPetAndSetsNothing) {
    first_run(2);
    // The cards go to pet 2 because it is the pet of this first run, and card_count is read from
    // that pet's cards.
    edit([](ConfigFile& c) { c.set_value("pets", "collection_2", Array{card("叶绿素"), card("爪击-", "爪击")}); });
    ConfigFile before = saved();
    player::PlayerPage& p = open();
    EXPECT_TRUE(p.loaded);
    EXPECT_EQ(p.contract_pet_name, "何木子");
    EXPECT_EQ(p.player_money, 0);
    EXPECT_EQ(p.card_count, 2);
    EXPECT_EQ(p.player_name, "玩家名称");
    EXPECT_EQ(p.player_avatar_id, 1000);
    EXPECT_FALSE(p.needs_red_dot());
    EXPECT_TRUE(changed_keys(before, saved()).empty());
}

TEST_F(PlayerPageTest, AMidGameSaveFillsTheTablesWithoutWriting) {
    edit([](ConfigFile& c) {
        c.set_value("player", "pet_id", 4);
        c.set_value("player", "name", "阿宁");
        c.set_value("player", "avatar_id", 2101);
        c.set_value("player", "points", 345);
        // Id 9 is none of the eight pets (0 to 7), yet the cache must keep the list as stored, in
        // the same order.
        c.set_value("pets", "unlocked", Array{4, 1, 9});
        c.set_value("pets", "collection_4", Array{card("猴刀左葬"), 7, card("守护", "守护")});
        c.set_value("pets", "deck_4", "broken");
        c.set_value("pets", "pet_4_level", 12);
        c.set_value("pets", "pet_4_kills", 5);
        c.set_value("achievements", "首战告捷", true);
        c.set_value("achievement_new", "首战告捷", true);
        // 进军 is claimed but not achieved, so the checks below prove that the page reads the two
        // flags separately and derives neither from the other.
        c.set_value("achievements_claimed", "进军", true);
        c.set_value("achievement_meta", "惨败", Dictionary{{"enemy_pet", 3}});
        c.set_value("achievement_meta", "鬼魅", "not a record");
        c.set_value("titles", "武器大师", true);
        c.set_value("infos", "关于星塔", true);
    });
    ConfigFile before = saved();
    player::PlayerPage& p = open();
    EXPECT_EQ(p.contract_pet_name, "猕猴桃");
    EXPECT_EQ(p.player_name, "阿宁");
    EXPECT_EQ(p.player_avatar_id, 2101);
    EXPECT_EQ(p.player_money, 345);
    // The count is the raw size of the collection: two cards and the stray 7 make 3. The text
    // stored as deck_4 is no list and adds nothing.
    EXPECT_EQ(p.card_count, 3);
    EXPECT_EQ(p._unlocked_pets_cache, (std::vector<int64_t>{4, 1, 9}));
    const player::CharEntry& kiwi = p.char_pool[4];
    EXPECT_EQ(kiwi.name, "猕猴桃");
    EXPECT_TRUE(kiwi.unlocked);
    EXPECT_EQ(kiwi.level, 12);
    EXPECT_EQ(kiwi.kills, 5);
    // No level is stored for pet 0, so it starts at 1.
    EXPECT_EQ(p.char_pool[0].level, 1);
    EXPECT_TRUE(p.find_ach("首战告捷")->done && p.find_ach("首战告捷")->is_new);
    EXPECT_TRUE(p.find_ach("进军")->claimed);
    EXPECT_FALSE(p.find_ach("进军")->done);
    EXPECT_TRUE(p.find_title("武器大师")->unlocked);
    EXPECT_TRUE(p.info_pool[20].bought);  // 关于星塔
    EXPECT_EQ(p._ach_meta_cache.count("惨败"), 1u);
    // A meta value that is not a dictionary is left out of the cache, so later readers find
    // records or nothing.
    EXPECT_EQ(p._ach_meta_cache.count("鬼魅"), 0u);
    EXPECT_TRUE(p.bg_pool[0].unlocked);
    EXPECT_FALSE(p.bg_pool[1].unlocked);
    EXPECT_TRUE(p.needs_red_dot());
    EXPECT_TRUE(changed_keys(before, saved()).empty());
}

TEST_F(PlayerPageTest, AnUnreadableSaveKeepsEveryStartValueAndIsNotWritten) {
    // No first run and no edit come before this, so there is no readable save. The page must still
    // be usable with its start values, and its save calls must report failure instead of creating
    // a file.
    player::PlayerPage& p = open();
    EXPECT_FALSE(p.loaded);
    EXPECT_EQ(p.player_name, "");
    EXPECT_EQ(p.stats.value("胜率"), "暂无");
    EXPECT_EQ(p.stats.gacha("总抽"), 0);
    EXPECT_TRUE(p._owned_card_keys.empty());
    for (const auto& row : p.ach_list_data) EXPECT_FALSE(row.done);
    EXPECT_EQ(p._update_equipped_title_display(), "🏷\uFE0F 无称号");
    EXPECT_EQ(p._save_player_name("新名字"), player::PlayerPage::RenameResult::NOT_WRITTEN);
    EXPECT_FALSE(p._save_avatar_id(3));
    EXPECT_FALSE(player::is_readable(saved())) << "the page never creates a save";
}

TEST_F(PlayerPageTest, APendingFullGrantFillsEveryPetOnceAndWritesOnlyItsKeys) {
    first_run(0);
    edit([](ConfigFile& c) {
        c.set_value("player", "grant_all_cards_pending", true);
        c.set_value("pets", "collection_0", Array{card("相依")});
        // Text in place of a list counts as an empty collection and is replaced by the granted
        // cards.
        c.set_value("pets", "collection_3", "not a list");
    });
    ConfigFile before = saved();
    open();
    ConfigFile after = saved();
    std::set<std::string> expected{"player/grant_all_cards_pending"};
    for (int64_t id : PetDatabase::get_all_ids()) expected.insert("pets/collection_" + std::to_string(id));
    EXPECT_EQ(changed_keys(before, after), expected);
    // The default is true, so this passes when the flag is stored as false and would fail if the
    // key were merely removed.
    EXPECT_FALSE(after.get_bool("player", "grant_all_cards_pending", true));
    for (int64_t id : PetDatabase::get_all_ids()) {
        Array col = after.get_array("pets", "collection_" + std::to_string(id));
        int64_t own = id == 2 || id == 4 ? 2 : 1;  // its exclusive equipment
        // The grant adds to what a pet already holds. Pet 0 keeps 相依 and ends with 1 + 98 + 1 =
        // 100 cards, pet 2 with 0 + 98 + 2 = 100, and pet 3 with 0 + 98 + 1 = 99.
        int64_t kept = id == 0 ? 1 : 0;
        EXPECT_EQ(col.size(), kept + 98 + own) << "pet " << id;
        for (const Variant& v : col) {
            const Dictionary& c = *v.dict_ptr();
            // Shared cards carry no exclusive_pet field; where the field exists it must name the
            // pet that received the card.
            if (c.has("exclusive_pet")) {
                EXPECT_EQ(c.get_int("exclusive_pet"), id);
            }
            EXPECT_FALSE(c.get_bool("is_talent")) << "talents are not granted";
        }
    }
    // Index 0 is still the old card, so granted cards are appended behind the existing ones.
    EXPECT_EQ(after.get_array("pets", "collection_0")[0].as_dict().get_string("name"), "相依");

    open();
    EXPECT_TRUE(changed_keys(after, saved()).empty()) << "a second opening grants nothing";
}

TEST_F(PlayerPageTest, TheSixInitialPetsSetTheirAchievementOnce) {
    first_run(0);
    // The order is reversed to show two things: the achievement does not depend on the order,
    // while the contract pet does, being id 5 at the front of the list.
    unlock_pets(Array{5, 4, 3, 2, 1, 0});
    ConfigFile before = saved();
    player::PlayerPage& p = open();
    EXPECT_EQ(changed_keys(before, saved()),
              (std::set<std::string>{"achievements/初代卡宠", "achievement_new/初代卡宠"}));
    EXPECT_TRUE(p.find_ach("初代卡宠")->done && p.find_ach("初代卡宠")->is_new);
    EXPECT_FALSE(saved().has_section("achievement_meta"));
    EXPECT_TRUE(p.needs_red_dot());
    EXPECT_TRUE(p.bg_pool[1].unlocked);
    EXPECT_EQ(p.contract_pet_name, "羽毛") << "the first id of the list";

    // Clearing the flag stands for the player having looked at it. The next opening must not raise
    // it again, because the achievement is already done.
    edit([](ConfigFile& c) { c.set_value("achievement_new", "初代卡宠", false); });
    ConfigFile seen = saved();
    open();
    EXPECT_TRUE(changed_keys(seen, saved()).empty());
}

TEST_F(PlayerPageTest, CollectingEverythingAlsoCompletesThePerfectionist) {
    first_run(0);
    edit([](ConfigFile& c) {
        collect_everything(c);
        // The two achievements left out depend on each other: 此间无缺 is the last one that 完美主义者
        // lacks. Both must land in one opening, so the page has to settle the first before it
        // tests the second.
        for (const auto& text : player::ACH_LIST_DATA())
            if (text.name != "此间无缺" && text.name != "完美主义者") c.set_value("achievements", text.name, true);
    });
    ConfigFile before = saved();
    player::PlayerPage& p = open();
    EXPECT_EQ(changed_keys(before, saved()),
              (std::set<std::string>{"achievements/此间无缺", "achievement_new/此间无缺", "achievements/完美主义者",
                                     "achievement_new/完美主义者"}));
    EXPECT_TRUE(p.find_ach("完美主义者")->is_new);
}

TEST_F(PlayerPageTest, CollectEverythingNeedsEachOfItsFourParts) {
    struct Case {
        const char* what;
        std::function<void(ConfigFile&)> spoil;
    };
    // Every case takes one thing out of an otherwise complete save, so a false result can be
    // traced to that one part.
    const Case cases[] = {
        {"a talent neither held nor listed",
         [](ConfigFile& c) {
             Array dex = c.get_array("player", "dex_unlocked_cards");
             dex.erase("水之灵域");
             c.set_value("player", "dex_unlocked_cards", dex);
         }},
        {"a boss not unlocked",
         [](ConfigFile& c) {
             // Id 7 is missing; the first seven pets alone are not enough.
             c.set_value("pets", "unlocked", Array{0, 1, 2, 3, 4, 5, 6});
         }},
        {"one lore title not bought", [](ConfigFile& c) { c.set_value("infos", "关于云阶", false); }},
    };
    for (const Case& k : cases) {
        // A new store per case keeps the damage done by the previous case out of this one.
        save = SaveStore::in_memory();
        first_run(0);
        edit([&](ConfigFile& c) {
            collect_everything(c);
            k.spoil(c);
        });
        EXPECT_FALSE(open().find_ach("此间无缺")->done) << k.what;
    }
    // The same save without any damage does earn the achievement. Without this check the cases
    // above would also pass if it could never be earned.
    save = SaveStore::in_memory();
    first_run(0);
    edit(collect_everything);
    EXPECT_TRUE(open().find_ach("此间无缺")->done);
}

TEST_F(PlayerPageTest, TheOwnedKeySetReadsEveryPetsCollectionAndDeck) {
    edit([](ConfigFile& c) {
        // The first card is stored under its base name 撕裂. The text, the number and the record
        // without a name give no key and must not stop the reading.
        c.set_value("pets", "collection_0", Array{card("撕裂+", "撕裂"), "text", 3, Dictionary{{"cost", 1}}});
        c.set_value("pets", "deck_6", Array{card("再生")});
        c.set_value("pets", "collection_7", Array{card("听潮")});
        // A single card record is not a list of cards, so 冰爆术 stays out of the set.
        c.set_value("pets", "deck_3", Dictionary{{"name", "冰爆术"}});
        // Id 9 is no pet, so its collection is never looked at and 狂怒 stays out.
        c.set_value("pets", "collection_9", Array{card("狂怒", "狂怒")});
        c.set_value("player", "dex_unlocked_cards", Array{"点了", "", 5});
    });
    player::PlayerPage& p = open();
    EXPECT_EQ(p._owned_card_keys, (player::OwnedKeys{"撕裂", "再生", "听潮", "点了"}));

    // A bare text instead of a list adds nothing, even though it is a valid card name; the keys
    // from collections and decks are unaffected.
    edit([](ConfigFile& c) { c.set_value("player", "dex_unlocked_cards", "点了"); });
    EXPECT_EQ(open()._owned_card_keys, (player::OwnedKeys{"撕裂", "再生", "听潮"}));
}
