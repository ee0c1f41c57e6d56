// StarTowerBattle: the duel's side of the Star Tower battle mode. At set-up
// it takes the hand-off the tower screen left in `pending_battle` (and
// consumes it) and builds the boss's deck at the difficulty's card level;
// after a won tower battle it writes the run's progress, the first clears,
// the unlocked difficulties and the tower achievements into section
// `star_tower`; from the result panel it sets up the next layer or a fresh
// run. BattleCore holds one and calls it; the rest of the duel reads its
// fields (is the battle a tower battle, which boss, how much harder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "engine/core/Variant.h"
#include "game/save/SaveStore.h"

namespace cp {

class StarTowerBattle {
public:
    StarTowerBattle(SaveStore& save, Rng& rng) : _save(save), _rng(rng) {}

    // The hand-off of the battle under way; the defaults are an arena battle.
    bool _star_tower_active = false;
    int64_t _st_layer = 0;
    int64_t _st_boss_id = -1;
    int64_t _st_difficulty = 0;
    double _st_hp_bonus = 0.0;
    int64_t _st_atk_bonus = 0;
    double _st_multiplier = 1.0;
    std::string _st_field_rule = "none";

    // Reads and consumes the hand-off; a hand-off naming no boss (only a
    // damaged save) leaves an arena battle.
    void _load_star_tower_config();
    void _load_star_tower_config(const ConfigFile& saved);
    // The boss's named deck at the difficulty's card level.
    Array _override_star_tower_deck();
    int64_t _get_deck_min_level() const;
    // Card lookups by a deck list's names ("守护+" is 守护 at level 2).
    static Dictionary _parse_card_name(const std::string& card_name);  // {base, level}
    static Dictionary _find_card_scaled(const std::string& card_name, int64_t owner_pet_id, int64_t min_level);
    static Dictionary _find_card_data_by_name(const std::string& card_name, int64_t owner_pet_id);

    // The layers that have a boss, in order.
    static std::vector<Dictionary> _open_star_tower_layers();
    // star_tower/max_n_unlocked (0..MAX_DIFFICULTY + 1) and current_n
    // (0..MAX_DIFFICULTY) as saved, read within their range.
    static int64_t _saved_max_n_unlocked(const ConfigFile& cfg);
    static int64_t _saved_current_n(const ConfigFile& cfg);
    // The tower battle hand-off for a layer row at a difficulty (section pending_battle).
    static void _write_pending_battle(ConfigFile& cfg, const Dictionary& layer_row, int64_t difficulty);

    // Writes of a won tower battle into the battle's save; lines for the
    // result panel are added to `result_text`.
    static void _check_star_tower_achievements(ConfigFile& cfg, int64_t layer, int64_t boss_id, int64_t difficulty);
    void _write_star_tower_result_to_config(ConfigFile& cfg, std::string& result_text, int64_t player_pet_id,
                                            const Array& player_deck) const;

    // Both write the next battle into `pending_battle`; the first returns the
    // scene to open.
    std::string _start_star_tower_from_zero();
    void _configure_next_star_tower_layer(int64_t progress);

private:
    void _load_star_tower_defaults();
    bool _slime_spring_earned(int64_t player_pet_id, const Array& player_deck) const;

    SaveStore& _save;
    Rng& _rng;
};

}  // namespace cp
