// GachaRecords: what the records popup lists. It walks the pull records
// newest first, keeps those the filter lets through (at most 200), reads an
// older entry form without results as one result, and gives every result
// its chip text and rarity class, every entry its badge class and pity text.
// Missing fields take the popup's defaults, so a damaged entry still lists.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

enum class ChipClass { RATE_UP, OFF_RATE, SKILL_EQUIP, STAR5, STAR4, STAR3, STAR2, STAR1 };
enum class BadgeClass { SINGLE, TEN, TICKET, OTHER };

struct RecordChip {
    std::string text;  // prefix ("★", "歪" or none) and name
    ChipClass cls = ChipClass::STAR1;
};

struct RecordRow {
    std::string pull_type;
    BadgeClass badge = BadgeClass::OTHER;
    std::string pity_text;  // "保底 %d/%d"
    std::vector<RecordChip> chips;
};

namespace gacha_records {

inline constexpr size_t MAX_SHOWN = 200;
inline constexpr std::array<std::string_view, 5> FILTERS = {"全部", "单抽", "十连", "十连券", "只看角色"};

RecordChip make_result_chip(const Dictionary& result);
std::vector<RecordRow> rows(const Array& records, std::string_view filter);

}  // namespace gacha_records

}  // namespace cp
