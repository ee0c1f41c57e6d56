// The texts that mark a battle log line as noise (a refusal, a reminder):
// such a line is shown as it comes but not kept in the battle log that the
// log panel lists.
#pragma once

#include <cstddef>
#include <string_view>

namespace cp {

inline constexpr std::string_view LOG_NOISE_TEXTS[] = {
    "行动力不足",           "无法攻击",           "无法行动",           "无法使用",       "无法被你的卡宠使用",
    "敌人潜行中",           "潜行中，无法攻击",   "免疫冰冻",           "需要敌方冻结",   "该栏位没有装备",
    "请先选择要丢弃的手牌", "请点击对应的装备槽", "你被冻结，无法行动", "这是一张被动卡", "已绑定猴刀左葬",
    "手牌超过上限",         "请先完成弃牌",       "行动力不够",
};

// True when the line holds one of the texts, found the plain way. A text of
// fewer than two bytes counts for nothing (every text is a few characters).
constexpr bool holds_log_noise(std::string_view line) {
    for (std::string_view noise : LOG_NOISE_TEXTS)
        if (noise.size() >= 2 && line.find(noise) != std::string_view::npos) return true;
    return false;
}

// A log line written out in the code: whether the battle log keeps it is
// settled when the program is built, so the filter never reads it.
struct FixedLogLine {
    template <size_t N>
    explicit consteval FixedLogLine(const char (&line)[N]) : text(line, N - 1), kept(!holds_log_noise(text)) {}
    std::string_view text;
    bool kept;
};

}  // namespace cp
