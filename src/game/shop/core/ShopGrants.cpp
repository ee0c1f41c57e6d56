#include "game/shop/core/ShopGrants.h"

#include <string>

#include "game/data/PetDatabase.h"
#include "game/services/core/DailyRewards.h"

namespace cp::shop_grants {

namespace {

void append_copy(ConfigFile& cfg, int64_t pet_id, const Dictionary& card) {
    std::string key = daily::collection_key(static_cast<int>(pet_id));
    Variant stored = cfg.get_value("pets", key);
    Array collection = stored.is_array() ? stored.as_array() : Array();
    collection.push_back(card.duplicate(true));
    cfg.set_value("pets", key, collection);
}

}  // namespace

void add_card_to_collection(ConfigFile& cfg, const Dictionary& card) {
    if (card.has("exclusive_pet")) {
        append_copy(cfg, card.get_int("exclusive_pet", 0), card);
        return;
    }
    for (int64_t id : PetDatabase::get_all_ids()) append_copy(cfg, id, card);
}

void add_item_to_bag(ConfigFile& cfg, std::string_view item_name, int64_t amount) {
    daily::add_int(cfg, "bag", item_name, amount);
}

bool unlock_pet(ConfigFile& cfg, int64_t pet_id, int64_t& currency) {
    Variant stored = cfg.get_value("pets", "unlocked");
    Array unlocked = stored.is_array() ? stored.as_array() : Array();
    for (const Variant& id : unlocked) {
        if (!id.is_number() || id.as_int() != pet_id) continue;
        currency += DUPLICATE_POINTS;
        cfg.set_value("player", "points", currency);
        daily::add_int(cfg, "stats", "total_points_earned", DUPLICATE_POINTS);
        daily::add_int(cfg, "pets", "pet_" + std::to_string(pet_id) + "_exp", DUPLICATE_EXP);
        return false;
    }
    unlocked.push_back(pet_id);
    cfg.set_value("pets", "unlocked", unlocked);
    return true;
}

}  // namespace cp::shop_grants
