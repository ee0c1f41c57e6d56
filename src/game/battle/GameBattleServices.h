// GameBattleServices: the duel's services as the running game provides them:
// achievements and daily reports through the DailyQuests service, the music
// through GlobalAudio. Either may be missing (a tree without the services);
// its calls then do nothing.
#pragma once

#include "game/battle/core/BattleServices.h"

namespace cp {

class DailyQuests;
class GlobalAudio;
class SceneTree;

class GameBattleServices : public BattleServices {
public:
    GameBattleServices(DailyQuests* daily, GlobalAudio* audio) : _daily(daily), _audio(audio) {}
    static GameBattleServices of(SceneTree* tree);

    void unlock_achievement(const std::string& name, int64_t player_pet = -1, int64_t enemy_pet = -1) override;
    void report_use_card(const Dictionary& card) override;
    void report_win_streak(bool is_win, bool is_draw) override;
    bool check_win_target(int64_t enemy_pet) override;
    bool check_win_with_pet(int64_t player_pet) override;
    void complete_task(const std::string& task_id) override;
    void play_scene_bgm(const std::string& scene_type) override;

private:
    DailyQuests* _daily;
    GlobalAudio* _audio;
};

}  // namespace cp
