// CardNumbers: the range each number of a card record is read in, one table
// for every reader. A card kept in a save may hold any number: hand-edited,
// or a card the catalogue does not list, which the duel plays with its own
// fields. The duel adds, multiplies and counts with these numbers; read in
// their ranges, no sum can overflow and no loop over a count can run away.
// Every number of the game's own cards lies inside its range.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Variant.h"

namespace cp {

class CardNumbers {
public:
    // Damage, healing, armour, bonuses, costs and mana: far above any card
    // of the game, far below where the duel's sums of them could overflow.
    static constexpr int64_t AMOUNT_MAX = 1'000'000;
    // Cards drawn, copied or discarded, turns and stacks: more than every
    // card of both sides is never of use.
    static constexpr int64_t COUNT_MAX = 100;

    // A whole number of the card in its range, or `def` when the key is
    // absent or holds no number.
    static int64_t get_int(const Dictionary& card, std::string_view key, int64_t def);

    // Puts every number of the record and of its prayer into its range, in
    // place; a number already in range stays exactly as it is. Not a
    // number (NaN) reads as the bottom of the range.
    static void bound(Dictionary& card);

    struct Range {
        double lo = 0;
        double hi = 0;
        bool whole = true;  // an integer, else a share (of HP) read as a real
    };

private:
    // The range of a key of a card record, or nullptr for a key that holds
    // no number the game computes with.
    static const Range* range_of(std::string_view key);
};

}  // namespace cp
