// CardCrafting: three collection copies of one family and level (0 or 1)
// become one copy of the next level, for battle points (50 for level 0, 150
// for level 1). Deck copies take no part; level 2, equipment and talents
// never craft.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/deck/core/CardCollection.h"

namespace cp {

struct CraftRow {
    std::string base_name;
    int64_t level = 0;
    std::string text;         // "3张 爪击- → 爪击"
    std::string button_text;  // "合成(50点)"
    int64_t price = 0;
    bool affordable = false;  // the button is enabled
};

struct CraftResult {
    bool crafted = false;
    std::string message;
};

class CardCrafting {
public:
    static constexpr int64_t COPIES_NEEDED = 3;

    static int64_t price_of(int64_t level);  // 50, 150; 0 for a level that does not craft
    // One row per (family, level) with 3 or more collection copies, in the
    // order of each pair's first copy in the collection.
    static std::vector<CraftRow> _refresh_craft_list(const CardCollection& store);
    // One craft: takes the price and the first three copies of the pair,
    // appends the crafted copy and marks the owned-card count due. The
    // caller asks for the delayed save and reports the daily task on success.
    static CraftResult _on_craft_item_pressed(CardCollection& store, const std::string& base_name, int64_t level);
};

}  // namespace cp
