// BattleCore: the duel's turn loop. One task, started by open_battle once
// the set-up is done, runs the whole battle: under field effect 55 the
// enemy's opening turn, then the player's turn and the enemy's turn in turn
// until the battle is over. No rule calls the next turn: the rule that ends
// a turn (_force_end_turn for the player, the end of enemy_turn) returns
// here, so turns skipped one after another never nest and the loop's stack
// and frames stay the same however long the duel runs.
#include "engine/time/Awaiters.h"
#include "game/battle/core/BattleCore.h"

namespace cp {

Task<> BattleCore::run_turn_loop() {
    if (_has_field_buff(55)) co_await enemy_turn(true);
    while (!battle_over) {
        co_await start_player_turn();
        // A played turn lasts until the player ends it; a skipped turn has
        // ended itself by now.
        while (!_player_turn_ended && !battle_over) co_await wait_signal(_turn_loop_wake);
        // Over during the player's own turn (a card, the flight, the break flow).
        if (!_player_turn_ended) break;
        co_await enemy_turn();
    }
}

void BattleCore::_end_player_turn_to_loop() {
    _player_turn_ended = true;
    _turn_loop_wake.emit();
}

}  // namespace cp
