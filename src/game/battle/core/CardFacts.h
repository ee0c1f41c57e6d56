// CardFacts: what a card in play is, worked out once when it enters a hand:
// its kind, its effect and the printed numbers the rules read on every
// weighing and pricing. Only keys that no rule changes while the card is in
// play are kept: the cost, which the rules rewrite, is always read from the
// record. CardFields reads what the classifiers need of a record in one pass
// over its keys, and its predicates are the one place that says what kind
// of card a record is (BattleCore::is_attack_card and the others ask them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"

namespace cp {

struct CardFields {
    int64_t effect = 0;  // CardDatabase::Effect, NONE when absent
    int64_t damage = 0;
    int64_t damage_per_10_levels = 0;
    int64_t heal = 0;
    int64_t draw = 0;
    int64_t boost = 0;
    double damage_percent_enemy_max = 0.0;
    double damage_percent_enemy_current = 0.0;
    double heal_percent = 0.0;
    // Views into the record's own strings; empty when absent.
    std::string_view card_type, base_name, name, skill_effect, slot_type, front_texture;
    bool has_damage_formula = false;
    bool damage_based_on_souls = false;
    bool has_enemy_draw = false;
    bool discard_all = false;
    bool is_skill = false;
    bool is_passive = false;
    bool is_heart_demon = false;
    bool consumable = false;
    bool is_talent = false;
    bool cost_based_on_souls = false;
    bool cost_reduce_low_hp = false;
    bool require_frozen = false;

    // Read as the typed getters read: a value of another type is the default.
    static CardFields read(const Dictionary& card);

    bool attack() const;        // deals damage to the opponent
    bool equipment() const;     // a weapon or an equipment item
    bool shield() const;        // a 守护 card: its heal is armour
    bool enemy_target() const;  // aimed at the opponent without being an attack
};

struct CardFacts {
    int64_t effect = 0;  // CardDatabase::Effect
    int64_t damage = 0;  // printed
    // The rest of what the damage formula reads of the card.
    int64_t damage_per_10_levels = 0;
    double damage_percent_enemy_max = 0.0;
    double damage_percent_enemy_current = 0.0;
    bool damage_based_on_souls = false;
    int64_t heal = 0;
    int64_t draw = 0;
    int64_t boost = 0;
    double heal_percent = 0.0;
    std::string kind;  // the kind key: base_name, else name

    bool attack = false;        // BattleCore::is_attack_card
    bool equipment = false;     // BattleCore::is_equipment_card
    bool shield = false;        // BattleCore::is_shield_card
    bool enemy_target = false;  // BattleCore::is_enemy_target_effect
    bool skill = false;
    bool passive = false;
    bool heart_demon = false;
    bool consumable = false;
    bool weapon_slot = false;     // a skill card of the weapon slot
    bool equipment_slot = false;  // a skill card of the equipment slot
    bool green = false;           // the green quality tier (field effect 4)
    bool player_talent = false;   // a talent of the player's pet (its discount)
    bool cost_based_on_souls = false;
    bool cost_reduce_low_hp = false;
    bool require_frozen = false;
    bool enemy_draw = false;  // has the key
    bool discard_all = false;

    // `player_pet_id` decides whether the card is a talent of the player's pet.
    static CardFacts of(const Dictionary& card, int64_t player_pet_id);
};

}  // namespace cp
