/*
 * Derives a card tile's short texts from the card record. The methods keep no state and can be
 * called in any order. They lean on missing fields reading as false, 0 or empty text, since that
 * is what sends them on to the next choice.
 */
#include "game/deck/core/CardTileText.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/core/utf8.h"
#include "game/data/CardKeys.h"
#include "game/data/CardNumbers.h"

namespace cp {

int64_t CardTileText::cost(const Dictionary& card, int64_t pet_1_souls) {
    // The saturating sum keeps a huge soul count from wrapping below the cap: 3 souls cost 4, 9
    // souls cost 7.
    if (card.get_bool("cost_based_on_souls", false)) return std::min(sat_add(pet_1_souls, 1), MAX_SOUL_COST);
    return CardNumbers::get_int(card, CardKey::cost, 0);
}

std::string CardTileText::value(const Dictionary& card) {
    std::string type = card.get_string("card_type");
    if (type == "weapon" || type == "equipment") return {};
    struct Field {
        const char* key;
        const char* prefix;
        const char* suffix;
    };
    // The order is the priority: a card with damage 6 and heal 3 shows "6". Zero and negative
    // numbers fall through to the next field.
    static constexpr Field FIELDS[] = {{"damage", "", ""},
                                       {"heal", "+", ""},
                                       {"attack_bonus", "+", ""},
                                       {"defense_bonus", "+", "防"},
                                       {"hp_bonus", "+", "血"}};
    for (const Field& f : FIELDS) {
        int64_t n = CardNumbers::get_int(card, f.key, 0);
        if (n > 0) return f.prefix + std::to_string(n) + f.suffix;
    }
    return {};
}

std::string CardTileText::subtitle(const Dictionary& card) {
    std::string short_desc = card.get_string("short_desc");
    if (!short_desc.empty()) return short_desc;
    std::string desc = card.get_string("description");
    // Without a line break find gives npos, and substr then takes the whole text.
    std::string first = desc.substr(0, desc.find('\n'));
    if (utf8::length(first) <= DESC_CUT) return first;
    return utf8::substr(first, 0, DESC_CUT) + "…";
}

std::string CardTileText::detail(const Dictionary& card) {
    std::string desc = card.get_string("description");
    return desc.empty() ? card.get_string("short_desc") : desc;
}

}  // namespace cp
