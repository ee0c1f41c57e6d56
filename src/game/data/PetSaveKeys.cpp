/*
 * Builds save keys by joining text around a pet id, and reads a pet's level through such a key.
 */
#include "game/data/PetSaveKeys.h"

#include <algorithm>

namespace cp::save_keys {

std::string pet_key(std::string_view before, int64_t pet_id, std::string_view after) {
    std::string key(before);
    key += std::to_string(pet_id);
    key += after;
    return key;
}

std::string collection_key(int64_t pet_id) { return pet_key("collection_", pet_id); }
std::string deck_key(int64_t pet_id) { return pet_key("deck_", pet_id); }

int64_t pet_level(const ConfigFile& cfg, int64_t pet_id) {
    // A stored 0 reads as 1 and 250 as 100; the save itself stays unchanged.
    return std::clamp<int64_t>(cfg.get_int("pets", pet_key("pet_", pet_id, "_level"), 1), 1, PET_MAX_LEVEL);
}

}  // namespace cp::save_keys
