// BattleCore: the whole state of one duel and every rule that changes it,
// headless. It shows nothing itself: what the player sees goes through the
// BattleView, the shared services through BattleServices, the save through
// a SaveStore and chance through the Rng, all given by reference. The duel
// screen owns one core per battle and sends the player's input to it.
//
// Each side's twin fields live in a Side (`player`, `enemy`); a rule for
// both sides takes `is_player` and reaches them as side(is_player). The
// rules are split over files by concern (state, formulas, damage,
// turn_start, player_turn, ...); waitable rules return Task<> and must be
// started under the screen's task owner.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "engine/time/Task.h"
#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleView.h"
#include "game/battle/core/CardHandle.h"
#include "game/battle/core/Side.h"
#include "game/save/SaveStore.h"

namespace cp {

class BattleCore {
public:
    // --- Limits and constants.
    static constexpr int64_t MAX_HAND_SIZE = 6;
    static constexpr int64_t START_HAND_COUNT = 3;
    static constexpr int64_t MAX_MANA = 10;
    static constexpr int64_t INITIAL_HP = 30;
    static constexpr double ENEMY_SKIN_CHANCE = 0.5;
    static constexpr int64_t MAX_BUFF_DISPLAY = 5;
    static constexpr const char* BUFF_ICON_DIR = "assets/buff_icons/";
    static constexpr int64_t MAX_LOG_ENTRIES = 5;
    static constexpr double LOG_ENTRY_LIFETIME = 4.0;
    static constexpr const char* GLASSES_NORMAL = "assets/glasses.png";
    static constexpr const char* GLASSES_BROKEN = "assets/glasses_broken.png";

    // --- Constant tables.
    // The 55 field effects in id order: {id, name, desc, type}.
    static const Array& field_buff_pool();
    // The 25 status keys in display order.
    static const std::vector<std::string>& BUFF_KEYS();
    static const Dictionary& BUFF_ICONS();         // key -> icon file in BUFF_ICON_DIR
    static const Dictionary& BUFF_DESCRIPTIONS();  // key -> {name, desc}
    static const std::vector<std::string_view>& LOG_NOISE_FILTER();
    static const Dictionary& battle_pet_lines();   // pet id -> lines of the pet
    // Quality tier 0..4 of a card from its face picture.
    static int get_card_quality(const Dictionary& card);

    // The working tables of one enemy deck: what the player's level L, the
    // gacha pulls P and the player's deck allow.
    struct EnemyDeckPlan {
        int max_level_by_q[5] = {0, 0, 0, 0, -1};  // -1 excludes the quality
        int64_t purple_count_limit = 0;
        int main_q = 0;
        int level_q_cap = 2;
        int enemy_q_cap = 1;
        double q_weights[5] = {0, 0, 0, 0, 0};
    };
    static EnemyDeckPlan _plan_enemy_deck(int64_t level, int64_t total_pulls, const Array& player_deck);

    BattleCore(BattleView& view, BattleServices& services, SaveStore& save, Rng& rng);
    BattleCore(const BattleCore&) = delete;
    BattleCore& operator=(const BattleCore&) = delete;

    Side& side(bool is_player) { return is_player ? player : enemy; }
    const Side& side(bool is_player) const { return is_player ? player : enemy; }

    // ===== State =====
    Side player;
    Side enemy;

    int64_t player_pet_level = 1;
    int64_t player_pet_exp = 0;
    int64_t player_money = 0;
    int64_t player_affection = 0;
    bool enemy_silence_abort = false;

    CardHandle selected_card;
    Array prayer_list;  // {owner, turns_left, effect, value, name}

    int64_t turn_count = 1;
    bool is_player_turn = true;
    bool turn_active = true;
    bool current_turn_played = false;
    bool is_overflowing = false;
    // Set by end_battle: the battle is over and every rule that runs across
    // waits stops; the result panel mirrors it.
    bool battle_over = false;

    Array active_field_buffs;  // rows of field_buff_pool, in the order chosen
    bool _fb_recycle_active = false;
    std::vector<CardHandle> _fb_recycle_selected;

    int64_t battle_total_damage = 0;
    int64_t battle_total_heal = 0;
    int64_t battle_single_damage = 0;
    double battle_turn_bonus = 0.0;
    int64_t ach_stealth_streak = 0;
    int64_t ach_turn_heal = 0;
    int64_t ach_self_hp_loss = 0;
    int64_t ach_enemy_dodge_streak = 0;
    int64_t ach_enemy_dodge_fail_streak = 0;
    int64_t ach_player_dodge_streak = 0;

    bool _last_battle_win = false;
    bool _star_tower_active = false;
    int64_t _st_layer = 0;
    int64_t _st_boss_id = -1;
    int64_t _st_difficulty = 0;
    double _st_hp_bonus = 0.0;
    int64_t _st_atk_bonus = 0;
    double _st_multiplier = 1.0;
    std::string _st_field_rule = "none";
    bool _particle_easter_egg = false;

    bool _zhenhun_choice_active = false;
    bool _zhenhun_choice_made = false;
    std::string _zhenhun_choice_result;
    int64_t _equip_slot_ignore_until = 0;
    Array full_battle_log;  // {turn, text}
    double _battle_speed = 1.0;
    bool _drag_to_play = false;

    // ===== Opening and set-up (load.cpp, setup.cpp, enemy_deck.cpp) =====
    // The rules half of the screen's opening: the player load, the set-up,
    // then the first turn (the enemy's first under field effect 55).
    Task<> open_battle();
    void load_game_data();
    Task<> init_battle();
    void _reset_status(bool is_player);
    void _reset_field_buff_state();
    void _apply_field_buff_on_start();
    Array _apply_deck_negative_buffs(const Array& pile) const;
    Task<> _start_recycle_ui();
    // The redraw dialog's answers: a tap on a hand card marks or unmarks it,
    // either button closes the dialog ("跳过" with `skip`).
    void _toggle_recycle_mark(const CardHandle& card);
    void _finish_recycle(bool skip);

    // ===== Field effects and limits (field_effects.cpp) =====
    bool _has_field_buff(int64_t buff_id) const;
    int64_t _get_mana_ceiling() const;
    int64_t _get_max_hand_size(bool is_player) const;
    int64_t _get_recovery_cap(bool is_player) const;
    std::string _field_buff_label_text() const;

    // ===== Cost and damage formulas (formulas.cpp) =====
    int64_t _get_dynamic_cost(Dictionary card, bool is_player);
    int64_t _get_dynamic_damage(const Dictionary& card, bool is_player) const;
    void _update_dynamic_costs_in_hand(bool is_player);
    void _apply_dynamic_cost_to_single_card(const CardHandle& card, bool is_player);

    // ===== Draw pile and hand (draw.cpp) =====
    Task<> draw_card(bool is_player, bool wait_for_anim = true);
    // No start point: the card flies in from the side's deck.
    void _add_card_to_hand(bool is_player, Dictionary card_data, std::optional<ViewPoint> start_pos = {});
    void _clean_hand(bool is_player);
    void arrange_hand(bool is_player);
    void deselect_card();
    void _clear_skill_cards(const std::string& slot_type, bool is_player);
    // Takes a card out of its side's hand list (its widget stays until the
    // caller sends it somewhere).
    void _remove_from_hand(const CardHandle& card);
    int64_t _count_non_skill_cards(bool is_player) const;

    // ===== Feedback and refreshes (feedback.cpp) =====
    void show_battle_log(const std::string& text);
    bool _should_log(std::string_view text) const;
    void random_pet_line(bool is_player);
    void update_hp_display();
    void update_portrait(bool is_player);
    void update_side_mana_display(bool is_player);
    void _label_at_hero(bool is_player, const std::string& text);

    // ===== Damage and defence (damage.cpp, defence.cpp) =====
    int64_t deal_damage_to_enemy(int64_t amount, bool trigger_reflect = true, bool ignore_barrier = false);
    int64_t deal_damage_to_player(int64_t amount, bool trigger_reflect = true, bool ignore_barrier = false);
    int64_t _apply_direct_hp_loss(bool is_player, int64_t amount);
    bool check_death_immune(bool is_player, int64_t incoming_damage);
    int64_t _apply_barrier_to_damage(int64_t damage, bool target_is_player);
    void _record_player_damage(int64_t amount);
    void _record_player_heal(int64_t amount);
    int64_t _gain_heal(bool is_player, int64_t amount);
    int64_t _gain_armor(bool is_player, int64_t amount);
    int64_t _apply_heavy_defense_intercept(bool is_player, int64_t amount) const;
    void _check_armor_convert(bool is_player);
    int64_t _apply_cold_reduction(bool target_is_player, int64_t cold_amount) const;
    int64_t _apply_debuff_reduction(bool is_player_target, int64_t amount) const;

    // ===== Turn-start effects and status upkeep (turn_start.cpp, mirror.cpp) =====
    void apply_turn_start_effects(bool is_player);
    void _end_snake_form(bool is_player, bool extra_barrier = true);
    void _resonance_sync(bool from_player);
    void _resonance_sync_both();

    // ===== Player turn cycle (player_turn.cpp, overflow.cpp) =====
    Task<> start_player_turn();
    Task<> _force_end_turn(bool skip_heart_demons = false);
    void _on_end_turn_pressed();
    void set_hand_interactable_for_discard(bool enable);
    void _on_overflow_hand_clicked(const CardHandle& card);
    Task<> _on_discard_zone_pressed();
    void _on_finish_overflow();
    void _end_overflow();
    Task<> enemy_think_delay(double min_time = 0.3, double max_time = 0.6);

    // ===== Equipment passives (passives.cpp) =====
    bool _has_passive_skill_card(bool is_player, const std::string& slot_type) const;
    bool _has_glasses(bool is_player) const;
    void _refresh_glasses(bool is_player);
    void _tick_glasses_bonus(bool is_player);
    void _process_prayers(bool is_player);
    void _trigger_break_flow(bool is_player);
    int64_t _roll_enemy_skin(int64_t pet_id);
    static std::string _get_talent_texture_for_skin(int64_t pet_id, int64_t skin_idx, const std::string& default_tex);

    // ===== Later issues plug in here; these bodies are placeholders =====
    // enemy_turn.cpp: the enemy's whole turn.
    Task<> enemy_turn(bool skip_end_settlement = false);
    // heart_demons.cpp: end-of-turn and discard triggers of heart-demon cards.
    Task<> _trigger_all_hand_heart_demons(bool is_player);
    Task<> _trigger_heart_demon_passive(CardHandle card, bool is_player, std::string reason);
    // star_tower.cpp: the Star Tower hand-off and boss deck.
    void _load_star_tower_config();
    void _override_star_tower_deck();
    // battle_end.cpp: the result test is whole; end_battle only freezes the
    // duel and shows the panel so far.
    bool check_game_over();
    void end_battle(bool player_win, bool is_draw = false);

protected:
    BattleView& view;
    BattleServices& services;
    SaveStore& save;
    Rng& rng;

    // A number from the save, kept within a range the battle's sums cannot overflow.
    static int64_t _save_int(const ConfigFile& cfg, std::string_view section, const std::string& key, int64_t def);
    // A card record (never a catalogue row itself) given a handle for a hand.
    CardHandle _new_card(Dictionary record, bool is_player);
    // A card leaves its hand for good: out of the list, widget gone at once.
    void _destroy_card(const CardHandle& card);
    // HP raised directly (not a heal), up to the recovery cap.
    void _raise_hp_to_cap(bool is_player, int64_t amount);

private:
    int64_t _next_card_id = 1;

    // set-up steps (setup.cpp, enemy_deck.cpp)
    void _reset_battle_statistics();
    void _choose_enemy_pet();
    void _unlock_easter_egg_achievement();
    void _generate_enemy_deck();
    void _add_enemy_items(Array& deck);
    void _replace_freeze_cards_for_immune_pet(const std::vector<Array>& pools);
    void _set_hit_points();
    void _reset_turn_state();
    void _reset_remaining_side_state(bool is_player);
    void _set_enemy_souls();
    void _choose_field_buffs();
    void _choose_arena_field_buffs();
    void _apply_deck_filters();
    void _set_starting_mana();
    Task<> _deal_opening_hands();
    void _grant_skipped_periodic_growth();
    void _grant_enemy_slime_armor();

    // damage steps (damage.cpp)
    bool _convert_overkill_to_heal(bool target_is_player, int64_t amount);
    int64_t _apply_glass_cannon(int64_t amount) const;
    bool _survive_lethal_hit(bool target_is_player, int64_t amount);
    bool _absorb_hit_with_barrier(bool target_is_player, int64_t amount);
    void _apply_thorns(bool target_is_player, int64_t amount);
    void _apply_reflect(bool target_is_player, int64_t amount, bool trigger_reflect);
    bool _immune_by_snake_form(bool is_player);
    bool _immune_by_unyielding_will(bool is_player);
    bool _immune_by_affection(bool is_player);
    bool _immune_by_phoenix_stone(bool is_player);

    // turn-start steps (turn_start.cpp)
    void _snowy_peak(bool is_player);
    void _fragile(bool is_player);
    void _volcano(bool is_player);
    void _heart_demon_calamity(bool is_player);
    void _endless_life(bool is_player);
    void _four_blessings(bool is_player);
    void _slow_healing(bool is_player);
    void _battle_cheer(bool is_player);
    void _iron_wall(bool is_player);
    void _sturdy(bool is_player);
    void _slime_armor(bool is_player);
    void _burn_tick(bool is_player);
    void _poison_notice(bool is_player);
    void _parasite_tick(bool is_player);
    void _cold_to_freeze(bool is_player);
    void _regen_tick(bool is_player);
    void _right_sword_armor(bool is_player);
    void _proliferation(bool is_player);
    void _tenacity(bool is_player);
    void _star_pattern_armor(bool is_player);
    void _timed_attack_expiry(bool is_player);
    bool _status_would_kill_and_is_prevented(bool is_player, int64_t amount);

    // player-turn steps (player_turn.cpp)
    void _reset_player_turn_counters();
    void _take_back_draw_attack(bool is_player);
    bool _time_limit_reached();
    Task<> _run_skipped_turn(bool silenced);
    Task<> _even_turn_and_extra_draws();
    void _periodic_growth_tick();
    void _reset_player_flags();
    void _recharge_weapon_dianle();
    void _apply_pending_cap_changes(bool is_player);
    void _grow_mana_cap(bool is_player, int64_t growth_limit);
    void _refill_mana(bool is_player);
    void _settle_player_turn_end();
    void _open_overflow();
};

}  // namespace cp
