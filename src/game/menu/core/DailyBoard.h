// DailyBoard: what the main menu's daily panel shows and does, over the
// daily-quest service: the day's activity and its three chests, the twelve
// tasks with their live texts, and the sign-in. A refresh first keeps the
// day's pet targets valid for the save as it is now.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/core/DailyQuests.h"

namespace cp {

struct DailyChestRow {
    int threshold = 0;
    std::string text;  // "50宝箱"
    bool enabled = false;
};

struct DailyTaskRow {
    std::string id;
    std::string text;
    bool done = false;
};

struct DailyBoardRows {
    int64_t activity = 0;
    std::string progress_text;  // "活跃度: 30/150"
    std::vector<DailyChestRow> chests;
    std::vector<DailyTaskRow> tasks;
    std::string sign_label;   // "今日签到" / "今日已签到"
    std::string sign_button;  // "签到领奖" / "已签到"
    bool sign_enabled = false;
};

// A press on the panel: the toast, and whether anything changed (then the
// menu redraws its labels and the panel).
struct DailyAction {
    std::string message;
    bool changed = false;
};

class DailyBoard {
public:
    static constexpr std::array<int, 3> CHEST_THRESHOLDS = {50, 100, 150};

    explicit DailyBoard(DailyQuests& quests);

    // Re-validates the pet targets (and saves the daily state), then reads
    // every row.
    DailyBoardRows refresh();
    static std::string task_text(const DailyQuests& quests, const DailyTask& task);

    DailyAction _on_sign_in();
    DailyAction _on_claim_chest(int threshold);

private:
    DailyQuests& _quests;
};

}  // namespace cp
