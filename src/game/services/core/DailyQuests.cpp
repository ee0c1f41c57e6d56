/*
 * Keeps the state of the day and turns game events into finished tasks. start() loads the stored
 * state, rolls it over if the date differs and opens the gate for process(), which counts online
 * time. The report and check methods decide when a task's condition is met and pass it to
 * complete_task, which marks it, adds its points through add_activity and looks whether the whole
 * list is done. Progress is counted after check_date_reset, so an event past midnight belongs to
 * the new day. The public fields are the working copy, and save_state writes them out whole.
 */
#include "game/services/core/DailyQuests.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Saturating.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// Null for an id outside TASK_LIST; complete_task then marks the id as done but adds no points.
const DailyTask* find_task(std::string_view id) {
    for (const DailyTask& t : TASK_LIST)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

DailyQuests::DailyQuests(SaveStore& save, SaveStore& daily, Clock& clock, Rng& rng)
    : _save(save), _daily(daily), _clock(clock), _rng(rng) {}

// The steps each save as they go; during the start they are gathered into
// one write at the end, so a first start writes the file once (not five
// times) and a start that changes nothing writes nothing.
void DailyQuests::start() {
    _starting = true;
    _changed_while_starting = false;
    // Has to be filled before _load_state_from, which looks for a paid sign-in in this copy when
    // there is one.
    _start_save = _save.load();
    ConfigFile stored = _daily.load();
    // Taken as text before any step changes the state, so the end of the start can tell a real
    // difference from changes that cancelled out.
    const std::string read_back = stored.encode_to_text();
    _load_state_from(stored);
    check_date_reset();
    // The current pet may have lost the day's card since the last run; plays
    // already counted toward use_card carry over to the new card.
    if (target_card_name.empty() || target_card_display.empty() || !_has_target_card()) {
        _randomize_daily_card();
        save_state();
    }
    _start_save.reset();  // the log-in task may write the save (an achievement)
    // Does nothing on a second start the same day, since the flag was loaded with the state.
    complete_task("login");
    _starting = false;
    if (_changed_while_starting) {
        ConfigFile state = _state_file();
        if (state.encode_to_text() != read_back) _daily.save(state);
    }
    // Set last: until then process() counts no time and flush_online() writes nothing.
    _running = true;
}

void DailyQuests::process(double delta) {
    if (_running) tick_online(delta);
}

void DailyQuests::load_state() { _load_state_from(_daily.load()); }

// For a rule that only reads the save file: the start's copy while it runs,
// else a fresh load into `fresh`.
const ConfigFile& DailyQuests::_read_save(ConfigFile& fresh) const {
    // The result refers either to the member or to the caller's `fresh`, so `fresh` must live as
    // long as the result is used.
    if (_start_save) return *_start_save;
    fresh = _save.load();
    return fresh;
}

void DailyQuests::_load_state_from(const ConfigFile& cfg) {
    // A missing or damaged file comes back from the store as an empty one.
    if (cfg.get_sections().empty()) {
        // Leaves last_date empty, so the date check that follows in start() sees a new day and
        // draws the card as well.
        reset_all();
        return;
    }
    // Counts and streaks are read in their range, so that adding to them
    // cannot overflow whatever the file holds.
    activity_points = std::clamp<int64_t>(cfg.get_int("activity", "points", 0), 0, ACTIVITY_CAP);
    claimed_20 = cfg.get_bool("activity", "claimed_20", false);
    claimed_50 = cfg.get_bool("activity", "claimed_50", false);
    claimed_100 = cfg.get_bool("activity", "claimed_100", false);
    last_date = cfg.get_string("activity", "last_date", "");
    consecutive_days = std::max<int64_t>(cfg.get_int("signin", "consecutive_days", 0), 0);
    last_sign_date = cfg.get_string("signin", "last_sign_date", "");
    last_sign_timestamp = cfg.get_int("signin", "last_sign_timestamp", 0);
    skin_claimed = cfg.get_bool("signin", "skin_claimed", false);
    task_done = Dictionary();
    // Built from TASK_LIST, not from the file: an id the list no longer has is dropped, and one
    // the file lacks starts as not done.
    for (const DailyTask& t : TASK_LIST) task_done[t.id] = cfg.get_bool("task_done", t.id, false);
    target_pet_win = static_cast<int>(cfg.get_int("daily", "target_pet_win", 0));
    target_pet_use = static_cast<int>(cfg.get_int("daily", "target_pet_use", 0));
    target_card_name = cfg.get_string("daily", "target_card_name", "");
    target_card_display = cfg.get_string("daily", "target_card_display", "");
    target_card_count = cfg.get_int("daily", "target_card_count", 3);
    online_seconds_today = std::max<int64_t>(cfg.get_int("daily", "online_seconds_today", 0), 0);
    today_win_streak = std::max<int64_t>(cfg.get_int("daily", "today_win_streak", 0), 0);
    task_progress = cfg.get_dict("daily_progress", "progress");
    // A sign-in the save paid for and this file missed, if the game died in between.
    if (_start_save)
        _take_paid_sign_in(*_start_save);
    else
        _take_paid_sign_in(_save.load_section("stats"));
}

// The counterpart of _load_state_from: sections and keys must match in both, or a field is lost at
// the next start. The two online timers are left out, so a restart forgets the part of a second
// not yet counted.
ConfigFile DailyQuests::_state_file() const {
    ConfigFile cfg;
    cfg.set_value("activity", "points", activity_points);
    cfg.set_value("activity", "claimed_20", claimed_20);
    cfg.set_value("activity", "claimed_50", claimed_50);
    cfg.set_value("activity", "claimed_100", claimed_100);
    cfg.set_value("activity", "last_date", last_date);
    cfg.set_value("signin", "consecutive_days", consecutive_days);
    cfg.set_value("signin", "last_sign_date", last_sign_date);
    cfg.set_value("signin", "last_sign_timestamp", last_sign_timestamp);
    cfg.set_value("signin", "skin_claimed", skin_claimed);
    for (const DailyTask& t : TASK_LIST) cfg.set_value("task_done", t.id, is_task_done(t.id));
    cfg.set_value("daily", "target_pet_win", target_pet_win);
    cfg.set_value("daily", "target_pet_use", target_pet_use);
    cfg.set_value("daily", "target_card_name", target_card_name);
    cfg.set_value("daily", "target_card_display", target_card_display);
    cfg.set_value("daily", "target_card_count", target_card_count);
    cfg.set_value("daily", "online_seconds_today", online_seconds_today);
    cfg.set_value("daily", "today_win_streak", today_win_streak);
    cfg.set_value("daily_progress", "progress", task_progress);
    return cfg;
}

void DailyQuests::save_state() {
    if (_starting) {
        _changed_while_starting = true;
        return;
    }
    _daily.save(_state_file());
}

void DailyQuests::check_date_reset() {
    std::string today = _clock.local_date();
    // Any difference counts, a clock set back included.
    if (today != last_date) _roll_over(today);
}

// Clears only what belongs to one day. The sign-in streak, its dates and the skin claim run across
// days and stay as they are.
void DailyQuests::_roll_over(const std::string& today) {
    activity_points = 0;
    claimed_20 = claimed_50 = claimed_100 = false;
    last_date = today;
    _mark_all_tasks(false);
    task_progress = Dictionary();
    online_seconds_today = 0;
    today_win_streak = 0;
    _randomize_daily_card();
    _randomize_daily_targets();
    save_state();
}

void DailyQuests::_mark_all_tasks(bool done) {
    task_done = Dictionary();
    for (const DailyTask& t : TASK_LIST) task_done[t.id] = done;
}

// The tasks add up to 195 points, more than the cap, so the cut is reached in normal play: at 140
// points, a task worth 25 gives 150, not 165.
void DailyQuests::add_activity(int64_t amount) {
    check_date_reset();
    activity_points += amount;
    if (activity_points > ACTIVITY_CAP) activity_points = ACTIVITY_CAP;
    save_state();
}

void DailyQuests::complete_task(std::string_view task_id) {
    check_date_reset();
    if (is_task_done(task_id)) return;
    // Marked before the points are added, because add_activity saves: that write then holds the
    // flag and the points together, and a repeated call stops at the check above.
    task_done[task_id] = true;
    if (const DailyTask* task = find_task(task_id)) add_activity(task->points);
    save_state();
    _check_diligent();
}

bool DailyQuests::is_task_done(std::string_view task_id) const { return task_done.get_bool(task_id, false); }

// Returns at the first unfinished task, so the save file is loaded only once the whole list is
// done. The flag check after that avoids writing the file again.
void DailyQuests::_check_diligent() {
    for (const DailyTask& t : TASK_LIST)
        if (!is_task_done(t.id)) return;
    ConfigFile cfg = _save.load();
    if (daily::has_achievement(cfg, "勤勉")) return;
    daily::set_achievement_flags(cfg, "勤勉");
    _save.save(cfg);
}

void DailyQuests::report_use_card(const Dictionary& card) {
    check_date_reset();
    if (target_card_name.empty()) return;
    // Every level of the target card counts: they share the kind.
    if (daily::card_key(card) != target_card_name || is_task_done("use_card")) return;
    // Progress is taken from the file without a range check, so the sum saturates instead of
    // overflowing. With a target count of 3, the third play finishes the task.
    int64_t plays = sat_add(task_progress.get_int("use_card", 0), 1);
    task_progress["use_card"] = plays;
    if (plays >= target_card_count) complete_task("use_card");
    save_state();
}

void DailyQuests::report_sell_card() {
    check_date_reset();
    if (!is_task_done("sell_card")) complete_task("sell_card");
}

void DailyQuests::report_spend_points(int64_t amount) {
    // A negative amount would lower the running total, so it is dropped before anything is
    // touched.
    if (amount <= 0) return;
    check_date_reset();
    if (is_task_done("spend_200")) return;
    int64_t spent = sat_add(task_progress.get_int("spend_200", 0), amount);
    task_progress["spend_200"] = spent;
    // The total may pass the mark in one step: 150 spent before and 60 now make 210, which
    // finishes the task.
    if (spent >= 200) complete_task("spend_200");
    save_state();
}

void DailyQuests::report_win_streak(bool is_win, bool is_draw) {
    check_date_reset();
    // A draw neither adds to the streak nor breaks it: win, win, draw, win still finishes the
    // task. Once it is done, the streak is no longer tracked that day.
    if (is_task_done("win_streak_3") || is_draw) return;
    if (is_win) {
        today_win_streak = sat_add(today_win_streak, 1);
        if (today_win_streak >= 3) complete_task("win_streak_3");
    } else {
        today_win_streak = 0;
    }
    save_state();
}

// True means that the pet matched, also when the task was already done today; complete_task
// ignores the repeat.
bool DailyQuests::check_win_target(int enemy_pet_id) {
    if (enemy_pet_id != target_pet_win) return false;
    complete_task("win_target");
    return true;
}

bool DailyQuests::check_win_with_pet(int player_pet_id) {
    if (player_pet_id != target_pet_use) return false;
    complete_task("win_with_pet");
    return true;
}

void DailyQuests::tick_online(double delta) {
    check_date_reset();
    if (is_task_done("online_30min")) return;
    _online_accumulator += delta;
    if (_online_accumulator >= 1.0) {
        // Only whole seconds move to the day's count and the rest waits for later frames: 0.7 held
        // plus a delta of 0.6 counts 1 second and keeps 0.3.
        double whole = std::floor(_online_accumulator);
        online_seconds_today = sat_add(online_seconds_today, static_cast<int64_t>(whole));
        _online_accumulator -= whole;
    }
    // A separate timer spaces out the writes, so the file is not written every frame; a killed
    // game loses about 15 seconds of online time at most.
    _online_flush_timer += delta;
    if (_online_flush_timer >= ONLINE_FLUSH_SECONDS) {
        _online_flush_timer = 0.0;
        save_state();
    }
    if (online_seconds_today >= ONLINE_TASK_SECONDS) {
        complete_task("online_30min");
        save_state();
    }
}

void DailyQuests::flush_online() {
    // A timer at zero means that no time has been added since the last timed write, so there is
    // nothing to store.
    if (!_running || _online_flush_timer <= 0.0) return;
    _online_flush_timer = 0.0;
    save_state();
}

void DailyQuests::reset_all() {
    activity_points = 0;
    claimed_20 = claimed_50 = claimed_100 = false;
    // An empty date makes the next check_date_reset roll the day over, and that clears what is not
    // touched here: task progress, online time, the win streak and the target card.
    last_date.clear();
    consecutive_days = 0;
    last_sign_date.clear();
    skin_claimed = false;
    _mark_all_tasks(false);
    _randomize_daily_targets();
    save_state();
}

}  // namespace cp
