// PetSaveKeys: the save keys that carry a pet's id, spelled in one place
// for every screen and service: "collection_3" and "deck_3" (section pets),
// "pet_5_skin", "saved_decks_2", "initial_cards_granted_0" and the like;
// and the pet's level as every reader takes it from the save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"

namespace cp::save_keys {

// `before`, the pet id, then `after`: pet_key("pet_", 5, "_skin") is "pet_5_skin".
std::string pet_key(std::string_view before, int64_t pet_id, std::string_view after = {});
// The pet's collection and deck, lists of card copies in section pets.
std::string collection_key(int64_t pet_id);
std::string deck_key(int64_t pet_id);

inline constexpr int64_t PET_MAX_LEVEL = 100;
// pets/pet_<id>_level (1 when absent), read within 1..PET_MAX_LEVEL: a
// hand-edited level cannot reach the level rules' sums out of range.
int64_t pet_level(const ConfigFile& cfg, int64_t pet_id);

}  // namespace cp::save_keys
