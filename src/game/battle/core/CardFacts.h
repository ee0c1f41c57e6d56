// CardFacts: what a card in play is, worked out once when it enters a hand
// (BattleCore::_card_facts): its kind as the classifiers say it, its effect
// and the printed numbers the rules read on every weighing and pricing.
// Only keys that no rule changes while the card is in play are kept: the
// cost, which the rules rewrite, is always read from the record.
#pragma once

#include <cstdint>
#include <string>

namespace cp {

struct CardFacts {
    int64_t effect = 0;  // CardDatabase::Effect
    int64_t damage = 0;  // printed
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
};

}  // namespace cp
