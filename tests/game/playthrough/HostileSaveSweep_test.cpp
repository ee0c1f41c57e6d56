// Hostile saves: every key a screen or rule reads from the two save files,
// set to values a hand-edited or damaged file can hold there: a text, a
// list, a record, -1, 0, the int64 limits, a real far past them and a list
// of 10,000 entries. Each of the seven screens is opened over that save and
// its main buttons are pressed (SaveSweepFixture). Nothing may crash, no
// sanitizer may report, every wait is bounded, and afterwards both files
// still parse and nothing was set aside as damaged: a value of the wrong
// kind is read as absent or in range, never as a broken file.
//
// The keys come in groups (those of one screen or service, so that a bad
// key of one group does not keep the next group's screen from reading its
// own). A group's case number r gives its key number j the value
// (j + r) mod 9, so the nine cases of a group give each of its keys each
// of the nine values once, every time beside other keys' bad values.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/menu/core/RedeemCodes.h"
#include "game/playthrough/SaveSweepFixture.h"

namespace cp {
namespace {

// Order matters in both lists: a group's place is its test parameter, and a key's place decides
// which bad value it gets in which case. Adding a key at the end leaves the others' values as they
// were; adding one in the middle shifts those after it. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct KeyGroup {
    const char* name;
    std::vector<std::string> keys;  // "save:section/key" or "daily:section/key"
};

// The list is built on the first call and then kept, so it is ready whenever the case names or the
// tests ask for it, whatever the order in which globals are initialised.
const std::vector<KeyGroup>& key_groups() {
    static const std::vector<KeyGroup> groups = [] {
        std::vector<KeyGroup> g = {
            {"daily",
             {"daily:activity/points",
              "daily:activity/claimed_20",
              "daily:activity/claimed_50",
              "daily:activity/claimed_100",
              "daily:activity/last_date",
              "daily:signin/consecutive_days",
              "daily:signin/last_sign_date",
              "daily:signin/last_sign_timestamp",
              "daily:signin/skin_claimed",
              "daily:task_done/login",
              "daily:task_done/win_battle",
              "daily:task_done/pull_gacha",
              "daily:task_done/spend_200",
              "daily:daily/target_pet_win",
              "daily:daily/target_pet_use",
              "daily:daily/target_card_name",
              "daily:daily/target_card_display",
              "daily:daily/target_card_count",
              "daily:daily/online_seconds_today",
              "daily:daily/today_win_streak",
              "daily:daily_progress/progress",
              "save:stats/last_signin"}},
            {"player",
             {"save:player/pet_id",
              "save:player/points",
              "save:player/last_main_menu_pet_id",
              "save:player/last_selected_pet",
              "save:player/shop_first_visit",
              "save:player/avatar_id",
              "save:player/avatar_frame",
              "save:player/equipped_title",
              "save:player/name",
              "save:player/dex_unlocked_cards",
              "save:player/owned_cards_list",
              "save:player/grant_all_cards_pending",
              "save:player/exp_boost",
              "save:player/first_deck",
              "save:player/collection",
              "save:player/update_v1_0_shown",
              "save:settings/battle_speed",
              "save:settings/drag_to_play",
              "save:music/muted",
              "save:music/selected_generic",
              "save:god_affection/qiandai",
              "save:god_log_qiandai/seen_events",
              "save:god_log_qiandai/event_counts"}},
            {"pets",
             {"save:pets/unlocked",
              "save:pets/pet_1_level",
              "save:pets/pet_1_exp",
              "save:pets/pet_1_affection",
              "save:pets/pet_1_skin",
              "save:pets/pet_1_souls",
              "save:pets/pet_1_wins",
              "save:pets/pet_1_battles",
              "save:pets/pet_1_kills",
              "save:pets/pet_1_endless",
              "save:pets/deck_1",
              "save:pets/collection_1",
              "save:pets/collection_0",
              "save:pets/pet_0_level",
              "save:pets/pet_0_skin",
              "save:pets/skins_unlocked",
              "save:pets/initial_cards_granted_1",
              "save:bag/哎呀哎呀草",
              "save:bag/白䓘",
              "save:bag/逢留果",
              "save:bag/不返之甜",
              "save:bag/乌迦尔之泉",
              "save:decks/saved_decks_1",
              "save:decks/current_index_1",
              "save:stories/pet_1_read"}},
            {"shop",
             {"save:shop/points",
              "save:shop/tickets",
              "save:shop/char_pity",
              "save:shop/is_guaranteed",
              "save:shop/last_refresh_battles",
              "save:shop/last_refresh_timestamp",
              "save:shop/opening_progress",
              "save:shop/selected_up",
              "save:shop/skip_gacha_anim",
              "save:shop/gacha_records",
              "save:shop/shop_items",
              "save:gacha/total_pulls",
              "save:gacha/char_pulls",
              "save:gacha/weapon_pulls",
              "save:gacha/equip_pulls",
              "save:gacha/purple_pulls",
              "save:gacha/pink_pulls",
              "save:gacha/blue_pulls",
              "save:gacha/green_pulls",
              "save:gacha/white_pulls",
              "save:stats/total_gacha_spend",
              "save:stats/total_shop_spend",
              "save:stats/bargain_fail_count"}},
            {"stats",
             {"save:stats/total_points_earned",
              "save:stats/total_signin_days",
              "save:stats/owned_card_types",
              "save:stats/owned_cards",
              "save:stats/total_battles",
              "save:stats/wins",
              "save:stats/recent_results",
              "save:stats/current_win_streak",
              "save:stats/current_lose_streak",
              "save:stats/max_win_streak",
              "save:stats/total_damage",
              "save:stats/total_heal",
              "save:stats/max_single_damage",
              "save:stats/max_single_damage_pet",
              "save:stats/most_used_pet",
              "save:stats/most_used_pet_count",
              "save:stats/total_kills",
              "save:stats/enemy_defeats_6",
              "save:stats/most_defeated_enemy",
              "save:stats/most_defeated_enemy_count",
              "save:stats/max_affection_pets",
              "save:stats/max_level_pets",
              "save:stats/bought_infos",
              "save:stats/max_endless",
              "save:achievements/初拥",
              "save:achievements/完美主义者",
              "save:achievements/万象流转",
              "save:achievements/是你呀",
              "save:achievements_claimed/初拥",
              "save:achievement_new/完美主义者"}},
            {"star_tower",
             {"save:star_tower/max_n_unlocked",
              "save:star_tower/current_n",
              "save:star_tower/current_progress",
              "save:star_tower/failed_layer",
              "save:star_tower/layer_1_max_cleared_n",
              "save:star_tower/layer_1_cleared",
              "save:star_tower/layer_1_first_clear_claimed",
              "save:star_tower/layer_2_max_cleared_n",
              "save:star_tower/layer_2_cleared",
              "save:star_tower/layer_9_max_cleared_n",
              "save:star_tower/layer_9_cleared"}},
            {"pending_battle",
             {"save:pending_battle/mode",
              "save:pending_battle/layer",
              "save:pending_battle/boss_id",
              "save:pending_battle/difficulty",
              "save:pending_battle/hp_bonus",
              "save:pending_battle/atk_bonus",
              "save:pending_battle/multiplier",
              "save:pending_battle/field_rule"}},
        };
        // The titles and lore entries a code or a purchase unlocks.
        for (const std::string& title : RedeemCodes::ALL_TITLE_NAMES()) {
            // Index 1 is the player group, so a group put in front of it would receive these keys
            // instead. The group has 23 fixed keys, so the first title is key 23 and in case 0
            // gets value 23 mod 9 = 5, the largest int64. Its title_new partner is key 24 and gets
            // the smallest.
            g[1].keys.push_back("save:titles/" + title);
            g[1].keys.push_back("save:title_new/" + title);
        }
        // One lore entry stands for the rest. The list must not be empty, since front() needs an
        // element.
        g[1].keys.push_back("save:infos/" + RedeemCodes::ALL_INFO_NAMES().front());
        return g;
    }();
    return groups;
}
// The suite's parameter range needs this number on its own, so it has to change together with the
// list above. The test asserts that they agree; otherwise an added group would go untested without
// a word.
constexpr size_t GROUP_COUNT = 7;

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
// This is both the divisor that picks a value and the number of cases per group, so it must equal
// the length of the list in value_at. A smaller number would never reach the last values, a larger
// one would index past the end.
constexpr size_t VALUE_COUNT = 9;

// The index must be below VALUE_COUNT; write_save sees to that with its modulo. The values are
// built once and handed out by reference, so the long list is not made again for each key.
const Variant& value_at(size_t i) {
    static const std::vector<Variant> values = [] {
        Array long_list;
        // Texts and numbers alternate, 7 at even places and a card's name at odd ones, so a reader
        // expecting either kind meets the wrong one at every second entry.
        for (int i = 0; i < 10000; ++i) long_list.push_back(i % 2 ? Variant("爪击") : Variant(int64_t(7)));
        // The place in this list is the value's number in a case. The int64 limits overflow on a
        // careless plus one, minus one or change of sign. 1e300 lies far beyond the int64 range of
        // about 9.2e18, and C++ leaves such a cast undefined, so a reader has to check the range
        // before converting.
        return std::vector<Variant>{
            Variant("坏\u202e值"),
            Variant(Array{int64_t(1), "a", Dictionary{{"name", "爪击"}, {"level", int64_t(1)}}, Array{}}),
            Variant(Dictionary{{"a", int64_t(1)}, {"name", Array{}}}),
            Variant(int64_t(-1)),
            Variant(int64_t(0)),
            Variant(MAX),
            Variant(MIN),
            Variant(1e300),
            Variant(long_list),
        };
    }();
    return values[i];
}

// The parameter pair is the group's index and the case number within it. Each pair is a test of
// its own, so a failure names the group and the number needed to run it again.
class HostileSaveSweep : public SaveSweepFixture,
                         public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    const KeyGroup& group() const { return key_groups()[std::get<0>(GetParam())]; }
    size_t round() const { return std::get<1>(GetParam()); }
    bool is_group(std::string_view name) const { return group().name == name; }

    void write_save() {
        // The ordinary save comes first and the bad values go over it. In the other order it could
        // replace them, and the keys outside this group would not hold their usual values.
        write_returning_save(is_group("pending_battle"));
        for (const char* file : {"save:", "daily:"}) {
            // A group may have keys in both files, as the daily one does, so the loop runs once
            // per file and puts all of that file's bad values in with a single update.
            SaveStore& store = std::string_view(file) == "daily:" ? daily_store() : save_store();
            store.update([&](ConfigFile& cfg) {
                // The count runs over the whole group, including keys of the other file that are
                // skipped, so a key's value does not depend on its file. In the daily group
                // save:stats/last_signin is key 21: case 0 gives it value 3, which is -1, and case
                // 5 gives it value 8, the long list.
                for (size_t j = 0; j < group().keys.size(); ++j) {
                    const std::string& entry = group().keys[j];
                    if (!entry.starts_with(file)) continue;
                    // The entry is cut at its first colon and first slash. In
                    // "daily:activity/points" these are at 5 and 14, which leaves the section
                    // "activity" and the key "points".
                    size_t colon = entry.find(':'), slash = entry.find('/');
                    cfg.set_value(entry.substr(colon + 1, slash - colon - 1), entry.substr(slash + 1),
                                  value_at((j + round()) % VALUE_COUNT));
                }
            });
        }
    }
};

TEST_P(HostileSaveSweep, EveryScreenOpensAndActsOverBadValues) {
    // This comes before anything is written or opened, so a wrong group count stops the case with
    // a clear message.
    ASSERT_EQ(key_groups().size(), GROUP_COUNT);
    write_save();
    visit_every_screen(is_group("star_tower"));
    for (const char* file : {"save_data.cfg", "daily_quests.cfg"}) {
        ConfigFile cfg;
        // The files are loaded from disk with a plain ConfigFile and not through the stores, so
        // the check sees what the screens left there.
        EXPECT_EQ(cfg.load((data_dir() / file).string()), OK) << file;
    }
    // Parsing alone does not settle it: a file set aside as damaged may have been replaced by a
    // fresh one that loads well. The set-aside copy would still lie in the folder, so its name is
    // looked for.
    for (const auto& entry : std::filesystem::directory_iterator(data_dir()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

// Joins the group's name and the case number, as in star_tower_3. GoogleTest wants the names
// within a suite to be unique, which holds as long as no two groups share a name.
std::string case_name(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
    return std::string(key_groups()[std::get<0>(info.param)].name) + "_" + std::to_string(std::get<1>(info.param));
}

// Every group is paired with every case number, 7 times 9, which makes 63 tests.
INSTANTIATE_TEST_SUITE_P(HostileSaves, HostileSaveSweep,
                         ::testing::Combine(::testing::Range<size_t>(0, GROUP_COUNT),
                                            ::testing::Range<size_t>(0, VALUE_COUNT)),
                         case_name);

}  // namespace
}  // namespace cp
