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

#include "game/battle/BattleScreenFixture.h"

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

class SavedIntegerSweep : public BattleScreenFixture, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    const KeyGroup& group() const { return key_groups()[std::get<0>(GetParam())]; }
    const Variant& value() const { return value_at(std::get<1>(GetParam())); }

    // A returning player's save with a bit of everything, then the group's
    // keys set to the value.
    void write_save() {
        clock.set_local(2026, 3, 10, 9);
        write_fixed_save(1, 30);
        save_store().update([](ConfigFile& cfg) {
            cfg.set_value("player", "points", 5000);
            cfg.set_value("player", "shop_first_visit", true);
            cfg.set_value("shop", "tickets", 1);
            cfg.set_value("pets", "pet_1_exp", 20000);
            cfg.set_value("pets", "unlocked", Array{0, 1});
            cfg.set_value("pets", "collection_1", fixed_deck());
            for (const char* item : {"哎呀哎呀草", "白䓘", "逢留果", "不返之甜"}) cfg.set_value("bag", item, 3);
            cfg.set_value("achievements", "初拥", true);
            cfg.set_value("achievements", "完美主义者", true);
        });
        // The hand-off's keys are read by the tower duel it starts; the tower's
        // own keys by the challenge the tower screen starts.
        if (std::string_view(group().name) == "pending_battle") {
            save_store().update([](ConfigFile& cfg) {
                cfg.set_value("pending_battle", "mode", "star_tower");
                cfg.set_value("pending_battle", "layer", 1);
                cfg.set_value("pending_battle", "boss_id", 6);
            });
        }
        // Today's quests and yesterday's sign-in, so that the start keeps the
        // daily counts and the streak instead of starting a new day at 0.
        daily_store().update([&](ConfigFile& cfg) {
            cfg.set_value("activity", "last_date", clock.local_date());
            cfg.set_value("signin", "last_sign_date", Clock::format_date(2026, 3, 9));
        });
        SaveStore& store = group().daily_file ? daily_store() : save_store();
        store.update([&](ConfigFile& cfg) {
            for (const char* key : group().keys) cfg.set_value(group().section, key, value());
        });
    }

    // Presses the control when a player could (it may be hidden or disabled
    // by the save), then lets its bounce pass.
    void try_press(std::string_view name) {
        auto* control = find_optional<Control>(name);
        if (control && why_not_pressable(control).empty()) press(name);
        advance(0.4);
    }

    void visit_menu() {
        open("MainMenu");
        advance(0.5);
        try_press("DailyBtn");
        try_press("SignBtn");
    }
    void visit_player_home() {
        open("player_home");
        advance(0.2);
        try_press("AchBtn");
        try_press("TitleSubBtn2");
    }
    void visit_store() {
        open("game_store");
        advance(1.0);
        try_press("GachaNavButton");
        try_press("TenPullButton");
        advance(2.5);
        try_press("TicketPullButton");
        advance(2.5);
        try_press("ShopNavButton");
        advance(1.0);
        try_press("ShopPage/ShopGrid/Offer2/CardPadding/Content/BuyButton");
    }
    void visit_pet_training() {
        open("PetTraining");
        advance(0.3);
        try_press("BagItem_哎呀哎呀草");
        try_press("ItemUseAllBtn");
        try_press("BagItem_白䓘");
        try_press("ItemUseAllBtn");
        try_press("LevelUpBtn");
    }
    void visit_deck_builder() {
        open("DeckBuilder");
        advance(0.5);
        try_press("CraftBtn");
        try_press("CraftCloseBtn");
    }
    // The star tower group starts a challenge, which opens its duel.
    void visit_star_tower() {
        open("StarTower");
        advance(0.3);
        try_press("LayerCard1");
        if (std::string_view(group().name) != "star_tower") return try_press("CancelButton");
        try_press("StartButton");
        wait_for_scene("Battle");
    }
    // The duel the tower started, or the tower's hand-off the save holds, or
    // an arena duel: the first turn by presses, then the enemy falls and the
    // result is written.
    void visit_battle() {
        Battle* battle = dynamic_cast<Battle*>(scene());
        if (!battle) battle = open_battle();
        for (int i = 0; i < 1200 && battle && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->core(), nullptr);
        BattleCore& core = *battle->core();
        wait_for_player(battle, 30.0);
        if (!core.battle_over) play_turn_by_presses(battle);
        wait_for_player(battle, 30.0);
        if (!core.battle_over) {
            core.enemy.hp = 0;
            core.check_game_over();
        }
        advance(1.0);
    }
};

TEST_P(SavedIntegerSweep, EveryScreenOpensAndActsWithoutOverflow) {
    ASSERT_EQ(key_groups().size(), GROUP_COUNT);
    write_save();
    visit_menu();
    visit_player_home();
    visit_store();
    visit_pet_training();
    visit_deck_builder();
    visit_star_tower();
    visit_battle();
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
