/*
 * Each request becomes a record that can be read back after a duel: an unlock goes to `unlocks`
 * with its pets, the rest become strings in `calls`, in the order they arrive. The two win checks
 * note the pet they were asked about and answer false.
 */
#include "game/battle/core/RecordingBattleServices.h"

#include <algorithm>

#include "game/data/CardKeys.h"

namespace cp {

void RecordingBattleServices::unlock_achievement(const std::string& name, int64_t player_pet, int64_t enemy_pet) {
    unlocks.push_back({name, player_pet, enemy_pet});
}

void RecordingBattleServices::report_use_card(const Dictionary& card) {
    calls.push_back("report_use_card:" + card.get_string(CardKey::name));
}

void RecordingBattleServices::report_win_streak(bool is_win, bool is_draw) {
    // The draw flag is looked at first, so is_win and is_draw both true give
    // "report_win_streak:draw".
    calls.push_back(std::string("report_win_streak:") + (is_draw ? "draw" : is_win ? "win" : "loss"));
}

bool RecordingBattleServices::check_win_target(int64_t enemy_pet) {
    calls.push_back("check_win_target:" + std::to_string(enemy_pet));
    return false;
}

bool RecordingBattleServices::check_win_with_pet(int64_t player_pet) {
    calls.push_back("check_win_with_pet:" + std::to_string(player_pet));
    return false;
}

void RecordingBattleServices::complete_task(const std::string& task_id) { calls.push_back("complete_task:" + task_id); }

void RecordingBattleServices::play_scene_bgm(const std::string& scene_type) {
    calls.push_back("play_scene_bgm:" + scene_type);
}

// Looks at the name alone; the pets stored with an unlock play no part.
bool RecordingBattleServices::has_unlock(std::string_view name) const {
    return std::any_of(unlocks.begin(), unlocks.end(), [&](const Unlock& u) { return u.name == name; });
}

}  // namespace cp
