// BattleCore: the player's turn cycle: the turn start with its bookkeeping,
// skipped turns, mana and draws, and the end of the turn, which hands the
// duel back to the turn loop (turn_loop.cpp) for the enemy's turn.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

Task<> BattleCore::start_player_turn() {
    view.set_hand_dimmed(false);
    random_pet_line(true);
    if (battle_over) co_return;
    _begin_player_turn();
    if (_time_limit_reached()) co_return;
    show_battle_log(cat("【回合 ", turn_count, "】", player.pet_name, " ", player.hp, "/", player.max_hp, "｜",
                        enemy.pet_name, " ", enemy.hp, "/", enemy.max_hp));
    apply_turn_start_effects(true);
    // A player killed by its turn-start effects gets nothing more of the
    // turn, as the enemy's turn start does.
    if (battle_over) co_return;
    _tick_snake_form(true);
    if (player.skip_next_turn) {
        co_await _run_skipped_turn(true);
        co_return;
    }
    if (player.frozen) {
        if (player.frozen_turns > 0) {
            co_await _run_skipped_turn(false);
            co_return;
        }
        player.frozen = false;
        player.frozen_turns = 0;
        show_battle_log("你的冻结解除了");
        view.update_buff_display(true);
    }
    co_await _start_played_turn();
}

// The bookkeeping every player turn start does first, played or skipped.
void BattleCore::_begin_player_turn() {
    _player_turn_ended = false;
    is_player_turn = true;
    turn_active = true;
    current_turn_played = false;
    _reset_player_turn_counters();
    player.temp_defense = _is_named(player.weapon_data, "灵魂锁链") ? player.mirror_temp_defense : 0;
    _tick_glasses_bonus(true);
    if (player.stealth) {
        ach_stealth_streak += 1;
        if (ach_stealth_streak >= 3) services.unlock_achievement("鬼魅", player.pet_id, enemy.pet_id);
    } else {
        ach_stealth_streak = 0;
    }
    ach_turn_heal = 0;
    _process_prayers(true);
    enemy.immune_locked = enemy.stealth_locked = enemy.reflect_locked = false;
    _take_back_draw_attack(true);
    if (!player.first_turn) {
        turn_count += 1;
        view.update_turn_label(turn_count);
    }
}

// The rest of a turn the player gets to play: draws, growth, mana.
Task<> BattleCore::_start_played_turn() {
    co_await _renew_for_played_turn(true);
    view.update_mana_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    int64_t draws = (player.mana_cap >= 10 || turn_count >= 5) ? 2 : 1;
    for (int64_t i = 0; i < draws; ++i) co_await draw_card(true, true);
    _update_dynamic_costs_in_hand(true);
    if (!is_overflowing) view.set_end_turn_enabled(true);
    view.update_field_buff_label(_field_buff_label_text());
    view.set_overdraft_visible(_has_field_buff(16) && is_player_turn && turn_active && !battle_over);
}

void BattleCore::_reset_player_turn_counters() {
    player._fb_cards_this_turn = 0;
    enemy._fb_cards_this_turn = 0;
    player._fb_turn_played = false;
    player._fb_first_attack_done = false;
    player._fb_derived_this_turn = false;
}

// Field effect 3's draw attack ends at the side's next turn start, even when
// an attack has spent it already; field effect 50 may fire again.
void BattleCore::_take_back_draw_attack(bool is_player) {
    Side& s = side(is_player);
    if (s.field_buff_tracker.has("buff3_attack")) {
        s.damage_boost = std::max<int64_t>(0, s.damage_boost - s.field_buff_tracker.get_int("buff3_attack", 0));
        s.field_buff_tracker.erase("buff3_attack");
    }
    s.field_buff_tracker.erase("buff50_used");
}

bool BattleCore::_time_limit_reached() {
    if (!_has_field_buff(39)) return false;
    int64_t limit = _has_field_buff(12) ? 24 : 15;
    if (turn_count < limit) return false;
    show_battle_log(cat("时间限制：已达 ", limit, " 回合，自动战败"));
    end_battle(false);
    return true;
}

// A silenced or frozen turn: flags cleared, cap and mana renewed, then the
// turn ends by itself after a short pause in which nothing can be played.
Task<> BattleCore::_run_skipped_turn(bool silenced) {
    if (silenced) {
        player.skip_next_turn = false;
        show_battle_log("你被沉默笼罩，跳过本回合！");
    } else {
        show_battle_log("你被冻结，跳过回合！");
        player.frozen_turns -= 1;
    }
    player.immune = player.stealth = player.reflect = false;
    _grow_cap_of_skipped_turn(true);
    _refill_mana(true);
    view.update_mana_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    view.set_end_turn_enabled(false);
    turn_active = false;
    co_await view.pause(0.4);
    co_await _force_end_turn(silenced);
}

void BattleCore::_on_end_turn_pressed() {
    if (!is_player_turn || !turn_active || battle_over) return;
    if (is_overflowing) {
        show_battle_log("请先完成弃牌！");
        return;
    }
    if (_count_non_skill_cards(true) > _get_max_hand_size(true))
        _open_overflow();
    else
        _force_end_turn();
}

Task<> BattleCore::_force_end_turn(bool skip_heart_demons) {
    if (!is_player_turn || battle_over) co_return;
    turn_active = false;
    deselect_card();
    arrange_hand(true);
    enemy.stealth = false;
    view.set_end_turn_enabled(false);
    if (!skip_heart_demons && _holds_heart_demon(true)) co_await _trigger_all_hand_heart_demons(true);
    _settle_turn_end(true);
    if (player.pet_id == 7 && player.hp > 0 && enemy.hp > 0) {
        _trigger_break_flow(true);
        if (battle_over) co_return;
    }
    // The turn loop runs the enemy's turn and the next turn start.
    _end_player_turn_to_loop();
}

Task<> BattleCore::enemy_think_delay(double min_time, double max_time) {
    return view.pause(rng.randf_range(min_time, max_time));
}

}  // namespace cp
