// ShopGrants: what a purchase or a pull puts into the save file, applied to
// a ConfigFile inside the caller's one update, so the payment and the grant
// are written together. Shared by the shop's purchases and the gacha.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"

namespace cp::shop_grants {

inline constexpr int64_t DUPLICATE_POINTS = 200;
inline constexpr int64_t DUPLICATE_EXP = 500;

// One copy into the collection of its exclusive pet, else into the
// collection of every pet id of the pet table (bosses and locked pets too).
void add_card_to_collection(ConfigFile& cfg, const Dictionary& card);
// The item's bag count grows by `amount`.
void add_item_to_bag(ConfigFile& cfg, std::string_view item_name, int64_t amount = 1);
// Appends the pet to pets/unlocked and returns true; for a pet already there
// the duplicate becomes 200 battle points (added to `currency` and to
// player/points), 200 total_points_earned and 500 experience of that pet.
bool unlock_pet(ConfigFile& cfg, int64_t pet_id, int64_t& currency);

}  // namespace cp::shop_grants
