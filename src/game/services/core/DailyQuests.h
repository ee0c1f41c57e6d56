// DailyQuests: the game's daily loop and its shared reward rules. It owns the
// twelve daily tasks, the day's activity and its three chests, the day's
// targets, online time and win streak, the daily sign-in, and the one shared
// way to unlock achievements and titles, grant small rewards and count
// spending toward VIP. Its own state lives in daily_quests.cfg; rewards and
// achievements go into save_data.cfg. Every change that touches a file loads
// it afresh through its SaveStore and writes it before returning.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp {

struct DailyTask {
    std::string_view id;
    std::string_view name;
    int points;
};

inline constexpr std::array<DailyTask, 12> TASK_LIST = {{
    {"login", "登录", 10},
    {"win_battle", "打赢一把", 20},
    {"feed_pet", "投喂卡宠", 10},
    {"win_target", "对战指定卡宠胜利", 20},
    {"win_with_pet", "使用指定卡宠胜利", 20},
    {"pull_gacha", "抽卡一次", 10},
    {"craft_card", "合成一次卡牌", 20},
    {"use_card", "使用指定卡牌", 15},
    {"online_30min", "在线半小时", 15},
    {"sell_card", "出售一张卡", 10},
    {"spend_200", "累积消耗200点数", 20},
    {"win_streak_3", "连续胜利3场", 25},
}};

class DailyQuests {
public:
    static constexpr int64_t ACTIVITY_CAP = 150;
    static constexpr int64_t ONLINE_TASK_SECONDS = 1800;
    static constexpr double ONLINE_FLUSH_SECONDS = 15.0;

    // save: save_data.cfg; daily: daily_quests.cfg.
    DailyQuests(SaveStore& save, SaveStore& daily, Clock& clock, Rng& rng);

    // Once per run when the service is created: load, roll the day over,
    // re-check the target card, complete the login task, start counting time.
    void start();
    // Per frame with the scaled frame time; counts online time once started.
    void process(double delta);

    // --- The daily state (public: the daily panel reads it and may replace
    // the two pet targets, then calls save_state).
    int64_t activity_points = 0;
    bool claimed_20 = false;   // chest at 50 points
    bool claimed_50 = false;   // chest at 100 points
    bool claimed_100 = false;  // chest at 150 points
    std::string last_date;
    int64_t consecutive_days = 0;
    std::string last_sign_date;
    bool skin_claimed = false;
    int64_t last_sign_timestamp = 0;
    Dictionary task_done;  // task id -> bool
    int target_pet_win = 0;
    int target_pet_use = 0;
    Dictionary task_progress;  // "use_card", "spend_200" -> int
    std::string target_card_name;
    std::string target_card_display;
    int64_t target_card_count = 3;
    int64_t online_seconds_today = 0;
    int64_t today_win_streak = 0;
    double _online_accumulator = 0.0;
    double _online_flush_timer = 0.0;

    // --- Daily tasks, activity and chests.
    void load_state();
    void save_state();
    // Writes online time counted since the last 15-second save (at quit).
    void flush_online();
    void check_date_reset();
    void add_activity(int64_t amount);
    void complete_task(std::string_view task_id);
    bool is_task_done(std::string_view task_id) const;
    bool can_claim(int threshold);
    // {success: bool, rewards: Array of reward lines}
    Dictionary claim_reward(int threshold);
    void report_use_card(const Dictionary& card);
    void report_sell_card();
    void report_spend_points(int64_t amount);
    void report_win_streak(bool is_win, bool is_draw = false);
    bool check_win_target(int enemy_pet_id);
    bool check_win_with_pet(int player_pet_id);
    std::string get_target_pet_name(std::string_view task_id) const;
    // Keeps the two pet targets valid for the save as it is now (the daily
    // panel's refresh): a pet to win with that is not unlocked, or a pet to
    // beat that is the current pet or the pet to win with, is drawn again
    // from the same pets the day's targets come from. Saves the state.
    void revalidate_pet_targets();
    void tick_online(double delta);
    void reset_all();

    // --- Daily sign-in.
    // {points: 50, rewards: Array of lines}; an empty dictionary when refused.
    Dictionary sign_in();
    bool has_signed_today() const;
    bool can_claim_skin() const;
    bool claim_skin();
    std::string _get_yesterday_string() const;
    static int _days_in_month(int month, int year);
    // The gift of a sign-in roll in [0, 100): a bag item's name, or empty
    // when the roll gives a card.
    static std::string_view signin_item_for_roll(double roll);
    // Cards a sign-in card gift is drawn from at a streak (purple aside).
    static Array signin_card_pool(int64_t streak);
    static Array signin_purple_cards();

    // --- Achievements, titles, grants, spending and VIP.
    void unlock_achievement(const std::string& name, int player_pet_id = -1, int enemy_pet_id = -1);
    void unlock_title(const std::string& name);
    void _give_points(int64_t amount);
    void _give_item(const std::string& item_name);
    std::string _give_random_card();
    void add_shop_spend(int64_t amount);
    void add_gacha_spend(int64_t amount);
    // The same totals counted inside the caller's own update, the one that
    // takes the payment, so that no kill can leave a paid amount uncounted;
    // the caller then runs the VIP check. Nothing for 0 or less.
    static void count_shop_spend(ConfigFile& cfg, int64_t amount);
    static void count_gacha_spend(ConfigFile& cfg, int64_t amount);
    void _check_vip_achievements();
    void add_bargain_fail();
    bool is_vip_unlocked() const;
    bool is_svip_unlocked() const;
    double roll_vip_discount(bool include_gacha = false) const;

private:
    struct Chest;
    static const Chest* _find_chest(int threshold);
    Array _grant_chest_50();
    Array _grant_chest_100();
    Array _grant_chest_150();

    void _roll_over(const std::string& today);
    void _check_diligent();
    bool _has_target_card() const;
    void _randomize_daily_card();
    void _randomize_daily_targets();
    void _mark_all_tasks(bool done);
    void _grant_sign_in(ConfigFile& cfg, Array& rewards);
    Dictionary _paid_sign_in_record() const;
    void _take_paid_sign_in(const ConfigFile& save);
    Dictionary _draw_signin_card(int64_t streak);
    static void _count_spend(ConfigFile& cfg, std::string_view key, int64_t amount);
    void _add_spend(std::string_view key, int64_t amount);
    void _load_state_from(const ConfigFile& cfg);
    const ConfigFile& _read_save(ConfigFile& fresh) const;
    ConfigFile _state_file() const;

    SaveStore& _save;
    SaveStore& _daily;
    Clock& _clock;
    Rng& _rng;
    bool _running = false;
    // While the service starts, its steps only mark the state as changed;
    // the start then writes the file once, if it differs from what was read.
    bool _starting = false;
    bool _changed_while_starting = false;
    // The save file as the start's steps read it: loaded once for all of
    // them (none of them writes it), so a big save is copied once, not four times.
    std::optional<ConfigFile> _start_save;
};

}  // namespace cp
