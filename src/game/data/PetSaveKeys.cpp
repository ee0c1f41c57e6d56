#include "game/data/PetSaveKeys.h"

namespace cp::save_keys {

std::string pet_key(std::string_view before, int64_t pet_id, std::string_view after) {
    std::string key(before);
    key += std::to_string(pet_id);
    key += after;
    return key;
}

std::string collection_key(int64_t pet_id) { return pet_key("collection_", pet_id); }
std::string deck_key(int64_t pet_id) { return pet_key("deck_", pet_id); }

}  // namespace cp::save_keys
