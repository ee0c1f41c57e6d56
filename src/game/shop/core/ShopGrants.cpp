/*
 * Records cards, bag items and pets in the ConfigFile it is handed, leaving the write to disk to
 * its caller. Cards and items go through the daily helpers. A pet goes into the unlocked list or,
 * when it is already there, turns into points and experience.
 */
#include "game/shop/core/ShopGrants.h"

#include <string>

#include "engine/core/Saturating.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/services/core/DailyRewards.h"

namespace cp::shop_grants {

void add_card_to_collection(ConfigFile& cfg, const Dictionary& card) {
    if (card.has("exclusive_pet")) {
        daily::append_to_collection(cfg, static_cast<int>(card.get_int("exclusive_pet", 0)), card);
        return;
    }
    for (int64_t id : PetDatabase::get_all_ids()) daily::append_to_collection(cfg, id, card);
}

void add_item_to_bag(ConfigFile& cfg, std::string_view item_name, int64_t amount) {
    daily::add_int(cfg, "bag", item_name, amount);
}

bool unlock_pet(ConfigFile& cfg, int64_t pet_id, int64_t& currency) {
    // A missing or non-array value counts as no pets unlocked, and the push below then stores a
    // proper array.
    Variant stored = cfg.get_value("pets", "unlocked");
    Array unlocked = stored.is_array() ? stored.as_array() : Array();
    for (const Variant& id : unlocked) {
        if (!id.is_number() || id.as_int() != pet_id) continue;
        // The caller's balance and player/points must move together: a later write of the old
        // balance would wipe out the bonus.
        currency = sat_add(currency, DUPLICATE_POINTS);
        cfg.set_value("player", "points", currency);
        daily::add_int(cfg, "stats", "total_points_earned", DUPLICATE_POINTS);
        daily::add_int(cfg, "pets", save_keys::pet_key("pet_", pet_id, "_exp"), DUPLICATE_EXP);
        return false;
    }
    unlocked.push_back(pet_id);
    cfg.set_value("pets", "unlocked", unlocked);
    return true;
}

}  // namespace cp::shop_grants
