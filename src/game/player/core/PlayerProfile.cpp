/*
 * Cleans typed names, turns avatar ids into picture paths and lists what the picker can offer,
 * reading from the config it is given and writing nothing. Avatar ids share one number space: pet
 * ids as they stand, one fixed id for the player and a high range for skins. skin_avatar_id packs
 * a pet and skin into that range and avatar_texture_path unpacks them, so the two must change
 * together.
 */
#include "game/player/core/PlayerProfile.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/core/utf8.h"
#include "game/data/PetDatabase.h"
#include "game/deck/core/PetSkins.h"
#include "game/player/core/PlayerSave.h"

namespace cp::player {

namespace {

// Covers the ASCII controls, DEL (0x7F) and the C1 range up to 0x9F.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::optional<std::string> clean_player_name(std::string_view typed) {
    std::vector<char32_t> kept;
    for (char32_t c : utf8::decode(typed))
        if (!is_control(c)) kept.push_back(c);
    std::string name = utf8::strip_edges(utf8::encode(kept));
    // Trimmed again because the cut can leave a new blank at the end: eleven letters, a space and
    // more text cut to 12 would end in that space.
    name = utf8::strip_edges(utf8::substr(name, 0, NAME_MAX_LENGTH));
    if (utf8::is_blank(name)) return std::nullopt;
    return name;
}

int64_t skin_avatar_id(int64_t pet_id, int64_t skin_index) {
    // Pet 3 with skin 2 gives 2000 + 300 + 2 = 2302. The skin index has to stay below 100, or the
    // id would read as another pet's.
    return sat_add(SKIN_AVATAR_BASE + pet_id * 100, skin_index);
}

std::string skin_avatar_path(int64_t pet_id, int64_t skin_index) {
    return "assets/pets/skins/avatars/pet_" + std::to_string(pet_id) + "_skin_" + std::to_string(skin_index) +
           "_avatar.png";
}

std::string avatar_texture_path(int64_t avatar_id) {
    if (avatar_id == PLAYER_AVATAR_ID) return std::string(PLAYER_AVATAR_PATH);
    if (avatar_id >= SKIN_AVATAR_BASE) {
        // For 2302 the key is 302, which splits into pet 3 and skin 2.
        int64_t skin_key = avatar_id - SKIN_AVATAR_BASE;
        return skin_avatar_path(skin_key / 100, skin_key % 100);
    }
    return "assets/pets/avatars/pet_avatar_" + std::to_string(avatar_id) + ".png";
}

std::vector<AvatarPickerEntry> avatar_picker_entries(const ConfigFile& cfg, const std::vector<int64_t>& unlocked_pets,
                                                     const AssetExists& exists) {
    std::vector<AvatarPickerEntry> entries;
    std::vector<int64_t> ids = PetDatabase::get_all_ids();
    for (int64_t id : ids) {
        bool unlocked = std::find(unlocked_pets.begin(), unlocked_pets.end(), id) != unlocked_pets.end();
        entries.push_back({id, PetDatabase::get_avatar(id), PetDatabase::get_pet_name(id), unlocked});
    }
    Variant stored = cfg.get_value("pets", "skins_unlocked");
    // A missing value or one of another type counts as no skins unlocked.
    Dictionary skins_unlocked = stored.is_dict() ? stored.as_dict() : Dictionary();
    for (int64_t id : ids) {
        Array skins = PetDatabase::get_skins(id);
        for (const Variant& v : PetSkins::unlocked_in(skins_unlocked, id)) {
            if (!v.is_int() || v.as_int() <= 0) continue;
            int64_t index = v.as_int();
            std::string path = skin_avatar_path(id, index);
            if (!exists(path)) continue;
            std::string name = skins.at_or_null(index).as_dict().get_string("name");
            entries.push_back({skin_avatar_id(id, index), path, name.empty() ? "皮肤" : name, true});
        }
    }
    entries.push_back({PLAYER_AVATAR_ID, std::string(PLAYER_AVATAR_PATH), "玩家", true});
    return entries;
}

std::set<std::string, std::less<>> _get_unlocked_frames(const ConfigFile& cfg) {
    std::set<std::string, std::less<>> frames{"none"};
    if (!is_readable(cfg)) return frames;
    // A frame with an empty claimed_by is not added here, as no claim could unlock it.
    for (const AvatarFrame& f : AVATAR_FRAMES())
        if (!f.claimed_by.empty() && cfg.get_bool("achievements_claimed", f.claimed_by, false))
            frames.insert(std::string(f.id));
    return frames;
}

std::string current_frame_id(const ConfigFile& cfg) { return cfg.get_string("player", "avatar_frame", "none"); }

}  // namespace cp::player
