// BattleCore: deciding and ending the battle. end_battle freezes the duel
// and shows the result; the rewards and statistics it writes to the save
// are still to come.
#include "game/battle/core/BattleCore.h"

namespace cp {

bool BattleCore::check_game_over() {
    if (battle_over) return true;
    if (player.hp <= 0 && enemy.hp <= 0) {
        end_battle(false, true);
        return true;
    }
    if (player.hp <= 0) {
        if (enemy.hp == 1) services.unlock_achievement("棋差一招", player.pet_id, enemy.pet_id);
        end_battle(false);
        return true;
    }
    if (enemy.hp <= 0) {
        end_battle(true);
        return true;
    }
    return false;
}

void BattleCore::end_battle(bool player_win, bool is_draw) {
    if (battle_over) return;
    battle_over = true;
    _last_battle_win = player_win && !is_draw;
    services.report_win_streak(player_win, is_draw);
    turn_active = false;
    is_player_turn = false;
    view.set_end_turn_enabled(false);
    view.set_run_enabled(false);
    std::string result = is_draw      ? "同归于尽！双方都倒下了"
                         : player_win ? "胜利！你击败了 " + enemy.pet_name
                                      : "败北…你的卡宠 " + player.pet_name + " 倒下了";
    view.show_game_over(result);
}

}  // namespace cp
