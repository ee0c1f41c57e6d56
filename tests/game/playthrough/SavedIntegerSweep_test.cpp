// Saved integers at the edges of their type: every integer key a screen or
// rule reads from the two save files, in groups of a section's keys, set to
// the int64 limits, -1 or a real far past the limit. Each of the seven
// screens is opened over that save and its main buttons are pressed: the
// sign-in, the batch claim, pulls and a purchase, a level-up and an item, a
// tower challenge, a duel's first turn and its end. The test build aborts on
// any overflow; each case runs in bounded virtual time, and both files
// still read back afterwards.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/playthrough/SaveSweepFixture.h"

namespace cp {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

struct KeyGroup {
    const char* name;
    bool daily_file;  // daily_quests.cfg rather than save_data.cfg
    const char* section;
    std::vector<const char*> keys;
};

// The integer keys the game reads, by section (the current pet is pet 1); a
// key that would keep another from being used (the sign-in's time refuses
// the sign-in that adds to the streak) is in a group of its own.
const std::vector<KeyGroup>& key_groups() {
    static const std::vector<KeyGroup> groups = {
        {"player", false, "player", {"points", "pet_id", "last_selected_pet", "last_main_menu_pet_id", "avatar_id"}},
        {"pets",
         false,
         "pets",
         {"pet_1_level", "pet_1_exp", "pet_1_affection", "pet_1_skin", "pet_1_souls", "pet_1_wins", "pet_1_battles",
          "pet_1_kills", "pet_1_endless"}},
        {"bag", false, "bag", {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜", "乌迦尔之泉"}},
        {"stats_battles",
         false,
         "stats",
         {"total_battles", "wins", "current_win_streak", "current_lose_streak", "max_win_streak", "total_damage",
          "total_heal", "max_single_damage", "most_used_pet", "most_used_pet_count", "total_kills"}},
        {"stats_totals",
         false,
         "stats",
         {"most_defeated_enemy", "most_defeated_enemy_count", "enemy_defeats_2", "total_points_earned",
          "total_signin_days", "total_shop_spend", "total_gacha_spend", "bargain_fail_count", "max_affection_pets",
          "max_level_pets", "bought_infos", "max_endless"}},
        {"shop",
         false,
         "shop",
         {"points", "tickets", "char_pity", "last_refresh_battles", "last_refresh_timestamp", "opening_progress"}},
        {"gacha",
         false,
         "gacha",
         {"total_pulls", "char_pulls", "weapon_pulls", "equip_pulls", "purple_pulls", "pink_pulls", "blue_pulls",
          "green_pulls", "white_pulls"}},
        {"star_tower",
         false,
         "star_tower",
         {"max_n_unlocked", "current_n", "current_progress", "failed_layer", "layer_1_max_cleared_n"}},
        {"pending_battle", false, "pending_battle", {"layer", "boss_id", "difficulty", "atk_bonus"}},
        {"decks", false, "decks", {"current_index_1"}},
        {"activity", true, "activity", {"points"}},
        {"signin_streak", true, "signin", {"consecutive_days"}},
        {"signin_time", true, "signin", {"last_sign_timestamp"}},
        {"daily",
         true,
         "daily",
         {"target_pet_win", "target_pet_use", "target_card_count", "online_seconds_today", "today_win_streak"}},
    };
    return groups;
}
constexpr size_t GROUP_COUNT = 14;

const Variant& value_at(size_t i) {
    static const Variant values[] = {Variant(MIN), Variant(MAX), Variant(-1), Variant(1e300)};
    return values[i];
}
constexpr size_t VALUE_COUNT = 4;

class SavedIntegerSweep : public SaveSweepFixture, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    const KeyGroup& group() const { return key_groups()[std::get<0>(GetParam())]; }
    const Variant& value() const { return value_at(std::get<1>(GetParam())); }
    bool is_group(std::string_view name) const { return group().name == name; }

    // A returning player's save, then the group's keys set to the value. The
    // hand-off's keys are read by the tower duel it starts; the tower's own
    // keys by the challenge the tower screen starts.
    void write_save() {
        write_returning_save(is_group("pending_battle"));
        SaveStore& store = group().daily_file ? daily_store() : save_store();
        store.update([&](ConfigFile& cfg) {
            for (const char* key : group().keys) cfg.set_value(group().section, key, value());
        });
    }
};

TEST_P(SavedIntegerSweep, EveryScreenOpensAndActsWithoutOverflow) {
    ASSERT_EQ(key_groups().size(), GROUP_COUNT);
    write_save();
    ASSERT_TRUE(visit_every_screen(is_group("star_tower")));
    // The main actions reached the file: the claim, a pull and the duel's end.
    ConfigFile saved = read_save();
    EXPECT_TRUE(saved.get_bool("achievements_claimed", "初拥", false));
    EXPECT_FALSE(saved.get_array("shop", "gacha_records").empty());
    EXPECT_FALSE(saved.get_array("stats", "recent_results").empty());
    EXPECT_FALSE(read_daily().get_sections().empty());
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
    static const char* const VALUE_NAMES[VALUE_COUNT] = {"Min", "Max", "MinusOne", "Real1e300"};
    return std::string(key_groups()[std::get<0>(info.param)].name) + "_" + VALUE_NAMES[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(SavedIntegers, SavedIntegerSweep,
                         ::testing::Combine(::testing::Range<size_t>(0, GROUP_COUNT),
                                            ::testing::Range<size_t>(0, VALUE_COUNT)),
                         case_name);

}  // namespace
}  // namespace cp
