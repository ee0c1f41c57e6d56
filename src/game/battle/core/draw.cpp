// BattleCore: drawing, hand additions and removals, and the hand's layout
// request. Piles hold records; a record drawn gets a card handle.
#include <algorithm>
#include <bitset>
#include <utility>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardKeys.h"

namespace cp {

Task<> BattleCore::draw_card(bool is_player, bool wait_for_anim) {
    Side& s = side(is_player);
    if (s.draw_pile.empty()) {
        if (s.discard_pile.empty()) return Task<>::finished();
        // The discard pile's list becomes the draw pile and the empty one
        // the discard pile: nothing else holds either list.
        std::swap(s.draw_pile, s.discard_pile);
        rng.shuffle(s.draw_pile);
    }
    Variant top = s.draw_pile.pop_back();
    // A card without a name is no card: read in place, without a copy of it.
    const Dictionary* record = top.dict_ptr();
    if (!record || record->get_text(CardKey::name).empty()) return Task<>::finished();
    CardHandle card = _new_card(*record, is_player);
    s.hand.push_back(card);
    Task<> flight = view.card_enters_hand(card, ViewPoint::deck(is_player), 0.3);
    // Only a flight that is waited for and still under way makes a task of
    // the rest; a view that shows nothing lands every card at once.
    if (wait_for_anim && !flight.done()) return _land_drawn_card(std::move(flight), std::move(card), is_player);
    if (wait_for_anim) arrange_hand(is_player);
    _after_draw(card, is_player);
    return Task<>::finished();
}

Task<> BattleCore::_land_drawn_card(Task<> flight, CardHandle card, bool is_player) {
    co_await flight;
    arrange_hand(is_player);
    _after_draw(card, is_player);
}

// What a card drawn brings once it is in the hand.
void BattleCore::_after_draw(const CardHandle& card, bool is_player) {
    Side& s = side(is_player);
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(1)) {
        s.mana = std::max(s.mana, std::min(s.mana + 1, _get_mana_ceiling()));
        update_side_mana_display(is_player);
    }
    if (fb.test(3)) {
        s.damage_boost += 1;
        s.field_buff_tracker.set("buff3_attack", s.field_buff_tracker.get_int("buff3_attack", 0) + 1);
    }
    _apply_dynamic_cost_to_single_card(card, is_player);
    view.update_pile_labels();
    view.update_buff_display(is_player);
    _update_dynamic_costs_in_hand(is_player);
}

void BattleCore::_add_card_to_hand(bool is_player, Dictionary card_data, std::optional<ViewPoint> start_pos) {
    // Recorded now, before any hand refresh writes a lowered cost over it:
    // otherwise a low-HP discount would later be taken from an already
    // lowered cost.
    if (!card_data.has(CardKey::_orig_cost)) card_data.set(CardKey::_orig_cost, card_data.get_int(CardKey::cost, 0));
    _add_card_to_hand(_new_card(card_data, is_player), start_pos);
}

void BattleCore::_add_card_to_hand(const CardHandle& card, std::optional<ViewPoint> start_pos) {
    bool is_player = card.is_player_card();
    side(is_player).hand.push_back(card);
    view.card_enters_hand(card, start_pos.value_or(ViewPoint::deck(is_player)), 0.25);
}

void BattleCore::_clean_hand(bool is_player) {
    auto& hand = side(is_player).hand;
    hand.erase(std::remove_if(hand.begin(), hand.end(), [](const CardHandle& c) { return !c.is_live(); }), hand.end());
}

void BattleCore::arrange_hand(bool is_player) {
    _clean_hand(is_player);
    view.arrange_hand(is_player);
}

void BattleCore::deselect_card() {
    if (!selected_card) return;
    view.show_card_selected(selected_card, false);
    selected_card = CardHandle();
}

void BattleCore::_remove_from_hand(const CardHandle& card) {
    auto& hand = side(card.is_player_card()).hand;
    hand.erase(std::remove(hand.begin(), hand.end(), card), hand.end());
    if (selected_card == card) selected_card = CardHandle();
}

int64_t BattleCore::_count_non_skill_cards(bool is_player) const {
    const auto& hand = side(is_player).hand;
    return std::count_if(hand.begin(), hand.end(), [](const CardHandle& c) { return c.is_live() && !c.facts().skill; });
}

void BattleCore::_clear_skill_cards(const std::string& slot_type, bool is_player) {
    auto of_slot = [&](const Dictionary& card) {
        return card.get_bool(CardKey::is_skill, false) && card.get_string(CardKey::slot_type) == slot_type;
    };
    Side& s = side(is_player);
    for (const CardHandle& c : std::vector<CardHandle>(s.hand))
        if (c.is_live() && of_slot(c.card_data())) _destroy_card(c);
    for (Array* pile : {&s.draw_pile, &s.discard_pile}) {
        Array kept;
        for (const Variant& v : *pile)
            if (!(v.is_dict() && of_slot(v.as_dict()))) kept.push_back(v);
        *pile = kept;
    }
    view.update_pile_labels();
}

}  // namespace cp
