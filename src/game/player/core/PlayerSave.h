// PlayerSave: how the player page reads and writes the save file. The page
// reads everything once when it opens and writes each change at once, by a
// fresh load, a change of its own keys and a write. A save that is missing or
// could not be read counts as unreadable: the page then shows its defaults
// and writes nothing, so it never creates a save from nothing or replaces
// one it could not read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp::player {

// False for a missing file and for one the store could not read (it then
// loads as empty).
bool is_readable(const ConfigFile& cfg);

// Loads afresh, applies `change` and writes at once; writes nothing when the
// save is unreadable or `change` returns false. True when it wrote.
bool update_save(SaveStore& store, const std::function<bool(ConfigFile&)>& change);

// The whole-number entries of a list of pet ids (other entries skipped).
std::vector<int64_t> pet_id_list(const Array& ids);
bool contains_id(const Array& ids, int64_t id);

// Entries of the current pet's collection plus its deck (player/pet_id, 0
// when absent); what the header's card label shows.
int64_t current_pet_card_count(const ConfigFile& cfg);

// The display name the gods' lines use for the player: player/name, or
// "契约者" when it is empty or still "玩家名称".
std::string display_name(const ConfigFile& cfg);

}  // namespace cp::player
