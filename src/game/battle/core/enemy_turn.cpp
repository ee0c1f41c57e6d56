// BattleCore: the enemy's turn. Until the enemy's play is written the enemy
// only takes its turn and hands it straight back.
#include "game/battle/core/BattleCore.h"

namespace cp {

Task<> BattleCore::enemy_turn(bool) {
    if (battle_over) co_return;
    is_player_turn = false;
    co_return;
}

}  // namespace cp
