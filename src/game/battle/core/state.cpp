// BattleCore: construction, card handles and the per-side resets.
#include <algorithm>
#include <tuple>
#include <utility>

#include "game/battle/core/BattleCore.h"

namespace cp {

BattleCore::BattleCore(BattleView& view_, BattleServices& services_, SaveStore& save_, Rng& rng_)
    : star_tower(save_, rng_), view(view_), services(services_), save(save_), rng(rng_) {}

// Facts are kept per record and worked out for one player pet. The same record under another pet
// is worked out again in place, so a reference returned earlier then shows the new values.
const CardFacts& BattleCore::_known_facts(const Dictionary& record) {
    // The record's list of entries lives as long as the record: its address
    // names the record.
    const void* key = &record.entries();
    auto it = _facts_by_record.find(key);
    if (it == _facts_by_record.end()) {
        it = _facts_by_record
                 .emplace(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(record, player.pet_id, _card_facts(record)))
                 .first;
    } else if (it->second.player_pet_id != player.pet_id) {
        it->second.player_pet_id = player.pet_id;
        it->second.facts = _card_facts(record);
    }
    return it->second.facts;
}

CardHandle BattleCore::_new_card(Dictionary record, bool is_player) {
    // The facts are looked up before the record is moved into the card; after the move there would
    // be nothing left to look up.
    const CardFacts& facts = _known_facts(record);
    return _new_card(std::move(record), is_player, facts);
}

// For callers that already hold the facts, such as _proliferation, whose copies share their
// template's. The counter moves on with each card, so ids are not reused.
CardHandle BattleCore::_new_card(Dictionary record, bool is_player, const CardFacts& facts) {
    return CardHandle(_next_card_id++, std::move(record), is_player, facts);
}

void BattleCore::_destroy_card(const CardHandle& card) {
    // Taken out of the hand before it is freed, so the hand doesn't keep a dead card.
    _remove_from_hand(card);
    CardHandle c = card;
    c.free();
    view.remove_card(c);
}

// Changes only the number: 95 health plus 10 under a cap of 100 gives 100. Logging, labels and
// heal records are left to the caller.
void BattleCore::_raise_hp_to_cap(bool is_player, int64_t amount) {
    Side& s = side(is_player);
    s.hp = std::min(s.hp + amount, _get_recovery_cap(is_player));
}

// Health, mana and permanent_attack are not touched here.
void BattleCore::_reset_status(bool is_player) {
    Side& s = side(is_player);
    s.immune = s.stealth = s.reflect = s.frozen = false;
    s.frozen_turns = 0;
    s.damage_boost = s.equip_attack = s.equip_defense = s.temp_defense = 0;
    s.cost_down = s.cost_up = 0;
    s.burn_stacks = s.poison_stacks = s.parasite_stacks = s.cold_stacks = 0;
    s.regen_amount = s.regen_turns = 0;
    s.vulnerable = s.barrier = 0;
    s.tenacious_activated = false;
}

// Clears the field-effect counters of both sides in one pass, so neither carries counts over.
void BattleCore::_reset_field_buff_state() {
    for (bool is_player : {true, false}) {
        Side& s = side(is_player);
        s._fb_cards_played = s._fb_cards_this_turn = 0;
        s._fb_turn_played = s._fb_first_attack_done = s._fb_derived_this_turn = false;
        s._fb_armor_converted = 0;
        s._fb_same_card_count = Dictionary();
        s._fb_skill_cost_bonus = 0;
        s._fb_tower_spent = 0;
    }
}

}  // namespace cp
