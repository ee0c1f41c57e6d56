// Side: everything the duel keeps once per side. The player's field
// `player_X` and the enemy's `enemy_X` are both `X` here, reached through
// BattleCore::side(is_player). A few twins carry the side in the middle of
// their name and drop it here: `_cached_player_skin_idx` is cached_skin_idx,
// `_prev_player_hp` is prev_hp, `_fb_player_X` is _fb_X (the player's tower
// counter `_fb_tower_spent` too), the player's `mirror_X` and the enemy's
// `enemy_mirror_X` are mirror_X, and `player_X_locked` is X_locked. Every
// member starts at the value a fresh battle starts with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "game/battle/core/CardHandle.h"

namespace cp {

struct Side {
    // Pet and look.
    int64_t pet_id = 0;
    std::string pet_name;
    int64_t cached_skin_idx = 0;

    // Life.
    int64_t hp = 0;
    int64_t max_hp = 30;
    int64_t prev_hp = -1;
    std::string death_cause;

    // Mana and turns.
    int64_t mana = 0;
    int64_t mana_cap = 3;
    bool first_turn = true;
    int64_t cost_up = 0;    // pending fall of the cap (status cost_down)
    int64_t cost_down = 0;  // pending rise of the cap (status cost_up)
    int64_t mana_penalty_next = 0;
    int64_t next_mana_bonus = 0;
    int64_t stored_mana = 0;
    int64_t extra_draw_next = 0;
    int64_t overdraw = 0;
    bool skip_next_turn = false;

    // Cards: piles hold records, the hand holds card handles in hand order.
    Array deck;
    Array draw_pile;  // the last element is the top
    Array discard_pile;
    int64_t total_cards = 0;
    std::vector<CardHandle> hand;

    // Equipment.
    Dictionary weapon_data;
    Dictionary equip_data;
    bool weapon_skill_used = false;
    bool equip_skill_used = false;
    bool bound_weapon = false;
    int64_t glasses_bonus = 0;

    // Attack and defence.
    int64_t damage_boost = 0;
    int64_t permanent_attack = 0;
    int64_t equip_attack = 0;
    int64_t temp_defense = 0;
    int64_t equip_defense = 0;
    double next_damage_mult = 1.0;
    int64_t temp_attack_boost = 0;
    int64_t temp_attack_turns = 0;

    // Statuses.
    bool immune = false;
    bool stealth = false;
    bool reflect = false;
    bool corroded = false;
    bool frozen = false;
    int64_t frozen_turns = 0;
    int64_t burn_stacks = 0;
    int64_t poison_stacks = 0;
    int64_t parasite_stacks = 0;
    int64_t cold_stacks = 0;
    int64_t vulnerable = 0;
    int64_t heavy_stacks = 0;
    int64_t double_vs_shield = 0;
    int64_t barrier = 0;
    int64_t regen_amount = 0;
    int64_t regen_turns = 0;

    // Pet traits.
    int64_t souls = 1;
    int64_t souls_max = 7;
    bool snake_active = false;
    int64_t snake_record_hp = 0;
    int64_t snake_turns_left = 0;
    bool tenacious_activated = false;
    bool got_hit = false;

    // What this side copies of the opponent through the weapon 灵魂锁链.
    int64_t mirror_damage_boost = 0;
    int64_t mirror_permanent_attack = 0;
    int64_t mirror_equip_attack = 0;
    int64_t mirror_temp_defense = 0;
    int64_t mirror_equip_defense = 0;
    int64_t mirror_cost_down = 0;
    int64_t mirror_cost_up = 0;
    int64_t mirror_burn_stacks = 0;
    int64_t mirror_poison_stacks = 0;
    int64_t mirror_parasite_stacks = 0;
    int64_t mirror_cold_stacks = 0;
    int64_t mirror_vulnerable = 0;
    int64_t mirror_heavy_stacks = 0;
    double mirror_next_damage_mult = 1.0;
    bool mirror_synced_immune = false;
    bool mirror_synced_stealth = false;
    bool mirror_synced_reflect = false;
    bool immune_locked = false;
    bool stealth_locked = false;
    bool reflect_locked = false;

    // Field-effect marks and counters.
    Dictionary field_buff_tracker;  // "buff3_attack", "buff13_used", "buff50_used"
    int64_t _fb_cards_played = 0;
    int64_t _fb_cards_this_turn = 0;
    bool _fb_turn_played = false;
    bool _fb_first_attack_done = false;
    bool _fb_derived_this_turn = false;
    int64_t _fb_armor_converted = 0;
    Dictionary _fb_same_card_count;  // kind key -> plays this battle
    int64_t _fb_skill_cost_bonus = 0;
    int64_t _fb_tower_spent = 0;

    // The hand's cost refresh (formulas.cpp): what the costs were last
    // worked out under, and a generation that moves on when that changes.
    struct CostInputs {
        int64_t flags = -1, pet_id = 0, souls = 0, surcharge = 0, repeated = 0;
        bool operator==(const CostInputs&) const = default;
    };
    CostInputs _cost_inputs;
    uint64_t _cost_generation = 1;
};

}  // namespace cp
