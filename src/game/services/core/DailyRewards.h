// Small save-file helpers shared by the daily tasks, the sign-in, the
// achievement rewards and the shop: the current pet, counters, card kinds,
// adding a copy to a collection and the three starter cards that small
// rewards draw from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "engine/core/Variant.h"

namespace cp::daily {

// player/pet_id, 0 when absent.
int current_pet_id(const ConfigFile& cfg);
// Adds to an integer key (absent or not a number counts as 0), saturating.
void add_int(ConfigFile& cfg, std::string_view section, std::string_view key, int64_t amount);
// A counter as saved (absent or not a number counts as 0), never below 0.
int64_t count_of(const ConfigFile& cfg, std::string_view section, std::string_view key);
// The kind of a card: its base_name, or its name when it has no base_name.
std::string card_key(const Dictionary& card);
// Appends a copy of the card to the pet's collection (a stored value that
// is not a list counts as empty). Every writer that adds a copy to a
// collection outside the deck builder goes through it.
void append_to_collection(ConfigFile& cfg, int64_t pet_id, const Dictionary& card);
// The same for the current pet.
void append_to_collection(ConfigFile& cfg, const Dictionary& card);
// Sets the achievement and its new flag.
void set_achievement_flags(ConfigFile& cfg, std::string_view name);
bool has_achievement(const ConfigFile& cfg, std::string_view name);

// "爪击-", "守护-", "舔伤-" as small rewards store them (fresh records).
Array starter_cards();
// Appends one starter card, chosen uniformly, to the current pet's
// collection; returns its name.
std::string append_random_starter(ConfigFile& cfg, Rng& rng);

}  // namespace cp::daily
