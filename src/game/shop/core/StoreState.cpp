/*
 * Moves the store's state between memory and the save file and repairs what it reads on the way.
 * load_from fills the state from a ConfigFile, with defaults and limits applied, and write_to puts
 * the store's keys back. Offers pass through one field table in both directions, so a stored offer
 * and a loaded one have the same fifteen fields. Prices shown to the player are derived again on
 * loading, not taken from the file. The gacha counters are loaded with the rest but have a write
 * step of their own.
 */
#include "game/shop/core/StoreState.h"

#include <algorithm>

#include "game/services/core/DailyRewards.h"
#include "game/shop/core/ShopPrices.h"

namespace cp {

namespace {

// The offer fields in their stored order, each with its default.
const std::array<std::pair<const char*, Variant>, 15>& offer_fields() {
    // Built once and shared by all calls. A null default marks a dictionary field, except for
    // display_price, which offer_for_save handles before the table's default is looked at.
    static const std::array<std::pair<const char*, Variant>, 15> fields = {{
        {"name", ""},
        {"desc", ""},
        {"price", 0},
        {"type", ""},
        {"star", 1},
        {"bg", ""},
        {"sold", false},
        {"id", ""},
        {"full_data", Variant()},  // a fresh empty dictionary, made per offer
        {"item_data", Variant()},
        {"pet_id", -1},
        {"bargained", false},
        {"bargain_failed", false},
        {"vip_discount", false},
        {"display_price", Variant()},  // defaults to the price
    }};
    return fields;
}

// The stored value when it has the default's type (ints and reals mix),
// else the default; a null default stands for an empty dictionary.
Variant field_or_default(const Dictionary& offer, const char* key, const Variant& def) {
    const Variant* v = offer.getptr(Variant(key));
    if (def.is_null()) return v && v->is_dict() ? v->as_dict() : Dictionary();
    if (!v) return def;
    // A whole-number field also accepts a stored real and turns it into an integer, so a price of
    // 30.0 comes back as 30.
    if (def.is_int() && v->is_number()) return v->as_int();
    if (v->get_type() == def.get_type()) return *v;
    return def;
}

}  // namespace

Dictionary StoreState::offer_for_save(const Dictionary& offer) {
    Dictionary out;
    for (const auto& [key, def] : offer_fields()) {
        if (std::string_view(key) == "display_price") {
            out.set(key, offer.get_int("display_price", offer.get_int("price", 0)));
        } else {
            out.set(key, field_or_default(offer, key, def));
        }
    }
    return out;
}

Dictionary StoreState::offer_from_save(const Dictionary& stored) {
    // Saving and loading share this normalising step, so the price calculation below finds price,
    // bargained and vip_discount present and of the right type.
    Dictionary offer = offer_for_save(stored);
    offer.set("vip_discount", false);
    // Must follow the line that clears vip_discount, because the calculation reads that flag. A
    // bargained offer listed at 99 shows 49; with the flag still on it would show 97 / 2 = 48.
    offer.set("display_price", shop_prices::calc_item_price(offer));
    return offer;
}

bool StoreState::load_from(const ConfigFile& cfg) {
    // Two balances have similar keys: player/points is `currency`, shop/points is `points`.
    // write_to has to keep the same pairing.
    currency = cfg.get_int("player", "points", 0);
    points = cfg.get_int("shop", "points", 0);
    ten_pull_tickets = daily::count_of(cfg, "shop", "tickets");
    // At most the pity a pull can leave: the pull after it gives a character.
    char_pity = std::clamp<int64_t>(cfg.get_int("shop", "char_pity", 0), 0, PITY_TARGET - 1);
    is_guaranteed = cfg.get_bool("shop", "is_guaranteed", false);
    // Read before last_refresh_battles, which is capped by it. This count is an input here, and
    // write_to does not store it.
    total_battles = daily::count_of(cfg, "stats", "total_battles");
    // Without the key, counting starts at the present battle total, so a save with many battles
    // does not look overdue for a refresh. With 12 battles played and 40 stored, the cap gives 12;
    // uncapped, the label would ask for 5 + 28 = 33 more battles.
    bool had_refresh_battles = cfg.has_section_key("shop", "last_refresh_battles");
    // The battle count at the last refresh is never ahead of the battle count.
    last_refresh_battles = had_refresh_battles
                               ? std::min(daily::count_of(cfg, "shop", "last_refresh_battles"), total_battles)
                               : total_battles;
    // The stored flag is has_visited itself: true means the first visit is over, and a missing key
    // means it is still to come.
    has_visited = cfg.get_bool("player", "shop_first_visit", false);
    shop_opening_progress = daily::count_of(cfg, "shop", "opening_progress");
    last_refresh_timestamp = cfg.get_int("shop", "last_refresh_timestamp", 0);

    Variant records = cfg.get_value("shop", "gacha_records");
    gacha_records = records.is_array() ? records.as_array() : Array();

    shop_items = Array();
    for (const Variant& stored : cfg.get_array("shop", "shop_items")) {
        // Entries that are not dictionaries are dropped, so the offers after them move down one
        // index.
        if (const Dictionary* d = stored.dict_ptr()) shop_items.push_back(offer_from_save(*d));
    }

    cached_gacha_stats = Dictionary();
    for (std::string_view key : GACHA_COUNTER_KEYS) cached_gacha_stats.set(key, daily::count_of(cfg, "gacha", key));

    selected_up = cfg.get_string("shop", "selected_up", DEFAULT_UP);
    skip_gacha_anim = cfg.get_bool("shop", "skip_gacha_anim", false);
    return had_refresh_battles;
}

void StoreState::write_to(ConfigFile& cfg) const {
    cfg.set_value("player", "points", currency);
    cfg.set_value("shop", "points", points);
    cfg.set_value("shop", "tickets", ten_pull_tickets);
    cfg.set_value("shop", "char_pity", char_pity);
    cfg.set_value("shop", "is_guaranteed", is_guaranteed);
    cfg.set_value("shop", "last_refresh_battles", last_refresh_battles);
    cfg.set_value("shop", "last_refresh_timestamp", last_refresh_timestamp);
    cfg.set_value("player", "shop_first_visit", has_visited);
    cfg.set_value("shop", "opening_progress", shop_opening_progress);
    cfg.set_value("shop", "selected_up", selected_up);
    cfg.set_value("shop", "skip_gacha_anim", skip_gacha_anim);
    // Trims what is saved, not what is in memory. With 130 records, slice(30, 130) stores the
    // newest 100, while the open store keeps all 130.
    int64_t n = gacha_records.size();
    cfg.set_value("shop", "gacha_records",
                  n > MAX_SAVED_RECORDS ? gacha_records.slice(n - MAX_SAVED_RECORDS, n) : gacha_records);
    Array offers;
    for (const Variant& offer : shop_items) offers.push_back(offer_for_save(offer.as_dict()));
    cfg.set_value("shop", "shop_items", offers);
}

// Separate from write_to, so a caller that changed the counters must call this as well. A counter
// missing from the dictionary is written as 0.
void StoreState::write_gacha_stats(ConfigFile& cfg) const {
    for (std::string_view key : GACHA_COUNTER_KEYS)
        cfg.set_value("gacha", key, cached_gacha_stats.get_int(Variant(key), 0));
}

}  // namespace cp
