// CardDex: the player page's card dex. It knows 64 entries (30 level cards
// by their base name, the ordinary and the pet-exclusive equipment, the pet
// talents), decides which are unlocked from the owned-key set, sorts them
// into filter categories, searches them and builds their detail texts. It
// also holds the page's own copy of the card table, RANDOM_CARD_POOL, from
// which achievement rewards draw their random cards.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"

namespace cp::player {

struct DexEntry {
    std::string name;
    std::string base_name;  // empty for talents and exclusive equipment
    std::string quality;    // "c0".."c4", "eq", "talent", "exclusive"
    int64_t cost = 0;
    std::string desc;
};

struct CardDetail {
    std::string name;
    int64_t cost = 0;
    std::string desc;
};

struct CardDetailTableRow {
    int64_t cost = 0;
    std::string description;
};

using OwnedKeys = std::set<std::string, std::less<>>;

class CardDex {
public:
    static const std::vector<DexEntry>& dex_card_pool();  // 64 entries, display order
    static const Array& RANDOM_CARD_POOL();               // 98 card records
    static const std::vector<std::pair<std::string, CardDetailTableRow>>& TALENT_CARD_DATA();
    static const std::vector<std::pair<std::string, CardDetailTableRow>>& EXCLUSIVE_CARD_DATA();
    // Dex key -> one-line flavour; empty when the key has none.
    static std::string_view card_flavor(std::string_view dex_key);

    static constexpr std::string_view FILTERS[] = {"全部", "攻击", "防御", "控制", "增益", "装备", "天赋", "专武"};

    // A card's identity on the player page: base_name, else name.
    static std::string dex_key(const Dictionary& card);
    static std::string dex_key(const DexEntry& entry);

    // Every dex key any pet holds in its collection or deck, and every name
    // of player/dex_unlocked_cards; empty keys are skipped.
    static OwnedKeys owned_card_keys(const ConfigFile& cfg);
    static bool is_card_unlocked(const DexEntry& entry, const OwnedKeys& owned);

    // Filter categories of an entry, judged by its group and its level-0
    // record; "其他" when none applies.
    static std::vector<std::string> get_dex_card_tags(const DexEntry& entry);
    // The pool after the filter text and the search text, in pool order.
    static std::vector<const DexEntry*> filter(std::string_view filter_text, std::string_view search_text);

    static std::vector<CardDetail> get_card_detail_entries(const DexEntry& entry);
    // The modal's text under the title: the detail entries and the flavour.
    struct DetailText {
        std::string cost_line;  // "%d 费" for one detail entry, else empty
        std::string body;
        std::string flavor;
    };
    static DetailText detail_text(const DexEntry& entry);

    // Colour of a group: `cell` for the grid's border, else the modal's.
    static Color quality_color(std::string_view quality, bool cell);

    // Trimmed, lower-cased search keyword; empty when only blanks.
    static std::string search_keyword(std::string_view text);
    // Lower-cased copy (ASCII letters; other characters stay as they are).
    static std::string lower(std::string_view text);
};

}  // namespace cp::player
