// RecordingBattleView: the headless BattleView. It remembers what the rules
// showed (log lines, floating labels, every other call by name), finishes
// every flight, pause and dialog at once, or in virtual time when
// `virtual_time` is set, and answers the dialogs from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/core/BattleView.h"

namespace cp {

class RecordingBattleView : public BattleView {
public:
    struct Label {
        ViewPoint at;
        std::string text;
    };

    // --- Script.
    bool virtual_time = false;    // flights and pauses take their time on the game clock
    bool portraits_load = false;  // update_portrait reports a picture shown
    bool has_overflow_panel = true;
    // Run when the redraw dialog opens; it may mark cards and press a button
    // on the core. Without it the dialog closes unanswered.
    std::function<void()> on_recycle_dialog;
    std::deque<std::string> zhenhun_answers;  // "cancel" once empty

    // --- What was shown.
    std::vector<std::string> log_lines;
    std::vector<Label> labels;
    std::vector<std::string> calls;  // "name" or "name:argument"
    double paused_seconds = 0.0;
    std::string game_over_text;

    int count(std::string_view call) const;
    bool has_log(std::string_view line) const;
    std::vector<std::string> labels_at(ViewPoint::Anchor anchor) const;
    void clear();

    void show_log_line(const std::string& text) override;
    void spawn_damage_label(const ViewPoint& at, const std::string& text) override;
    void spawn_hit_particles(const ViewPoint& at, Color color) override;
    void shake_hero(bool is_player) override;
    void show_pet_battle_bubble(const std::string& text) override;
    void play_feather_dodge(bool is_player) override;

    Task<> card_enters_hand(CardHandle card, ViewPoint from, double seconds) override;
    Task<> fly_card(CardHandle card, ViewPoint to, double seconds) override;
    void card_to_pile(const CardHandle& card, ViewPoint to, double seconds) override;
    void remove_card(const CardHandle& card) override;
    void arrange_hand(bool is_player) override;
    void update_cost(const CardHandle& card) override;
    void show_card_selected(const CardHandle& card, bool selected) override;
    void set_hand_dimmed(bool dimmed) override;

    void update_hp_labels() override;
    bool update_portrait(bool is_player) override;
    void update_mana_display() override;
    void update_enemy_mana_display() override;
    void update_pile_labels() override;
    void update_buff_display(bool is_player) override;
    void update_pet_names() override;
    void update_turn_label(int64_t turn) override;
    void update_field_buff_label(const std::string& text) override;
    void show_glasses(bool is_player, const std::string& picture, Vector2 offset) override;
    void update_equip_slot_display(const std::string& slot_type, bool is_player) override;
    void update_equip_name_label(const std::string& slot_type, bool is_player) override;
    void reset_equip_slots() override;

    void set_end_turn_enabled(bool enabled) override;
    void set_run_enabled(bool enabled) override;
    void set_overdraft_visible(bool visible) override;
    void show_overflow_panel(bool visible) override;
    void set_overflow_hint(const std::string& text) override;
    void set_discard_zone_enabled(bool enabled) override;
    void show_game_over(const std::string& result_text) override;

    Task<bool> run_recycle_dialog(std::string hint) override;
    Task<std::string> ask_zhenhun_choice() override;
    Task<> pause(double seconds) override;
    Task<> pause_frames(int frames) override;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
    Task<> take_time(double seconds);
};

}  // namespace cp
