// StoreState: everything the store screen keeps while it is open (both
// balances, tickets, the gacha's pity and rate-up, the offers, the refresh
// references, the opening's progress, the gacha counters) and how it is read
// from and written into the save file. Reading never fails: a missing or
// wrongly typed key takes its default. Writing sets the store's keys only,
// in their fixed order, on top of whatever else the file holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"

namespace cp {

struct StoreState {
    static constexpr int64_t MAX_SAVED_RECORDS = 100;
    static constexpr int64_t PITY_TARGET = 80;  // the pull that always gives a character
    static constexpr const char* DEFAULT_UP = "乌黔";
    static constexpr std::array<std::string_view, 9> GACHA_COUNTER_KEYS = {
        "total_pulls", "char_pulls", "weapon_pulls", "equip_pulls", "purple_pulls",
        "pink_pulls",  "blue_pulls", "green_pulls",  "white_pulls"};

    int64_t currency = 0;          // 点数, player/points
    int64_t points = 0;            // 积分, shop/points (may go below 0)
    int64_t ten_pull_tickets = 0;  // shop/tickets
    int64_t char_pity = 0;
    bool is_guaranteed = false;
    std::string selected_up = DEFAULT_UP;
    bool skip_gacha_anim = false;
    Array gacha_records;  // oldest first; every record of this visit
    Array shop_items;     // the offers
    int64_t total_battles = 0;
    int64_t last_refresh_battles = 0;
    int64_t last_refresh_timestamp = 0;
    bool has_visited = false;
    int64_t shop_opening_progress = 0;
    // Not saved: rolled anew at every opening.
    bool vip_discount_active = false;
    bool svip_discount_active = false;
    double svip_discount_expire_time = 0;
    Dictionary cached_gacha_stats;  // the nine counters of section gacha
    bool is_animating = false;

    // Reads every saved value, the counts and the pity in their range.
    // Returns false when shop/last_refresh_battles
    // was missing: it then holds the battle count and must be saved at once.
    bool load_from(const ConfigFile& cfg);
    // The save step's keys, in their order: balances, tickets, pity,
    // guarantee, refresh references, first visit, opening progress, rate-up,
    // skip toggle, the newest 100 records and every offer with all fields.
    void write_to(ConfigFile& cfg) const;
    // Writes the nine counters into section gacha.
    void write_gacha_stats(ConfigFile& cfg) const;

    // An offer as the file holds it: all fifteen fields in order, missing
    // ones with their defaults (display_price defaults to price).
    static Dictionary offer_for_save(const Dictionary& offer);
    // A stored offer rebuilt field by field; vip_discount off, display_price
    // recomputed.
    static Dictionary offer_from_save(const Dictionary& stored);
};

}  // namespace cp
