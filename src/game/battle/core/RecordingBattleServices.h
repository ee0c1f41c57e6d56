// RecordingBattleServices: a BattleServices that only remembers what it was
// asked, for tests and benchmarks of the headless duel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/battle/core/BattleServices.h"

namespace cp {

class RecordingBattleServices : public BattleServices {
public:
    struct Unlock {
        std::string name;
        int64_t player_pet = -1;
        int64_t enemy_pet = -1;
    };

    void unlock_achievement(const std::string& name, int64_t player_pet = -1, int64_t enemy_pet = -1) override;
    void report_use_card(const Dictionary& card) override;
    void report_win_streak(bool is_win, bool is_draw) override;
    bool check_win_target(int64_t enemy_pet) override;
    bool check_win_with_pet(int64_t player_pet) override;
    void complete_task(const std::string& task_id) override;
    void play_scene_bgm(const std::string& scene_type) override;

    bool has_unlock(std::string_view name) const;

    std::vector<Unlock> unlocks;     // every call, repeats included
    std::vector<std::string> calls;  // the other calls, as "name:argument"
};

}  // namespace cp
