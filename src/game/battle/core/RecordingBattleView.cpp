/*
 * Stands in for the screen: the methods the rules call append strings to `log_lines`, `labels` or
 * `calls`, and count, has_log and labels_at search those lists afterwards. The coroutine methods
 * record first and then pass their duration to take_time, which waits only in virtual time. Dialog
 * answers and the portrait result come from the script fields, which have to be set before the
 * duel reaches them.
 */
#include "game/battle/core/RecordingBattleView.h"

#include <algorithm>

#include "engine/time/Awaiters.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

const char* side_name(bool is_player) { return is_player ? "player" : "enemy"; }
std::string flag(bool on) { return on ? "on" : "off"; }

}  // namespace

// Compares whole strings, argument included: after shake_hero(true), "shake_hero:player" counts 1
// and plain "shake_hero" counts 0.
int RecordingBattleView::count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool RecordingBattleView::has_log(std::string_view line) const {
    return std::find(log_lines.begin(), log_lines.end(), line) != log_lines.end();
}

std::vector<std::string> RecordingBattleView::labels_at(ViewPoint::Anchor anchor) const {
    std::vector<std::string> out;
    for (const Label& l : labels)
        if (l.at.anchor == anchor) out.push_back(l.text);
    return out;
}

// Empties the records but leaves `game_over_text`, the script flags and any unused dialog answers
// as they were.
void RecordingBattleView::clear() {
    log_lines.clear();
    labels.clear();
    calls.clear();
    paused_seconds = 0.0;
}

// Outside virtual time, or for zero or negative seconds, this returns without reaching wait, so
// one script can run with or without a clock.
Task<> RecordingBattleView::take_time(double seconds) {
    if (virtual_time && seconds > 0) co_await wait(seconds);
}

void RecordingBattleView::show_log_line(const std::string& text) { log_lines.push_back(text); }
void RecordingBattleView::spawn_damage_label(const ViewPoint& at, const std::string& text) {
    // An empty text leaves no label, so labels_at never returns blank entries.
    if (!text.empty()) labels.push_back({at, text});
}
void RecordingBattleView::spawn_hit_particles(const ViewPoint&, Color) { record("spawn_hit_particles"); }
void RecordingBattleView::shake_hero(bool is_player) { record(std::string("shake_hero:") + side_name(is_player)); }
void RecordingBattleView::show_pet_battle_bubble(const std::string& text) { record("bubble:" + text); }
void RecordingBattleView::play_feather_dodge(bool is_player) {
    record(std::string("play_feather_dodge:") + side_name(is_player));
}

// The card is taken by value, so the coroutine holds its own handle across the wait. The record
// comes before the wait: `calls` shows the order in which flights start, not the order in which
// they end.
Task<> RecordingBattleView::card_enters_hand(CardHandle card, ViewPoint, double seconds) {
    record("card_enters_hand:" + card.card_data().get_string(CardKey::name));
    co_await take_time(seconds);
}
Task<> RecordingBattleView::fly_card(CardHandle card, ViewPoint, double seconds) {
    record("fly_card:" + card.card_data().get_string(CardKey::name));
    co_await take_time(seconds);
}
// Not a coroutine, so the duration is dropped and no time passes even in virtual time.
void RecordingBattleView::card_to_pile(const CardHandle& card, ViewPoint, double) {
    record("card_to_pile:" + card.card_data().get_string(CardKey::name));
}
void RecordingBattleView::remove_card(const CardHandle& card) {
    record("remove_card:" + card.card_data().get_string(CardKey::name));
}
void RecordingBattleView::arrange_hand(bool is_player) { record(std::string("arrange_hand:") + side_name(is_player)); }
void RecordingBattleView::update_cost(const CardHandle&) { record("update_cost"); }
void RecordingBattleView::show_card_selected(const CardHandle& card, bool selected) {
    // Only selecting leaves a record; deselecting a card is silent.
    if (selected) record("select:" + card.card_data().get_string(CardKey::name));
}
void RecordingBattleView::set_hand_dimmed(bool dimmed) { record("set_hand_dimmed:" + flag(dimmed)); }

void RecordingBattleView::update_hp_labels() { record("update_hp_labels"); }
// Answers from the script and records nothing, so `calls` cannot show that a portrait was asked
// for.
bool RecordingBattleView::update_portrait(bool) { return portraits_load; }
void RecordingBattleView::update_mana_display() { record("update_mana_display"); }
void RecordingBattleView::update_enemy_mana_display() { record("update_enemy_mana_display"); }
void RecordingBattleView::update_pile_labels() { record("update_pile_labels"); }
void RecordingBattleView::update_buff_display(bool) {}
void RecordingBattleView::update_pet_names() { record("update_pet_names"); }
void RecordingBattleView::update_turn_label(int64_t turn) { record("turn_label:" + std::to_string(turn)); }
void RecordingBattleView::update_field_buff_label(const std::string& text) { record("field_buff_label:" + text); }
void RecordingBattleView::show_glasses(bool is_player, const std::string& picture, Vector2) {
    record(std::string("glasses:") + side_name(is_player) + ":" + picture);
}
void RecordingBattleView::update_equip_slot_display(const std::string& slot_type, bool is_player) {
    record("equip_slot:" + slot_type + ":" + side_name(is_player));
}
void RecordingBattleView::update_equip_name_label(const std::string& slot_type, bool is_player) {
    record("equip_name:" + slot_type + ":" + side_name(is_player));
}
void RecordingBattleView::reset_equip_slots() { record("reset_equip_slots"); }

void RecordingBattleView::set_end_turn_enabled(bool enabled) { record("end_turn:" + flag(enabled)); }
void RecordingBattleView::set_run_enabled(bool enabled) { record("run:" + flag(enabled)); }
void RecordingBattleView::set_overdraft_visible(bool visible) { record("overdraft:" + flag(visible)); }
void RecordingBattleView::show_overflow_panel(bool visible) { record("overflow_panel:" + flag(visible)); }
void RecordingBattleView::set_overflow_hint(const std::string& text) { record("overflow_hint:" + text); }
void RecordingBattleView::set_discard_zone_enabled(bool enabled) { record("discard_zone:" + flag(enabled)); }
// The text is kept apart from the call: look for plain "game_over" in `calls` and read the result
// from `game_over_text`.
void RecordingBattleView::show_game_over(const std::string& result_text) {
    game_over_text = result_text;
    record("game_over");
}

// Without an overflow panel the answer is false and nothing is recorded. Otherwise the callback
// runs to its end before true is returned, so whatever it did on the core is already in place when
// the caller resumes.
Task<bool> RecordingBattleView::run_recycle_dialog(std::string hint) {
    if (!has_overflow_panel) co_return false;
    record("recycle_dialog:" + hint);
    if (on_recycle_dialog) on_recycle_dialog();
    co_return true;
}

// Takes the scripted answers from the front, one per question: with a single answer queued, the
// second question gets "cancel". The question itself is not put into `calls`.
Task<std::string> RecordingBattleView::ask_zhenhun_choice() {
    std::string answer = "cancel";
    if (!zhenhun_answers.empty()) {
        answer = zhenhun_answers.front();
        zhenhun_answers.pop_front();
    }
    co_await take_time(0.0);
    co_return answer;
}

Task<> RecordingBattleView::pause(double seconds) {
    // Adds up the requested time in both modes, so pacing can be checked without a clock. Flights
    // do not count towards it.
    paused_seconds += seconds;
    co_await take_time(seconds);
}

// Frames are recorded as a call and stay out of `paused_seconds`, since they have no fixed length
// in seconds.
Task<> RecordingBattleView::pause_frames(int frames) {
    record("pause_frames:" + std::to_string(frames));
    if (virtual_time) co_await wait_frames(frames);
}

}  // namespace cp
