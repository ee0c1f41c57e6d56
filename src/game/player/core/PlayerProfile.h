// PlayerProfile: the rules of the player's name, avatar and avatar frame on
// the player page: how a typed name is cleaned before it is stored, which
// picture an avatar id names, which avatars and frames the picker offers and
// which of them are unlocked.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "game/player/core/AchievementCatalogue.h"
#include "game/player/core/PlayerStats.h"

namespace cp::player {

inline constexpr int64_t PLAYER_AVATAR_ID = 1000;
inline constexpr std::string_view PLAYER_AVATAR_PATH = "assets/pets/avatars/player_avatar.png";
inline constexpr int64_t SKIN_AVATAR_BASE = 2000;
inline constexpr int NAME_MAX_LENGTH = 12;  // code points
inline constexpr std::string_view DEFAULT_PLAYER_NAME = "玩家名称";

// The name as it is stored: control characters (a pasted line break among
// them) removed, blanks trimmed at both ends, at most 12 code points.
// nullopt when nothing visible is left: the rename is refused.
std::optional<std::string> clean_player_name(std::string_view typed);

// The skin avatar id of a pet's skin: 2000 + pet id × 100 + skin index.
int64_t skin_avatar_id(int64_t pet_id, int64_t skin_index);
std::string skin_avatar_path(int64_t pet_id, int64_t skin_index);
// The header's picture for an avatar id: the player avatar for 1000, a skin
// avatar for 2000 and up, a pet's own avatar for any other id.
std::string avatar_texture_path(int64_t avatar_id);

struct AvatarPickerEntry {
    int64_t id = 0;
    std::string tex_path;
    std::string name;
    bool unlocked = false;
};

// The picker's avatars in order: every pet (unlocked when in
// `unlocked_pets`), the unlocked skin avatars whose picture exists, then the
// player avatar.
std::vector<AvatarPickerEntry> avatar_picker_entries(const ConfigFile& cfg, const std::vector<int64_t>& unlocked_pets,
                                                     const AssetExists& exists);

// "none" and every frame whose achievement's reward has been claimed.
std::set<std::string, std::less<>> _get_unlocked_frames(const ConfigFile& cfg);
// player/avatar_frame, "none" when absent.
std::string current_frame_id(const ConfigFile& cfg);

}  // namespace cp::player
