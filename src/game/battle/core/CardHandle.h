// CardHandle: one card in a hand. The rules keep the card record itself
// (shared with the pile it came from and the pile it goes to, so a cost
// written on it stays with the card), an id by which the screen finds the
// card's widget, and whether the card still exists. Copies of a handle refer
// to the same card; a default handle is no card at all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"
#include "game/battle/core/CardFacts.h"

namespace cp {

class CardHandle {
public:
    CardHandle() = default;
    CardHandle(int64_t id, Dictionary card_data, bool is_player_card, const CardFacts& facts = CardFacts());

    bool is_null() const { return _state == nullptr; }
    explicit operator bool() const { return _state != nullptr; }

    // 0 for the null handle.
    int64_t id() const { return _state ? _state->id : 0; }
    // The record itself, not a copy; an empty record for the null handle.
    Dictionary card_data() const { return _state ? _state->card_data : Dictionary(); }
    // The same record without a handle of its own, for a read; the card must
    // not be the null handle.
    const Dictionary& record() const { return _state->card_data; }
    bool is_player_card() const { return _state && _state->is_player_card; }
    // What the card is (empty facts for the null handle).
    const CardFacts& facts() const { return _state ? _state->facts : _no_facts; }
    // False once the card has left its hand for good (played, discarded,
    // destroyed) and for the null handle.
    bool is_live() const { return _state && _state->live; }
    void free() {
        if (_state) _state->live = false;
    }
    // The generation of its side's cost inputs the card was last priced
    // under (0: never); the hand's refresh skips a card priced already.
    uint64_t cost_generation() const { return _state ? _state->cost_generation : 0; }
    void set_cost_generation(uint64_t generation) const {
        if (_state) _state->cost_generation = generation;
    }
    // The record's _orig_cost once read (-1 before): it never changes after.
    int64_t orig_cost() const { return _state ? _state->orig_cost : -1; }
    void set_orig_cost(int64_t cost) const {
        if (_state) _state->orig_cost = cost;
    }

    bool operator==(const CardHandle& o) const { return _state == o._state; }
    bool operator!=(const CardHandle& o) const { return _state != o._state; }

private:
    // The null handle's facts: made once at start-up, so a read needs no
    // first-use check (a local static would check on every call).
    static const CardFacts _no_facts;

    struct State {
        State(int64_t id_, Dictionary card_data_, bool is_player_card_, const CardFacts& facts_)
            : id(id_), card_data(std::move(card_data_)), is_player_card(is_player_card_), facts(facts_) {}
        int64_t id = 0;
        Dictionary card_data;
        bool is_player_card = false;
        bool live = true;
        uint64_t cost_generation = 0;
        CardFacts facts;
        int64_t orig_cost = -1;
    };
    std::shared_ptr<State> _state;
};

// How many cards of a hand are still there.
inline int64_t live_count(const std::vector<CardHandle>& hand) {
    return std::count_if(hand.begin(), hand.end(), [](const CardHandle& c) { return c.is_live(); });
}

}  // namespace cp
