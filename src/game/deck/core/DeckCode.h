// DeckCode: the deck share code, "D#" followed by two digits of a 62-digit
// alphabet per card, the digits of the card's id: its place in ALL_CARDS,
// then among the talents of PET_TALENTS by pet id. A code names cards, not
// copies: importing takes the named cards from the player's own collection.
// Codes come from outside the game, so decoding reads them by code points,
// refuses text that is not UTF-8 or longer than 4,096 code points, and
// never fails on anything else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"
#include "game/deck/core/CardCollection.h"

namespace cp {

class DeckCode {
public:
    static constexpr std::string_view DECK_CODE_PREFIX = "D#";
    static constexpr std::string_view CODE_CHARS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr int64_t MAX_CODE_POINTS = 4096;

    static int _get_card_id(std::string_view card_name);               // -1 when no card has the name
    static std::string _get_card_name_by_id(int64_t card_id);          // empty when no card has the id
    static Dictionary _find_card_by_name(std::string_view card_name);  // a fresh copy, empty when none
    static std::string _encode_deck_to_code(const Array& deck);        // empty for an empty deck
    // The catalogue records the code names, in order; empty when not valid.
    static Array _decode_deck_code(std::string_view code);
    // Whether a text may be taken as a code at all (UTF-8, not too long).
    static bool is_acceptable_text(std::string_view text);

    // The deck goes back to the collection; each decoded record takes the
    // first collection copy of its name, up to 18; the line to show.
    static std::string import_into(CardCollection& store, const Array& records);
};

}  // namespace cp
