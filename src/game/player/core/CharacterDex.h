// CharacterDex: the player page's character dex (every pet of the catalogue,
// its unlock state, level and wins) and the two collectible backgrounds that
// only the collect-everything achievement counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"

namespace cp::player {

struct CharEntry {
    std::string name;
    std::string race;
    std::string desc;  // the pet's trait text
    bool unlocked = false;
    int64_t level = 1;
    int64_t kills = 0;
    int64_t endless = 0;
};

struct BgEntry {
    std::string key;
    std::string name;
    std::string path;
    std::string desc;
    std::string unlock_desc;
    bool unlocked = false;
};

class CharacterDex {
public:
    // One entry per pet of the catalogue, in catalogue order, locked.
    static std::vector<CharEntry> _build_char_pool();
    // bg_default and bg_all_six, locked.
    static std::vector<BgEntry> build_bg_pool();

    // The search rule shared by both lists: everything for a blank text,
    // else the trimmed lower-cased keyword inside one of the texts.
    static bool matches(std::string_view search_text, std::initializer_list<std::string_view> texts);

    // The stats window's body for a character, reading affection, wins and
    // battles from the save at the tap.
    static std::string stats_body(const CharEntry& entry, const ConfigFile& cfg);
};

}  // namespace cp::player
