// BattleCore: the whole state of one duel and every rule that changes it,
// headless. It shows nothing itself: what the player sees goes through the
// BattleView, the shared services through BattleServices, the save through
// a SaveStore and chance through the Rng, all given by reference. The duel
// screen owns one core per battle and sends the player's input to it.
//
// How a screen drives a duel:
// - It builds the core with its view, the services, the save store and the
//   Rng, opens a TaskOwnerScope on its own node, and calls open_battle()
//   once. That loads the player, sets the battle up and starts the turn
//   loop (run_turn_loop), a task of the screen that runs the whole battle:
//   the enemy's turns, the player's turn starts, skipped turns, until
//   end_battle. The screen never starts a turn itself.
// - Each press calls one core entry point: _on_card_clicked and
//   press_target (tap a card, then a hero or a slot), _on_end_turn_pressed,
//   and during the hand-limit discard _on_overflow_hand_clicked,
//   _on_discard_zone_pressed and _on_finish_overflow; the exits
//   _on_run_pressed, _on_new_game_pressed and _on_menu_pressed return the
//   scene to open. A press the rules refuse writes its log line and changes
//   nothing. Ending the turn settles it and hands back to the loop, which
//   resumes in the same frame's time step and plays the enemy's turn.
// - Meanwhile the core asks the view (BattleView) for everything shown:
//   log lines, labels, shakes and particles at once; card flights, pauses
//   and the two dialogs as tasks it waits for; refreshes of HP, mana, piles,
//   statuses and labels, which the view reads back from the core. While the
//   player's turn is open the loop waits and asks nothing.
// - battle_over is the one sign that the battle has ended; result_text and
//   the button texts are what the result panel shows.
//
// Each side's twin fields live in a Side (`player`, `enemy`); a rule for
// both sides takes `is_player` and reaches them as side(is_player). The
// rules are split over files by concern (state, formulas, damage,
// turn_start, player_turn, ...); waitable rules return Task<> and must be
// started under the screen's task owner.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "engine/scene/Signal.h"
#include "engine/time/Task.h"
#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleView.h"
#include "game/battle/core/CardHandle.h"
#include "game/battle/core/EnemyCardScoring.h"
#include "game/battle/core/LogNoise.h"
#include "game/battle/core/Side.h"
#include "game/battle/core/StarTowerBattle.h"
#include "game/data/CardKeys.h"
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
    static constexpr const char* GLASSES_NORMAL = "assets/glasses.png";
    static constexpr const char* GLASSES_BROKEN = "assets/glasses_broken.png";

    // --- Constant tables.
    // The 55 field effects in id order: {id, name, desc, type}.
    static const Array& field_buff_pool();
    // The 25 status keys in display order.
    static const std::vector<std::string>& BUFF_KEYS();
    static const Dictionary& BUFF_ICONS();         // key -> icon file under assets/buff_icons/
    static const Dictionary& BUFF_DESCRIPTIONS();  // key -> {name, desc}
    static const Dictionary& battle_pet_lines();  // pet id -> lines of the pet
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
    // A number from the save, kept within a range the battle's sums cannot
    // overflow. For the duel's own use only: a value written back to the
    // save is read as it is and changed with the saturating helpers.
    static int64_t _save_int(const ConfigFile& cfg, std::string_view section, const std::string& key, int64_t def);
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
    // The ids of active_field_buffs as bits, read on nearly every rule step;
    // rebuilt whenever the list or any of its rows is replaced.
    struct FieldBuffIds {
        Array of;
        std::vector<Dictionary> rows;
        std::bitset<128> ids;
        bool matches(const Array& list) const {
            if (!of.same_handle(list) || static_cast<int64_t>(rows.size()) != list.size()) return false;
            for (size_t i = 0; i < rows.size(); ++i) {
                const Dictionary* row = list[static_cast<int64_t>(i)].dict_ptr();
                if (!row || !row->same_handle(rows[i])) return false;
            }
            return true;
        }
    };
    mutable FieldBuffIds _fb_ids;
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
    bool _particle_easter_egg = false;
    // The Star Tower battle mode: the hand-off, the boss deck, the tower's
    // part of the result.
    StarTowerBattle star_tower;

    bool _zhenhun_choice_active = false;
    bool _zhenhun_choice_made = false;
    std::string _zhenhun_choice_result;
    int64_t _equip_slot_ignore_until = 0;
    // Every line of the battle log that the noise filter lets through, with
    // the turn it was written in; the log panel shows it.
    struct LogEntry {
        int64_t turn = 0;
        std::string text;
    };
    std::vector<LogEntry> full_battle_log;

    // ===== Opening and set-up (load.cpp, setup.cpp, enemy_deck.cpp) =====
    // The rules half of the screen's opening: the player load, the set-up,
    // then the turn loop is started; it finishes once the set-up has been
    // done and the loop has reached its first wait.
    Task<> open_battle();
    // The turn loop (turn_loop.cpp): the enemy's opening turn under field
    // effect 55, then start_player_turn, the player's turn until
    // _force_end_turn ends it (or a skipped turn ends itself), enemy_turn,
    // and again, until the battle is over. open_battle starts it; rules
    // tests may start it on a duel they set up by hand.
    Task<> run_turn_loop();
    Task<> _turn_loop;
    // Without a save given, each reads the save afresh.
    void load_game_data();
    void load_game_data(const ConfigFile& saved);
    Task<> init_battle();
    Task<> init_battle(const ConfigFile& saved);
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
    bool _has_field_buff(int64_t buff_id) const {
        const std::bitset<128>& ids = _field_buff_ids();
        return buff_id >= 0 && buff_id < static_cast<int64_t>(ids.size()) && ids.test(static_cast<size_t>(buff_id));
    }
    // The ids of the field effects in play, brought up to date: a step that
    // asks after several of them checks the list once.
    const std::bitset<128>& _field_buff_ids() const {
        if (!_fb_ids.matches(active_field_buffs)) _refresh_field_buff_ids();
        return _fb_ids.ids;
    }
    void _refresh_field_buff_ids() const;
    int64_t _get_mana_ceiling() const;
    int64_t _get_max_hand_size(bool is_player) const;
    int64_t _get_recovery_cap(bool is_player) const;
    std::string _field_buff_label_text() const;

    // ===== Cost and damage formulas (formulas.cpp) =====
    int64_t _get_dynamic_cost(Dictionary card, bool is_player);
    int64_t _get_dynamic_cost(const CardHandle& card, bool is_player);
    int64_t _price(int64_t orig_cost, const CardFacts& facts, bool is_player);
    int64_t _get_dynamic_damage(const Dictionary& card, bool is_player) const;
    int64_t _get_dynamic_damage(const CardHandle& card, bool is_player) const;
    int64_t _souls_damage(bool is_player) const;
    int64_t _damage(int64_t printed, int64_t per_10, double of_max, double of_current, bool is_player) const;
    void _update_dynamic_costs_in_hand(bool is_player);
    uint64_t _cost_generation(bool is_player);
    void _apply_dynamic_cost_to_single_card(const CardHandle& card, bool is_player);

    // ===== Draw pile and hand (draw.cpp) =====
    Task<> draw_card(bool is_player, bool wait_for_anim = true);
    Task<> _land_drawn_card(Task<> flight, CardHandle card, bool is_player);
    void _after_draw(const CardHandle& card, bool is_player);
    // No start point: the card flies in from the side's deck.
    void _add_card_to_hand(bool is_player, Dictionary card_data, std::optional<ViewPoint> start_pos = {});
    // A card that has its handle already (its record's original cost noted).
    void _add_card_to_hand(const CardHandle& card, std::optional<ViewPoint> start_pos = {});
    void _clean_hand(bool is_player);
    void arrange_hand(bool is_player);
    void deselect_card();
    void _clear_skill_cards(const std::string& slot_type, bool is_player);
    // Takes a card out of its side's hand list (its widget stays until the
    // caller sends it somewhere).
    void _remove_from_hand(const CardHandle& card);
    int64_t _count_non_skill_cards(bool is_player) const;

    // ===== Feedback and refreshes (feedback.cpp) =====
    void show_battle_log(std::string text);
    void show_battle_log(FixedLogLine line);
    void _show_log_line(std::string text, bool kept);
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
    // One turn start of the player; returns when the player can act or the
    // turn has been skipped (a skipped turn has ended by then).
    Task<> start_player_turn();
    // Settles the end of the player's turn and hands back to the turn loop.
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
    int64_t _roll_enemy_skin(int64_t pet_id, const ConfigFile& saved);
    static std::string _get_talent_texture_for_skin(int64_t pet_id, int64_t skin_idx, const std::string& default_tex);

    // --- card selection, play, equipment, skills, heart demons, dodge ---
    // ===== Card selection and targeting (selection.cpp) =====
    // Where a press landed while a card was selected; the screen judges it by
    // the nodes' rectangles and hands it to press_target.
    enum class PressTarget { ENEMY_HERO, PLAYER_HERO, PLAYER_WEAPON_SLOT, PLAYER_ARMOR_SLOT, ELSEWHERE };
    // Said when a card is tapped or aimed while another one still resolves.
    static constexpr const char* PLAY_BUSY_TEXT = "上一张牌尚未结算完成，无法行动";
    void _on_card_clicked(const CardHandle& card);
    void press_target(PressTarget target);
    static bool is_attack_card(const Dictionary& card);
    static bool is_equipment_card(const Dictionary& card);
    static bool is_shield_card(const Dictionary& card);
    // The same questions of a card in a hand, answered from its facts.
    static bool is_attack_card(const CardHandle& card) { return card.facts().attack; }
    static bool is_equipment_card(const CardHandle& card) { return card.facts().equipment; }
    static bool is_shield_card(const CardHandle& card) { return card.facts().shield; }
    static bool is_enemy_target_effect(const CardHandle& card) { return card.facts().enemy_target; }
    static bool _aims_at_enemy(const CardHandle& card) { return card.facts().attack || card.facts().enemy_target; }
    // What a record is, as a card in play keeps it (CardFacts).
    CardFacts _card_facts(const Dictionary& card) const;
    static bool _is_armor_card(const Dictionary& card);
    static bool _is_heal_card(const Dictionary& card);
    static bool is_enemy_target_effect(const Dictionary& card);
    static std::string get_slot_type(const Dictionary& card);
    // Whether a record (a card, an item worn) bears the name, read in place.
    static bool _is_named(const Dictionary& record, std::string_view name) {
        return record.get_text(CardKey::name) == name;
    }
    // An attack or an effect aimed at the enemy.
    static bool _aims_at_enemy(const Dictionary& card);
    // What a corroded player may not use: anything that heals or shields.
    static bool _heals_or_shields(const Dictionary& card);

    // ===== Drag play and the overdraft (drag_play.cpp) =====
    // Where a dragged card was let go; the screen judges it by the nodes'
    // rectangles.
    enum class DropZone {
        ENEMY_HERO,
        PLAYER_HERO,
        PLAYER_WEAPON_SLOT,
        PLAYER_ARMOR_SLOT,
        PLAYER_DISCARD_ZONE,
        ELSEWHERE
    };
    void _on_card_drag_started(const CardHandle& card);
    // Plays, equips or discards the dropped card, or refuses it; true when
    // the card goes back to its place in the hand (a refused play or equip
    // included).
    bool _on_card_dropped(const CardHandle& card, DropZone zone);
    // Field effect 16: 5 % of the max HP (at least 1) for one more mana.
    void _on_overdraft_pressed();

    // ===== Card play (card_play.cpp, hit.cpp, effect_branches.cpp) =====
    // A card of the player's hand played onto a hero. While it resolves,
    // waits included, the turn accepts nothing else: no second play and no
    // end of turn.
    Task<> play_card(CardHandle card);
    bool _play_resolving = false;

    // ===== Hand additions, copies and discards (hand_changes.cpp) =====
    void copy_enemy_card(const CardHandle& card, std::optional<ViewPoint> start_pos = {});
    void discard_enemy_cards(int64_t count);
    void discard_after_play(const CardHandle& card);

    // ===== Equipment slots (equipment.cpp) =====
    void equip_card(const CardHandle& card, bool is_player);
    void unequip_card(const std::string& slot_type, bool is_player);
    void apply_equip_buffs(const Dictionary& item, bool add, bool is_player);
    void create_skill_card(const Dictionary& item, const std::string& slot_type, bool is_player);
    void remove_card_from_hand(const CardHandle& card, bool is_player);

    // ===== Equipment skills (skills.cpp) =====
    // Used by the side whose turn it is.
    Task<> execute_skill(CardHandle card);
    Task<std::string> _ask_zhenhun_choice();

    // ===== Heart demons (heart_demons.cpp) =====
    Task<> play_heart_demon(CardHandle card, bool is_player);
    void _execute_heart_demon_effect(const CardHandle& card, bool is_player, bool is_passive = true);
    void _convert_random_hand_to_heart_demon(bool is_player);
    bool _should_dump_heart_demon(const Dictionary& card) const;
    CardHandle _pick_best_heart_demon(const std::vector<CardHandle>& cards) const;

    // ===== Feather dodge (feather_dodge.cpp) =====
    // True when the side dodged; the dodged card has then been dealt with.
    Task<bool> _check_dodge_player(CardHandle card, ViewPoint target);
    Task<bool> _player_card_dodged(CardHandle card, ViewPoint target);
    Task<bool> _check_dodge_enemy(Dictionary card_data, CardHandle card, ViewPoint target);
    Task<bool> _enemy_card_dodged(Dictionary card_data, CardHandle card, ViewPoint target);
    void _play_feather_dodge(bool who_is_player);
    // --- end of card selection, play, equipment, skills, heart demons, dodge ---

    // ===== What the turn flow and the set-up call of the other concerns =====
    // enemy_turn.cpp: the enemy's whole turn.
    Task<> enemy_turn(bool skip_end_settlement = false);
    // heart_demons.cpp: end-of-turn and discard triggers of heart-demon cards.
    Task<> _trigger_all_hand_heart_demons(bool is_player);
    bool _holds_heart_demon(bool is_player) const;
    Task<> _trigger_heart_demon_passive(CardHandle card, bool is_player, std::string reason);
    // battle_end.cpp: the result test and the end of the battle.
    bool check_game_over();
    void end_battle(bool player_win, bool is_draw = false);

    // --- enemy turn, enemy card choice and resolution, battle end, Star Tower ---
    // What the enemy's turn fixes before its play loop; the scoring reads it.
    struct EnemyTurnValues {
        std::string strategy = "normal";  // "execute", "survive", "aggressive" or "normal"
        int64_t player_estimated_damage = 0;
        int64_t enemy_atk_bonus = 0;
        bool is_player_feather = false;  // the player's pet triples the debuffs laid on it
        bool is_player_wu_qian = false;  // the player's pet cannot be frozen
    };
    EnemyTurnValues _enemy_turn_values;
    // Passes of the enemy's play loop in one turn. Normal play stays far
    // below; it stops a turn that could go on for ever (a free drawing card).
    static constexpr int64_t ENEMY_PLAY_SAFETY_CAP = 40;

    // ===== Enemy turn (enemy_turn.cpp, enemy_play_loop.cpp) =====
    Task<> enemy_discard_excess();
    std::string _choose_enemy_strategy();

    // The enemy's card scoring; it reads this duel.
    EnemyCardScoring enemy_scoring{*this};

    // ===== Enemy card resolution (enemy_play.cpp, enemy_attack.cpp, enemy_special.cpp) =====
    // A card of the enemy's, already out of its hand and paid for.
    Task<> _enemy_play_card(CardHandle card);
    // False when the player dodged the card (the dodge has then put it away).
    Task<bool> _enemy_play_special_card(Dictionary cdata, CardHandle card_node);
    void enemy_copy_card(const Dictionary& enemy_card_data, std::optional<ViewPoint> start_pos = {});

    // ===== Battle end (battle_end.cpp) =====
    // What the result panel shows: its text and its buttons' labels (an
    // empty menu label keeps the screen layout's own).
    std::string result_text;
    std::string new_game_button_text;
    std::string menu_button_text;
    bool battle_fled = false;
    // The three ways off the battle screen. Each returns the scene to open
    // ("Battle", "MainMenu" or "StarTower"; "" for none), which the screen
    // opens through the wipe.
    std::string _on_run_pressed();
    std::string _on_new_game_pressed();
    std::string _on_menu_pressed();

    // --- end of the enemy turn and battle end ---

protected:
    BattleView& view;
    BattleServices& services;
    SaveStore& save;
    Rng& rng;

    // A card record (never a catalogue row itself) given a handle for a hand.
    CardHandle _new_card(Dictionary record, bool is_player);
    // A card whose facts are known already (a copy of a record met before).
    CardHandle _new_card(Dictionary record, bool is_player, const CardFacts& facts);
    // A card leaves its hand for good: out of the list, widget gone at once.
    void _destroy_card(const CardHandle& card);
    // HP raised directly (not a heal), up to the recovery cap.
    void _raise_hp_to_cap(bool is_player, int64_t amount);

private:
    int64_t _next_card_id = 1;
    // What each record given a handle so far is, found by the record itself:
    // a deck's records come round again and again, and no rule changes the
    // keys the facts are read from once the battle is set up. Each entry
    // holds its record, so no address is reused while the battle lasts; the
    // set-up empties it.
    struct KnownFacts {
        Dictionary record;
        int64_t player_pet_id;
        CardFacts facts;
    };
    // Its entries, made by the thousand in a run, come from the frame pool.
    std::unordered_map<const void*, KnownFacts, std::hash<const void*>, std::equal_to<const void*>,
                       detail::PoolAllocator<std::pair<const void* const, KnownFacts>>>
        _facts_by_record;
    // The 再生 card 分裂增殖 gives each turn, as it enters a hand: the
    // catalogue's record with its original cost noted. Each card given is a
    // copy of it, so the catalogue is not searched again nor the record
    // grown by a key for every card.
    Dictionary _proliferation_card;

    // The facts of a record, from _facts_by_record (worked out on its first
    // visit); a copy of the record is the same card and has the same facts.
    const CardFacts& _known_facts(const Dictionary& record);

    // set-up steps (setup.cpp, enemy_deck.cpp)
    void _reset_battle_statistics();
    void _choose_enemy_pet(const ConfigFile& saved);
    void _unlock_easter_egg_achievement();
    void _generate_enemy_deck(const ConfigFile& saved);
    void _add_enemy_items(Array& deck);
    // Catalogue records (never copies) an enemy deck draws from.
    using CardPool = std::vector<const Dictionary*>;
    std::vector<CardPool> _enemy_card_pools(const EnemyDeckPlan& plan);
    void _fill_enemy_deck(Array& deck, const EnemyDeckPlan& plan, const std::vector<CardPool>& pools);
    void _replace_freeze_cards_for_immune_pet(const std::vector<CardPool>& pools);
    void _set_hit_points();
    void _reset_turn_state();
    void _reset_remaining_side_state(bool is_player);
    void _set_enemy_souls(const ConfigFile& saved);
    void _choose_field_buffs(const ConfigFile& saved);
    void _choose_arena_field_buffs(const ConfigFile& saved);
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

    // turn loop (turn_loop.cpp): set when the player's turn has been
    // settled; the loop waits for the wake while the turn is open.
    bool _player_turn_ended = false;
    Signal<> _turn_loop_wake;
    void _end_player_turn_to_loop();

    // player-turn steps (player_turn.cpp)
    void _begin_player_turn();
    Task<> _start_played_turn();
    void _reset_player_turn_counters();
    void _take_back_draw_attack(bool is_player);
    bool _time_limit_reached();
    Task<> _run_skipped_turn(bool silenced);
    void _open_overflow();

    // the turn steps of both sides (turn_steps.cpp)
    void _tick_snake_form(bool is_player);
    Task<> _renew_for_played_turn(bool is_player);
    Task<> _renew_after_draws(bool is_player, int64_t mana_before);
    void _finish_renewal(bool is_player, int64_t mana_before);
    Task<> _even_turn_and_extra_draws(bool is_player);
    void _periodic_growth_tick(bool is_player);
    void _renew_one_use_flags(bool is_player);
    void _recharge_weapon_dianle(bool is_player);
    void _renew_mana(bool is_player, int64_t gained_before_refill);
    void _grow_cap_of_skipped_turn(bool is_player);
    void _apply_pending_cap_changes(bool is_player);
    void _grow_mana_cap(bool is_player, int64_t growth_limit);
    void _refill_mana(bool is_player, bool plain = false);
    void _settle_turn_end(bool is_player);

    // --- steps of card play, equipment, skills, heart demons, dodge ---
    // PlayContext.h: a play under way and a skill use.
    struct PlayContext;
    struct SkillUse;
    // A hit against the target's armour, vulnerability and the attacker's
    // shield breaker: the armour it met and the damage that gets through.
    struct HitArmour {
        int64_t armour = 0;
        int64_t through = 0;
    };

    // selection.cpp
    void _select_card(const CardHandle& card);
    FixedLogLine _selection_refusal(const CardHandle& card, bool& select_anyway) const;
    void _warn_short_of_mana();
    Task<> _log_after(Task<> wait, std::string line);
    void _toggle_recycle_choice(const CardHandle& card);

    // card_play.cpp
    enum class PlayStart { STOPPED, SKILL, PAID };
    PlayStart _begin_play(const CardHandle& card, std::optional<PlayContext>& ctx);
    Task<> _go_on_with_play(CardHandle card, PlayStart start, std::optional<PlayContext> ctx, bool was_active);
    void _end_play(bool was_active);
    Task<> _resolve_play(PlayContext& ctx);
    bool _refused_by_play_limit();
    void _release_selection(const CardHandle& card);
    bool _refused_paid_points_card(const Dictionary& card);
    int64_t _play_cost(bool is_player, const CardHandle& card);
    bool _count_play();
    void _pay_for_play(PlayContext& ctx);
    void _after_payment_hooks(PlayContext& ctx);
    void _derive_lower_level_card(bool is_player, const Dictionary& card);
    void _self_damage(bool is_player, const Dictionary& card);
    void _prepare_amounts(PlayContext& ctx);
    void _prepare_heal(PlayContext& ctx);
    Task<> _general_resolution(PlayContext& ctx);
    int64_t _apply_attack_modifiers(PlayContext& ctx);
    void _apply_first_attack_effects(PlayContext& ctx);
    bool _resolve_amount(PlayContext& ctx, const std::string& log_text);
    void _hang_prayer(bool is_player, const Dictionary& card);
    void _apply_play_debuffs(PlayContext& ctx);
    void _freeze_after_hit(const PlayContext& ctx);
    Task<> _end_general_play(PlayContext& ctx);
    // hit.cpp
    HitArmour _hit_armour(bool target_is_player, int64_t damage);
    int64_t _spend_attack_bonus(bool is_player, bool keep_mirrored);
    int64_t _apply_multiplier_and_heavy(bool is_player, int64_t damage);
    int64_t _apply_tower_factor(bool is_player, int64_t damage) const;
    bool _enemy_immunity_guard(const CardHandle& card, bool clear_armour, bool refresh_hp);
    int64_t _land_hit(const PlayContext& ctx, int64_t damage, const HitArmour& hit);
    // special_effects.cpp
    Task<bool> _try_special_effects(PlayContext& ctx);
    Task<bool> _fly_and_check_dodge(PlayContext& ctx, bool at_enemy);
    Task<> _end_special_branch(PlayContext& ctx, bool at_enemy, bool sync);
    Task<> _special_random_heart(PlayContext& ctx);
    Task<> _special_copy_card(PlayContext& ctx);
    Task<> _special_discard_all(PlayContext& ctx);
    Task<> _special_discard(PlayContext& ctx);
    Task<> _special_overdraw(PlayContext& ctx);
    Task<> _special_mana_bonus(PlayContext& ctx);
    Task<> _special_max_hp_damage(PlayContext& ctx);
    Task<> _special_damage_by_hand(PlayContext& ctx);
    void _log_branch_hit(PlayContext& ctx, int64_t damage, const HitArmour& hit);
    Task<> _special_enemy_draw(PlayContext& ctx);
    Task<> _special_freeze(PlayContext& ctx);
    Task<> _special_heavy(PlayContext& ctx);
    Task<> _special_random_buff(PlayContext& ctx);
    Task<> _special_anti_execute(PlayContext& ctx);
    Task<> _special_paid_points(PlayContext& ctx);
    bool _grant_paid_points_experience();

    // equipment.cpp
    std::string _skill_card_description(const Dictionary& item) const;
    void _unequip_phoenix_stone(const Dictionary& item, bool is_player);
    void _give_slot_skill_card(const Dictionary& item, const std::string& slot, bool is_player);

    // skills.cpp
    void _drop_card_widget(const CardHandle& card);
    int64_t _skill_price(const Dictionary& card, bool is_player);
    bool _holds_anti_execute(bool is_player) const;
    void _cancel_zhenhun(const SkillUse& use);
    Task<> _spend_skill_card(SkillUse use);
    void _return_execution_card(const SkillUse& use);
    Task<> _skill_execute_chance(SkillUse use);
    bool _roll_execution(bool is_player);
    Task<> _skill_self_harm_double_damage(SkillUse use);
    Task<> _skill_full_heal_vulnerable(SkillUse use);
    Task<> _skill_heal_percent_20(SkillUse use);
    Task<> _skill_guiyuan(SkillUse use);
    Task<> _skill_copy_buffs_permanent(SkillUse use);
    void _copy_opponent_values(bool is_player);
    void _zhenhun_vulnerable(bool is_player, int64_t amount);
    void _zhenhun_blood(bool is_player, int64_t amount);
    Task<> _skill_without_rule(SkillUse use);

    // heart_demons.cpp
    void _demon_overdraw(const Dictionary& card, bool is_player);
    void _demon_silence(const Dictionary& card, bool is_player);
    void _demon_heal_opponent(const Dictionary& card, bool is_player);
    void _demon_raise_opponent_cap(const Dictionary& card, bool is_player);
    void _demon_void_grasp_or_pain(const Dictionary& card, bool is_player);

    // feather_dodge.cpp
    bool _roll_feather_dodge(bool dodger_is_player);
    void _return_dodged_card(const CardHandle& card);
    // --- end of card selection, play, equipment, skills, heart demons, dodge ---

    // --- enemy turn, resolution and battle end steps ---
    // EnemyPlay.h: one card of the enemy's on its way, and how it ends.
    struct EnemyPlay;
    struct EnemyTail;

    // enemy_turn.cpp
    void _enemy_turn_opening(bool skip_end_settlement);
    void _enemy_turn_start_effects();
    Task<bool> _enemy_skipped_turn();
    void _enemy_refresh();
    Task<bool> _enemy_mana_and_draws();
    void _enemy_quick_heal();
    bool _enemy_holds(bool (*kind)(const CardFacts&)) const;
    Task<> _enemy_equipment_pass();
    Task<> _enemy_skill_pass();
    bool _enemy_skips_execution(const Dictionary& skill);
    // enemy_play_loop.cpp
    Task<> _enemy_play_loop();
    bool _enemy_play_limit_reached();
    CardHandle _enemy_demon_to_dump();
    Task<> _enemy_dump_heart_demon(CardHandle card);
    // A card the enemy can play now: its place in the enemy's hand and its cost.
    struct EnemyCandidate {
        size_t at;
        int64_t cost;
    };
    // Filled again by each pass of the play loop; kept so that no pass allocates.
    std::vector<EnemyCandidate> _enemy_candidate_list;
    const std::vector<EnemyCandidate>& _enemy_candidates();
    bool _enemy_slime_rests(const std::vector<EnemyCandidate>& candidates) const;
    // The hand-limit discard's scores with each card's place in the hand,
    // kept for the same reason.
    std::vector<std::pair<int64_t, size_t>> _enemy_discard_scores;
    bool _enemy_holds_for_break_flow() const;
    int64_t _enemy_pay_for(const CardHandle& card);
    Task<> _enemy_per_card_field_effects(CardHandle card, int64_t cost);
    Task<> _enemy_draw_then_field_effects(Dictionary d);
    void _enemy_later_field_effects(const Dictionary& d);
    Task<> _enemy_settle_turn();
    // enemy_play.cpp
    Task<> _enemy_special_branch(CardHandle card);
    void _enemy_put_away(CardHandle card, const Dictionary& data, bool pile_always);
    Task<> _enemy_tail(EnemyPlay play, EnemyTail tail);
    void _enemy_after_play_refresh();
    Task<> _enemy_copy_branch(EnemyPlay play);
    Task<> _enemy_random_heart(EnemyPlay play);
    Task<> _enemy_heavy(EnemyPlay play);
    Task<> _enemy_discard_all(EnemyPlay play);
    Task<> _enemy_discard(EnemyPlay play);
    Task<> _enemy_freeze(EnemyPlay play);
    Task<> _enemy_forced_draw(EnemyPlay play);
    int64_t _enemy_random_discard(int64_t picks);
    void _enemy_tingchao_backlash(int64_t discarded);
    Task<> _enemy_random_buff(EnemyPlay play);
    Task<> _enemy_general(EnemyPlay play);
    void _enemy_shield(const EnemyPlay& play, int64_t heal);
    Task<> _enemy_general_effects(const EnemyPlay& play, int64_t heal);
    // enemy_attack.cpp
    Task<> _enemy_attack(EnemyPlay play);
    int64_t _enemy_first_attack(int64_t d);
    bool _enemy_attack_immunity();
    void _enemy_land_hit(const EnemyPlay& play, int64_t d, const HitArmour& hit);
    void _enemy_armour_heal(const EnemyPlay& play, int64_t surplus);
    void _enemy_deal_hit(const EnemyPlay& play, int64_t through);
    void _enemy_after_hit();
    Task<> _enemy_damage_by_hand(EnemyPlay play, int64_t bonus);
    Task<> _enemy_max_hp_damage(EnemyPlay play);
    void _enemy_hit_or_armour_heal(const EnemyPlay& play, int64_t raw, const HitArmour& hit);
    // enemy_special.cpp
    Task<> _enemy_special_xiangyi(Dictionary cdata);
    Task<> _enemy_special_wangyu(Dictionary cdata);
    Task<> _enemy_special_bailan(Dictionary cdata);
    Task<> _enemy_special_shengsi(Dictionary cdata);
    static Dictionary _catalogue_talent_copy(const std::string& name);
    // battle_end.cpp
    void _set_result_buttons(bool win);
    // --- end of the enemy turn and battle end ---
};

}  // namespace cp
