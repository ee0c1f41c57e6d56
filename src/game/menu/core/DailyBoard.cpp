/*
 * Turns the state of the daily-quest service into rows of text and flags, and presses on the panel
 * into toast messages. The board keeps no state of its own, only a reference, so the service must
 * outlive it. refresh() brings the service up to date before reading it; the two action methods
 * pass a press on and translate the result, with changed set only when the service accepted it.
 */
#include "game/menu/core/DailyBoard.h"

#include "game/data/PetDatabase.h"

namespace cp {

namespace {

int64_t progress_of(const DailyQuests& quests, const char* task) {
    return quests.task_progress.get_int(Variant(task), 0);
}

// The prefix goes before each line, the separator only between them: A and B with "获得 " and a
// newline become "获得 A", then "获得 B" on the next line.
std::string join(const Array& lines, const std::string& separator, const std::string& prefix = {}) {
    std::string out;
    for (const Variant& line : lines) {
        if (!out.empty()) out += separator;
        out += prefix + line.to_string();
    }
    return out;
}

}  // namespace

DailyBoard::DailyBoard(DailyQuests& quests) : _quests(quests) {}

DailyBoardRows DailyBoard::refresh() {
    // A day that ended since the last frame shows as the new day at once.
    _quests.check_date_reset();
    // Has to come before the rows are built, since task_text names the target pets.
    _quests.revalidate_pet_targets();
    DailyBoardRows rows;
    rows.activity = _quests.activity_points;
    rows.progress_text = "活跃度: " + std::to_string(rows.activity) + "/150";
    for (int threshold : CHEST_THRESHOLDS)
        rows.chests.push_back({threshold, std::to_string(threshold) + "宝箱", _quests.can_claim(threshold)});
    for (const DailyTask& task : TASK_LIST)
        rows.tasks.push_back({std::string(task.id), task_text(_quests, task), _quests.is_task_done(task.id)});
    rows.sign_enabled = !_quests.has_signed_today();
    rows.sign_label = rows.sign_enabled ? "今日签到" : "今日已签到";
    rows.sign_button = rows.sign_enabled ? "签到领奖" : "已签到";
    return rows;
}

// Tasks whose text holds a live value are matched by id; any other id falls through to its fixed
// name.
std::string DailyBoard::task_text(const DailyQuests& quests, const DailyTask& task) {
    const std::string_view id = task.id;
    if (id == "win_target") return "对战" + PetDatabase::get_pet_name(quests.target_pet_win) + "并获得战斗胜利";
    if (id == "win_with_pet") return "使用" + PetDatabase::get_pet_name(quests.target_pet_use) + "并获得战斗胜利";
    if (id == "use_card") {
        std::string count = std::to_string(quests.target_card_count);
        return "使用「" + quests.target_card_display + "」" + count + "次（" +
               std::to_string(progress_of(quests, "use_card")) + "/" + count + "）";
    }
    // Whole minutes, rounded down: 119 seconds show as 1.
    if (id == "online_30min") return "在线半小时（" + std::to_string(quests.online_seconds_today / 60) + "/30 分钟）";
    if (id == "spend_200") return "累积消耗200点数（" + std::to_string(progress_of(quests, "spend_200")) + "/200）";
    if (id == "win_streak_3") return "连续胜利3场（当前连胜 " + std::to_string(quests.today_win_streak) + "）";
    return std::string(task.name);
}

DailyAction DailyBoard::_on_sign_in() {
    Dictionary result = _quests.sign_in();
    // An empty result means no sign-in took place, which is different from a sign-in whose reward
    // list is empty.
    if (result.empty()) return {"今天已经签到过了", false};
    std::string gifts = join(result.get_array("rewards"), "\n", "获得 ");
    return {gifts.empty() ? "签到成功！" : "签到成功！\n" + gifts, true};
}

DailyAction DailyBoard::_on_claim_chest(int threshold) {
    Dictionary result = _quests.claim_reward(threshold);
    if (!result.get_bool("success", false)) return {"无法领取该宝箱", false};
    return {"领取了" + std::to_string(threshold) + "活跃度宝箱：" + join(result.get_array("rewards"), "、"), true};
}

}  // namespace cp
