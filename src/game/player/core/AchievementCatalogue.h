// AchievementCatalogue: the player page's fixed tables of honours: the 55
// achievements in display order, the reward each one's claim grants, the six
// titles and the avatar frames that claims make available. Rows are keyed by
// their Chinese display names, which are also their keys in the save.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Variant.h"

namespace cp::player {

struct AchievementText {
    std::string_view icon;    // shown in the item's badge
    std::string_view name;    // display name and save key
    std::string_view desc;    // one line, at most 25 characters
    std::string_view how;     // shown after "获取方式："
    std::string_view reward;  // shown after "奖励：" (display only)
};

struct TitleText {
    std::string_view name;
    std::string_view desc;
    std::string_view how;
};

struct AvatarFrame {
    std::string_view id;
    std::string_view name;
    std::string_view path;        // empty: no picture
    Vector2 offset;               // added to the centred position; y grows downward
    std::string_view claimed_by;  // achievement whose claim unlocks it; empty: always
};

inline constexpr int ACHIEVEMENT_COUNT = 55;

const std::array<AchievementText, ACHIEVEMENT_COUNT>& ACH_LIST_DATA();
const std::array<TitleText, 6>& TITLE_LIST_DATA();
const std::array<AvatarFrame, 6>& AVATAR_FRAMES();

// Achievement name -> reward row: `type` and its parameters (Dictionary so
// that a missing parameter reads its default like any stored record).
const Dictionary& ACHIEVEMENT_REWARDS();

// The frame row with that id, or null.
const AvatarFrame* find_frame(std::string_view id);

// The six initial pets whose unlock sets "初代卡宠".
inline constexpr std::array<int64_t, 6> INITIAL_PET_IDS = {0, 1, 2, 3, 4, 5};

}  // namespace cp::player
