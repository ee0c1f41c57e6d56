// BattleCore: deciding and ending the battle. end_battle freezes the duel
// and has BattleRewards write the outcome in one save (statistics, per-pet
// counters, experience, points, souls, a bag reward, Star Tower progress
// and the achievements set straight), then unlock the rest through the
// shared service (which saves by itself, so that comes after the battle's
// own save); it labels the result panel and reports to the daily quests.
// The three ways off the screen (flee, again, back) are here too.
#include <algorithm>
#include <set>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/BattleRewards.h"
#include "game/battle/core/LogText.h"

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
    bool win = player_win && !is_draw;
    _last_battle_win = win;
    services.report_win_streak(player_win, is_draw);
    turn_active = false;
    is_player_turn = false;
    view.set_end_turn_enabled(false);
    view.set_run_enabled(false);
    if (is_overflowing) _end_overflow();
    _turn_loop_wake.emit();

    BattleRewards rewards(*this, services);
    BattleRewards::Outcome outcome;
    // Loaded afresh right before the write, so the points and anything else
    // another writer changed during the battle are kept.
    save.update([&](ConfigFile& cfg) {
        outcome = rewards.write(cfg, win, is_draw);
        player_money = cfg.get_int("player", "points", 0);
    });
    result_text = outcome.result_text;
    player_pet_exp = outcome.pet_exp;
    player.souls = outcome.souls;
    player.souls_max = outcome.souls_max;
    rewards._check_battle_end_achievements(outcome, player_win, is_draw);
    _set_result_buttons(win);
    result_text += cat("\n获得 ", outcome.points, " 战斗点数");
    view.show_game_over(result_text);
    if (win) {
        services.complete_task("win_battle");
        services.check_win_target(enemy.pet_id);
        services.check_win_with_pet(player.pet_id);
    }
    update_hp_display();
}

void BattleCore::_set_result_buttons(bool win) {
    if (!star_tower._star_tower_active) {
        new_game_button_text = "新游戏";
        menu_button_text.clear();
        return;
    }
    int64_t progress = _save_int(save.load_section("star_tower"), "star_tower", "current_progress", 0);
    int64_t open = static_cast<int64_t>(StarTowerBattle::_open_star_tower_layers().size());
    new_game_button_text = win && progress > 0 && progress < open ? "继 续" : "再 战";
    menu_button_text = "返回游戏";
}

// Leaving mid-battle. The battle counts as over from the first step, so an
// enemy turn still under way records no result for it.
std::string BattleCore::_on_run_pressed() {
    if (battle_over) return "";
    battle_over = true;
    battle_fled = true;
    turn_active = false;
    is_player_turn = false;
    if (is_overflowing) _end_overflow();
    _turn_loop_wake.emit();
    if (turn_count <= 1 && battle_total_damage == 0 && battle_total_heal == 0) services.unlock_achievement("告辞");
    if (player.hp <= static_cast<int64_t>(player.max_hp * 0.02))
        services.unlock_achievement("溜了溜了", player.pet_id, enemy.pet_id);
    save.update([&](ConfigFile& cfg) {
        cfg.set_value("stats", "current_win_streak", 0);
        if (!star_tower._star_tower_active) return;
        cfg.set_value("star_tower", "current_progress", 0);
        cfg.set_value("star_tower", "failed_layer", -1);
    });
    return star_tower._star_tower_active ? "StarTower" : "MainMenu";
}

std::string BattleCore::_on_new_game_pressed() {
    if (!star_tower._star_tower_active) return "Battle";
    int64_t progress = _save_int(save.load_section("star_tower"), "star_tower", "current_progress", 0);
    int64_t open = static_cast<int64_t>(StarTowerBattle::_open_star_tower_layers().size());
    if (_last_battle_win && progress > 0 && progress < open) {
        star_tower._configure_next_star_tower_layer(progress);
        return "Battle";
    }
    return star_tower._start_star_tower_from_zero();
}

std::string BattleCore::_on_menu_pressed() {
    if (!star_tower._star_tower_active) return "MainMenu";
    save.update([](ConfigFile& cfg) { cfg.set_value("star_tower", "current_progress", 0); });
    return "StarTower";
}

}  // namespace cp
