/*
 * Enters redeem codes against a seeded save and checks both halves of the outcome: the
 * RedeemResult handed back to the menu and the entries left in the file. Codes that give things
 * write to the save at once, while those that call a god write nothing and only return its id.
 * Several tests redeem a code twice or start from partly filled or damaged data, because a code
 * has to add to what the player owns and may be used again. Expected lists are mostly built from
 * the pet, card and god databases, so they follow changes in that data.
 */
#include "game/menu/core/RedeemCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MenuCoreFixture.h"
#include "game/data/CardDatabase.h"
#include "game/data/GodDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/player/core/LoreCodex.h"

namespace cp {
namespace {

using Kind = RedeemResult::Kind;

class RedeemCodesTest : public test::MenuCoreTest {
protected:
    // The values are chosen so that overwriting shows: points, an item, a card, a skin and an
    // event count all exist beforehand. Pet 5's skins are text in place of a list, to try damaged
    // data. Tests that need other values edit the save again on top of this.
    void SetUp() override {
        edit_save([](ConfigFile& c) {
            c.set_value("player", "pet_id", 2);
            c.set_value("player", "points", 100);
            c.set_value("stats", "total_points_earned", 500);
            c.set_value("pets", "unlocked", Array{2});
            c.set_value("pets", "skins_unlocked", Dictionary{{3, Array{1}}, {5, "damaged"}});
            c.set_value("pets", "collection_2", Array{Dictionary{{"name", "爪击"}}});
            c.set_value("pets", "pet_1_level", 25);
            c.set_value("pets", "pet_1_wins", 12);
            c.set_value("bag", "白䓘", 3);
            c.set_value("achievements", "初拥", true);
            c.set_value("god_log_speed", "event_counts", Dictionary{{"steal_money", 2}});
        });
    }
    // The entries the code changed or added, as "section/key".
    std::set<std::string> changed_by(const std::string& code, RedeemResult& result) {
        // Entries are compared as whole "section/key=value" strings, so a key rewritten with its
        // old value does not count as changed. A key that was removed would not show up either.
        std::vector<std::string> before = entries(saved());
        result = codes.redeem(code);
        std::set<std::string> out;
        std::set<std::string> old(before.begin(), before.end());
        for (const std::string& e : entries(saved()))
            if (!old.count(e)) out.insert(e.substr(0, e.find('=')));
        return out;
    }
    // Each element is read as a record, and the comparison adds 1 for a match and 0 otherwise.
    static int count_named(const Array& cards, const std::string& name) {
        int n = 0;
        for (const Variant& c : cards) n += c.as_dict().get_string("name") == name;
        return n;
    }

    RedeemCodes codes{save};
};

TEST_F(RedeemCodesTest, EveryCodeWritesItsKeysAndSaysSoExactly) {
    // 万卡归一 touches the collection of every pet in the database, locked ones included, plus the
    // list of names shown in the card dex.
    std::set<std::string> all_collections;
    for (int64_t id : PetDatabase::get_all_ids()) all_collections.insert("pets/collection_" + std::to_string(id));
    all_collections.insert("player/dex_unlocked_cards");
    struct Case {
        const char* code;
        const char* toast;
        std::set<std::string> keys;
        const char* god;
    };
    const Case cases[] = {
        {"星河馈赠", "兑换成功！获得 9999 点战斗点数", {"player/points", "stats/total_points_earned"}, ""},
        {"群宠降临", "兑换成功！已解锁全部卡宠与皮肤", {"pets/unlocked", "pets/skins_unlocked"}, ""},
        {"88宝箱",
         "兑换成功！所有道具 +99",
         {"bag/哎呀哎呀草", "bag/白䓘", "bag/逢留果", "bag/不返之甜", "bag/乌迦尔之泉"},
         ""},
        {"万卡归一", "兑换成功！已解锁全部卡牌，图鉴已同步更新", all_collections, ""},
        {"魂灯长明", "兑换成功！不朽魂魄已满（9/9）", {"pets/pet_1_wins", "pets/pet_1_souls"}, ""},
        {"晨钟", "兑换成功！正在唤起 晨钟……", {}, "speed"},
        {"暮鼓", "兑换成功！正在唤起 暮鼓……", {}, "duidui"},
        {"云阶", "兑换成功！正在唤起 云阶……", {}, "qiandai"},
    };
    // The cases share one save and run in table order, so each key set holds what that code
    // changed on top of the codes before it. The last three expect an empty set: calling a god
    // leaves the file as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RedeemResult result;
        EXPECT_EQ(changed_by(c.code, result), c.keys);
        EXPECT_EQ(result.kind, Kind::REDEEMED);
        EXPECT_EQ(result.message, c.toast);
        EXPECT_EQ(result.god_id, c.god);
        EXPECT_TRUE(result.clears_field());
    }
}

// Spaces and tabs around the code are ignored. The lifetime total grows along with the balance:
// after two uses they stand at 20098 and 20498.
TEST_F(RedeemCodesTest, PointsAreTrimmedAndAddUpOnEveryUse) {
    for (int i = 1; i <= 2; ++i) {
        RedeemResult r = codes.redeem(" \t星河馈赠  ");
        EXPECT_EQ(r.message, "兑换成功！获得 9999 点战斗点数");
        EXPECT_EQ(saved().get_int("player", "points"), 100 + 9999 * i);
        EXPECT_EQ(saved().get_int("stats", "total_points_earned"), 500 + 9999 * i);
    }
}

// Only the ends are trimmed, so a space inside a valid code makes it invalid. Blank input leaves
// the field alone, while a wrong code clears it.
TEST_F(RedeemCodesTest, RefusedTextsWriteNothing) {
    struct Case {
        const char* typed;
        Kind kind;
        const char* toast;
        bool clears;
    } cases[] = {
        {"", Kind::EMPTY, "请输入兑换码", false},
        {"   ", Kind::EMPTY, "请输入兑换码", false},
        {"星河 馈赠", Kind::INVALID, "无效的兑换码", true},
        {"NOPE", Kind::INVALID, "无效的兑换码", true},
    };
    // Taken once before the loop, so the final comparison covers all the refused texts together.
    std::vector<std::string> before = entries(saved());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RedeemResult r = codes.redeem(c.typed);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.message, c.toast);
        EXPECT_EQ(r.clears_field(), c.clears);
    }
    EXPECT_EQ(entries(saved()), before);
}

TEST_F(RedeemCodesTest, AllPetsAndSkinsKeepWhatWasThere) {
    codes.redeem("群宠降临");
    ConfigFile cfg = saved();
    EXPECT_EQ(cfg.get_array("pets", "unlocked"), (Array{0, 1, 2, 3, 4, 5, 6, 7}));
    Dictionary skins = cfg.get_dict("pets", "skins_unlocked");
    for (int64_t id : PetDatabase::get_all_ids()) {
        SCOPED_TRACE(id);
        // Pet 3 already owned skin 1, so its list keeps that first and gains 0 after it; with
        // three skins it would end as 1, 0, 2. Pet 5's damaged text is replaced by a fresh list
        // that starts at 0.
        Array expected = id == 3 ? Array{1, 0} : Array{0};
        for (int64_t s = 1; s < PetDatabase::get_skins(id).size(); ++s)
            if (!expected.has(s)) expected.push_back(s);
        EXPECT_EQ(skins.get_array(id), expected);
    }
}

// A list stored under the pet's digit text is the pet's list: the code adds
// to it and stores it under the integer id, so no second list is left beside
// it for the pet screen to drop at its next save.
TEST_F(RedeemCodesTest, AllPetsAndSkinsAddToAListStoredUnderDigitText) {
    edit_save([](ConfigFile& c) {
        c.set_value("pets", "skins_unlocked", Dictionary{{"5", Array{2, 0}}, {"x", Array{1}}});
    });
    codes.redeem("群宠降临");
    Dictionary skins = saved().get_dict("pets", "skins_unlocked");
    // The text key must be gone, since the list now lives under the integer. The key "x" is no
    // pet's number and stays untouched.
    EXPECT_FALSE(skins.has("5"));
    EXPECT_EQ(skins.get_array("x"), Array{1});
    Array expected{2, 0};
    for (int64_t s = 1; s < PetDatabase::get_skins(5).size(); ++s)
        if (!expected.has(s)) expected.push_back(s);
    // The int64_t asks for the integer key, which is distinct from the text "5". The stored order
    // 2, 0 is kept, and missing skins are added behind it.
    EXPECT_EQ(skins.get_array(int64_t{5}), expected);
}

TEST_F(RedeemCodesTest, ItemsAddNinetyNineEachTime) {
    codes.redeem("88宝箱");
    codes.redeem("88宝箱");
    // Two uses add 198. 白䓘 had 3 in the bag from the setup and so reaches 201, which shows the
    // code adds to the count and does not set it.
    for (const std::string& item : RedeemCodes::BAG_ITEMS())
        EXPECT_EQ(saved().get_int("bag", item), item == "白䓘" ? 201 : 198) << item;
}

TEST_F(RedeemCodesTest, AllCardsTwiceAddTwoCopiesOfSharedCardsAndDexNamesOnce) {
    codes.redeem("万卡归一");
    codes.redeem("万卡归一");
    ConfigFile cfg = saved();
    std::vector<std::string> exclusive;
    for (const Variant& row : CardDatabase::ALL_CARDS()) {
        Dictionary card = row.as_dict();
        std::string name = card.get_string("name");
        for (int64_t id : PetDatabase::get_all_ids()) {
            Array collection = cfg.get_array("pets", "collection_" + std::to_string(id));
            // Pet 2 started with one 爪击 of its own, so it ends with three copies where the others
            // have two.
            int extra = (id == 2 && name == "爪击") ? 1 : 0;
            // A card bound to one pet goes into no collection at all, not even that pet's; it is
            // only made visible in the dex. The ASSERT stops at the first wrong count, which
            // spares a failure for every card and pet.
            ASSERT_EQ(count_named(collection, name), card.has("exclusive_pet") ? 0 : 2 + extra) << name << " " << id;
        }
        if (card.has("exclusive_pet")) exclusive.push_back(name);
    }
    Array dex = cfg.get_array("player", "dex_unlocked_cards");
    std::set<std::string> unique;
    for (const Variant& n : dex) unique.insert(n.as_string());
    // Equal sizes mean that the second use added no name twice.
    EXPECT_EQ(unique.size(), size_t(dex.size()));
    for (const std::string& n : exclusive) EXPECT_TRUE(unique.count(n)) << n;
    for (const auto& [pet, talents] : CardDatabase::PET_TALENTS())
        for (const Variant& t : talents.as_array()) EXPECT_TRUE(unique.count(t.as_dict().get_string("name")));
    // The total shuts out extra names. A new exclusive card raises both sides, but a talent with a
    // new name needs the 16 changed here.
    EXPECT_EQ(dex.size(), int64_t(exclusive.size()) + 16);
}

TEST_F(RedeemCodesTest, EverythingUnlockedAsNewWithEveryGodEventSeenAndCountsKept) {
    RedeemResult r = codes.redeem("功德满");
    EXPECT_EQ(r.message, "兑换成功！已解锁全部成就、称号、情报、主神图鉴，奖励请在成就界面手动领取");
    ConfigFile cfg = saved();
    EXPECT_EQ(RedeemCodes::ALL_ACHIEVEMENT_NAMES().size(), 55u);
    for (const std::string& n : RedeemCodes::ALL_ACHIEVEMENT_NAMES()) {
        EXPECT_TRUE(cfg.get_bool("achievements", n)) << n;
        EXPECT_TRUE(cfg.get_bool("achievement_new", n)) << n;  // raised again for 初拥
    }
    for (const std::string& n : RedeemCodes::ALL_TITLE_NAMES()) EXPECT_TRUE(cfg.get_bool("title_new", n)) << n;
    EXPECT_EQ(cfg.get_section_keys("infos").size(), 26u);
    for (std::string_view title : player::LoreCodex::ALL_INFO_NAMES())  // the codex shows them all
        EXPECT_TRUE(cfg.get_bool("infos", std::string(title))) << title;
    // Achievements are unlocked but not marked as claimed, because the player still collects each
    // reward by hand, as the message says.
    EXPECT_FALSE(cfg.has_section("achievements_claimed"));
    EXPECT_FALSE(cfg.has_section("achievement_meta"));
    // Seeing every event fills the log only; how often an event really happened keeps its earlier
    // count.
    EXPECT_EQ(cfg.get_dict("god_log_speed", "event_counts"), (Dictionary{{"steal_money", 2}}));
    for (const Variant& god : GodDatabase::get_all_god_ids()) {
        std::string section = "god_log_" + god.as_string();
        Array pool = GodDatabase::get_event_pool(god.as_string());
        EXPECT_EQ(cfg.get_array(section, "seen_events").size(), pool.size());
        Dictionary lines = cfg.get_dict(section, "seen_lines");
        for (const Variant& ev : pool) {
            Dictionary event = ev.as_dict();
            Dictionary seen = lines.get_dict(event.get_string("id"));
            for (const auto& [node_id, node] : event.get_dict("nodes")) {
                Dictionary n = node.as_dict();
                // A node with its own text has one line to see. Otherwise the lines of both pools
                // count together, so three in text_pool and two in random_pool would give five.
                int64_t expected =
                    n.has("text") ? 1 : n.get_array("text_pool").size() + n.get_array("random_pool").size();
                EXPECT_EQ(seen.get_array(node_id).size(), expected)
                    << event.get_string("id") << "/" << node_id.to_string();
            }
        }
    }
    // What is stored are line indexes starting at 0, in order. The loop above checks only sizes,
    // so this one node is compared in full.
    EXPECT_EQ(cfg.get_dict("god_log_duidui", "seen_lines").get_dict("duidui_call_name").get_array("call_duidui"),
              (Array{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// Wins are raised to what the cap needs, which in these rows is ten for each soul past the first:
// level 25 has cap 9 and so 80 wins. A pet with 95 wins keeps them, as the code does not take wins
// away.
TEST_F(RedeemCodesTest, SoulsFillToTheCapOfTheImmortalPetsLevel) {
    struct Case {
        int64_t level, wins, wins_after, cap;
    } cases[] = {{25, 12, 80, 9},
                 {25, 95, 95, 9},
                 {1, 0, 60, 7},
                 {100, 0, 160, 17},
                 // A level past the cap counts as 100, one below 1 as 1.
                 {INT64_MAX, 0, 160, 17},
                 {INT64_MIN, INT64_MIN, 60, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        edit_save([&](ConfigFile& cfg) {
            cfg.set_value("pets", "pet_1_level", c.level);
            cfg.set_value("pets", "pet_1_wins", c.wins);
        });
        RedeemResult r = codes.redeem("魂灯长明");
        std::string cap = std::to_string(c.cap);
        EXPECT_EQ(r.message, "兑换成功！不朽魂魄已满（" + cap + "/" + cap + "）");
        EXPECT_EQ(saved().get_int("pets", "pet_1_wins"), c.wins_after);
        // Souls are set to the cap even when the file holds more: the third row starts with the 9
        // left by the second and must end at 7.
        EXPECT_EQ(saved().get_int("pets", "pet_1_souls"), c.cap);
    }
}

}  // namespace
}  // namespace cp
