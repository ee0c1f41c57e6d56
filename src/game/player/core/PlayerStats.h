// PlayerStats: the texts of the player page's statistics page, computed once
// from the save when the page opens: six core numbers, eight detail rows,
// seven collection rows and nine gacha counters. A value that is zero or
// missing reads "暂无" where the page says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ConfigFile.h"

namespace cp::player {

struct StatItem {
    std::string key;  // core cells: the stat's key; rows: the label
    std::string label;
    std::string value;
};

struct GachaChip {
    std::string label;
    std::string key;  // of section gacha
    int64_t count = 0;
};

// Whether a picture exists under the asset root (the screen passes the
// resource loader's check; tests a temporary folder's).
using AssetExists = std::function<bool(std::string_view path)>;

struct PlayerStatistics {
    std::vector<StatItem> core_data;
    std::vector<StatItem> detail_records;
    std::vector<StatItem> collection_records;
    std::vector<GachaChip> gacha_data;

    // Every value at its start: "暂无" and 0 (also what an unreadable save shows).
    static PlayerStatistics defaults();
    // `pet_names` are the character dex's entries, `info_titles` the lore
    // codex's titles.
    static PlayerStatistics compute(const ConfigFile& cfg, const std::vector<std::string>& pet_names,
                                    const std::vector<std::string>& info_titles, const AssetExists& exists);

    const std::string& value(std::string_view key_or_label) const;  // "" when none
    int64_t gacha(std::string_view label) const;
};

// "0.0%" with no battle, else the rate with one decimal and "%".
std::string _calc_win_rate(int64_t wins, int64_t battles);

}  // namespace cp::player
