// BattleServices: what the duel asks of the game's shared services (the
// achievement unlock, the daily reports, the music). The game passes an
// adapter over DailyQuests and GlobalAudio; tests pass a recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"

namespace cp {

class BattleServices {
public:
    virtual ~BattleServices() = default;

    // Sets the achievement once, with the pets of the battle (-1: none).
    // It writes the save file itself.
    virtual void unlock_achievement(const std::string& name, int64_t player_pet = -1, int64_t enemy_pet = -1) = 0;
    // Daily reports: a card the player played, the result for the win streak,
    // the day's target pets, a finished daily task.
    virtual void report_use_card(const Dictionary& card) = 0;
    virtual void report_win_streak(bool is_win, bool is_draw) = 0;
    virtual bool check_win_target(int64_t enemy_pet) = 0;
    virtual bool check_win_with_pet(int64_t player_pet) = 0;
    virtual void complete_task(const std::string& task_id) = 0;
    // The track of a scene type ("battle", "shop", "generic").
    virtual void play_scene_bgm(const std::string& scene_type) = 0;
};

}  // namespace cp
