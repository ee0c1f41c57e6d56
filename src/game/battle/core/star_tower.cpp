// BattleCore: the Star Tower hand-off. Until the tower mode is written every
// battle is an arena battle: the tower fields keep their arena values.
#include "game/battle/core/BattleCore.h"

namespace cp {

void BattleCore::_load_star_tower_config() {
    _star_tower_active = false;
    _st_layer = 0;
    _st_boss_id = -1;
    _st_difficulty = 0;
    _st_hp_bonus = 0.0;
    _st_atk_bonus = 0;
    _st_multiplier = 1.0;
    _st_field_rule = "none";
}

void BattleCore::_override_star_tower_deck() {}

}  // namespace cp
