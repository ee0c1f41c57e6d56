/*
 * Passes the duel's achievement, quest and music calls on to two services found through the scene
 * tree, narrowing pet ids to int on the way.
 */
#include "game/battle/GameBattleServices.h"

#include "game/services/DailyQuestsService.h"
#include "game/services/MusicService.h"

namespace cp {

// Both lookups happen once, here, and the raw pointers are kept, so the result must not be used
// after either service is gone.
GameBattleServices GameBattleServices::of(SceneTree* tree) {
    return GameBattleServices(DailyQuestsService::get(tree), MusicService::get(tree));
}

void GameBattleServices::unlock_achievement(const std::string& name, int64_t player_pet, int64_t enemy_pet) {
    if (_daily) _daily->unlock_achievement(name, static_cast<int>(player_pet), static_cast<int>(enemy_pet));
}

void GameBattleServices::report_use_card(const Dictionary& card) {
    if (_daily) _daily->report_use_card(card);
}

void GameBattleServices::report_win_streak(bool is_win, bool is_draw) {
    if (_daily) _daily->report_win_streak(is_win, is_draw);
}

// A missing daily service short-circuits to false, so the caller can't tell it from a target not
// met.
bool GameBattleServices::check_win_target(int64_t enemy_pet) {
    return _daily && _daily->check_win_target(static_cast<int>(enemy_pet));
}

bool GameBattleServices::check_win_with_pet(int64_t player_pet) {
    return _daily && _daily->check_win_with_pet(static_cast<int>(player_pet));
}

void GameBattleServices::complete_task(const std::string& task_id) {
    if (_daily) _daily->complete_task(task_id);
}

void GameBattleServices::play_scene_bgm(const std::string& scene_type) {
    if (_audio) _audio->play_scene_bgm(scene_type);
}

}  // namespace cp
