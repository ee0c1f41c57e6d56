// BattleRewards: the bookkeeping at the end of a battle. Into the save the
// battle's end has just loaded it writes, in their order, the statistics and
// per-pet counters, the achievements set straight, the count of owned cards,
// experience, points, souls and the bag reward, and a tower battle's
// progress; after that save it unlocks the achievements that go through the
// shared service (which saves by itself). It reads the duel through a const
// reference and hands back what the duel shows and keeps.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ConfigFile.h"
#include "game/battle/core/BattleServices.h"

namespace cp {

class BattleCore;

class BattleRewards {
public:
    BattleRewards(const BattleCore& battle, BattleServices& services) : _b(battle), _services(services) {}

    // What the duel takes back from the writes.
    struct Outcome {
        int64_t points = 0;       // earned in this battle
        std::string result_text;  // the outcome line, and a tower battle's lines
        int64_t pet_exp = 0;      // the pet's experience as written
        int64_t souls = 0;        // the player's souls as written
        int64_t souls_max = 0;
        int64_t win_streak = 0;   // the streaks as written
        int64_t lose_streak = 0;
    };
    // Every write of the battle's end into `cfg`, loaded afresh.
    Outcome write(ConfigFile& cfg, bool win, bool is_draw) const;
    // After the save: the achievements unlocked through the service.
    void _check_battle_end_achievements(const Outcome& written, bool player_win, bool is_draw) const;

    // Set straight into the save, once: no meta record and no automatic reward.
    static void _set_achievement_straight(ConfigFile& cfg, const std::string& name);
    // Experience from a level to the next.
    static int64_t _battle_exp_req(int64_t level);

private:
    void _record_battle_statistics(ConfigFile& cfg, bool win, bool is_draw) const;
    void _grant_win_achievements(ConfigFile& cfg) const;
    static void _check_battle_achievements(ConfigFile& cfg, int64_t player_pet_id, int64_t enemy_pet_id);
    static void _count_owned_cards(ConfigFile& cfg);
    void _pay_battle_rewards(ConfigFile& cfg, bool win, bool is_draw, Outcome& out) const;
    int64_t _battle_points(ConfigFile& cfg, bool win, bool is_draw, std::string& result_text) const;

    const BattleCore& _b;
    BattleServices& _services;
};

}  // namespace cp
