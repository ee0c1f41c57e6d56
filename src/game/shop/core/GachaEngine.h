// GachaEngine: the store's pulls, headless. It pays a pull (battle points or
// a ten-pull ticket), rolls each result with the pity counter, the rate
// table, the 50/50 rate-up rule and the big guarantee, applies the ten-pull
// guarantee, and then writes everything in one save update: the payment and
// the gacha spending total, the grants (pets, cards to every pet, bag items),
// the nine counters, pity, guarantee, shop points and the pull record. Only
// after that do the daily reports, the VIP check and achievements run, and
// only then may the screen present the results, so leaving during an
// animation never loses a paid pull. The engine works on the StoreCore's
// state; `is_animating` stays set until the screen calls finish_presentation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "engine/core/Variant.h"

namespace cp {

class DailyQuests;
class StoreCore;

// What a pull request did: `started` false when it was refused or ignored
// (the merchant's line says why), else the results to present.
struct PullAction {
    bool started = false;
    std::string pull_type;  // "单抽", "十连", "十连券"
    Array results;
};

class GachaEngine {
public:
    struct ProbRow {
        std::string_view row;
        double weight;  // percent
        std::string_view type;
        int64_t star;
    };
    // Walked in this order; the weights sum to 100.
    static constexpr std::array<ProbRow, 9> gacha_prob = {{
        {"角色", 0.5, "角色", 5},
        {"技能装备", 2.0, "装备", 4},
        {"无技能装备", 5.0, "装备", 4},
        {"紫卡", 3.0, "卡牌", 5},
        {"粉卡", 4.0, "卡牌", 4},
        {"道具", 35.0, "道具", 3},
        {"蓝卡", 8.0, "卡牌", 3},
        {"绿卡", 22.0, "卡牌", 2},
        {"白卡", 20.5, "卡牌", 1},
    }};

    GachaEngine(StoreCore& store, Rng& rng, DailyQuests* quests);

    // A paid pull of 1 or 10.
    PullAction pull_gacha(int count);
    // A ten-pull paid with one ticket.
    PullAction use_ticket_pull();
    // The presentation ended (or its safety timer fired).
    void finish_presentation();

    // One roll: pity and shop points grow, the result is counted.
    Dictionary perform_single_pull();
    // Forced character rate in percent for the pity of the pull being made.
    static double forced_character_rate(int64_t pity);
    // The whole character chance in percent of the next pull at this pity
    // (before the pull): the forced rate plus 0.5 % of the rest.
    static double character_chance(int64_t pity_before);
    // The row a roll lands in for the pull's pity, from r in [0, 100).
    static std::string_view row_for_roll(double r, int64_t pity);
    void _apply_ten_pull_guarantee(Array& results);
    void _update_gacha_stats(const Dictionary& result);
    // All grants of one action into the caller's update.
    void _apply_gacha_results_batch(ConfigFile& cfg, const Array& results);
    void _check_gacha_achievements(const Array& results);

private:
    PullAction _run(int count, const char* pull_type, int64_t cost);
    Dictionary _character_result(bool& is_up);
    Dictionary _card_result(const Array& pool, int64_t star, const char* type, bool has_skill);
    Dictionary _item_result();

    StoreCore& _store;
    Rng& _rng;
    DailyQuests* _quests;
};

}  // namespace cp
