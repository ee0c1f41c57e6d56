/*
 * Changes the save through one load, change and write cycle, and reads ids, card counts and the
 * display name out of configs that are already loaded.
 */
#include "game/player/core/PlayerSave.h"

#include "game/data/PetSaveKeys.h"
#include "game/services/core/DailyRewards.h"

namespace cp::player {

bool is_readable(const ConfigFile& cfg) { return !cfg.get_sections().empty(); }

bool update_save(SaveStore& store, const std::function<bool(ConfigFile&)>& change) {
    ConfigFile cfg = store.load();
    // The readability test comes first, so the callback does not run on an empty config.
    if (!is_readable(cfg) || !change(cfg)) return false;
    return store.save(cfg);
}

std::vector<int64_t> pet_id_list(const Array& ids) {
    std::vector<int64_t> out;
    for (const Variant& v : ids)
        if (v.is_int()) out.push_back(v.as_int());
    return out;
}

bool contains_id(const Array& ids, int64_t id) {
    for (const Variant& v : ids)
        if (v.is_int() && v.as_int() == id) return true;
    return false;
}

int64_t current_pet_card_count(const ConfigFile& cfg) {
    int pet = daily::current_pet_id(cfg);
    // Counts entries, not kinds: a card held twice adds two.
    return cfg.get_array("pets", save_keys::collection_key(pet)).size() +
           cfg.get_array("pets", save_keys::deck_key(pet)).size();
}

std::string display_name(const ConfigFile& cfg) {
    std::string name = cfg.get_string("player", "name");
    // The comparison binds before the conditional, so both cases give the fallback.
    return name.empty() || name == "玩家名称" ? "契约者" : name;
}

}  // namespace cp::player
