// CardTileText: the texts a deck builder card tile shows for a card record:
// the cost in its corner, the value at its bottom and the line under its name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"

namespace cp {

class CardTileText {
public:
    static constexpr int64_t MAX_SOUL_COST = 7;
    static constexpr int64_t DESC_CUT = 14;  // code points of the description's first line

    // `cost`; for a card whose cost follows the souls (亡语) the souls plus 1, at most 7.
    static int64_t cost(const Dictionary& card, int64_t pet_1_souls);
    // "%d" damage, else "+%d" heal or attack bonus, "+%d防", "+%d血"; empty
    // for weapons, equipment and cards without a value.
    static std::string value(const Dictionary& card);
    // short_desc, else the description's first line cut to 14 characters and "…".
    static std::string subtitle(const Dictionary& card);
    // The description, or short_desc when it has none (the detail popup).
    static std::string detail(const Dictionary& card);
};

}  // namespace cp
