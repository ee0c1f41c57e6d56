// BattleCore: the player's turn cycle: the turn start with its bookkeeping,
// skipped turns, mana and draws, and the end of the turn, which hands the
// duel back to the turn loop (turn_loop.cpp) for the enemy's turn.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/PetDatabase.h"

namespace cp {

Task<> BattleCore::start_player_turn() {
    view.set_hand_dimmed(false);
    random_pet_line(true);
    if (battle_over) co_return;
    _begin_player_turn();
    if (_time_limit_reached()) co_return;
    show_battle_log("【回合 " + num(turn_count) + "】" + player.pet_name + " " + num(player.hp) + "/" +
                    num(player.max_hp) + "｜" + enemy.pet_name + " " + num(enemy.hp) + "/" + num(enemy.max_hp));
    apply_turn_start_effects(true);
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
    player.temp_defense = player.weapon_data.get_string("name") == "灵魂锁链" ? player.mirror_temp_defense : 0;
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

void BattleCore::_tick_snake_form(bool is_player) {
    Side& s = side(is_player);
    if (!s.snake_active) return;
    s.snake_turns_left -= 1;
    if (s.snake_turns_left <= 0)
        _end_snake_form(is_player, false);
    else
        show_battle_log(std::string(is_player ? "" : "敌方") + "蛇珠形态剩余 " + num(s.snake_turns_left) + " 回合");
}

// The rest of a turn the player gets to play: draws, growth, mana.
Task<> BattleCore::_start_played_turn() {
    // Mana that draws (field effect 1) or field effect 10 give before the
    // refill would be overwritten by it; it is added again afterwards.
    int64_t mana_before = player.mana;
    co_await _even_turn_and_extra_draws();
    int64_t gained_before_refill = std::max<int64_t>(0, player.mana - mana_before);
    _periodic_growth_tick();
    _reset_player_flags();
    _recharge_weapon_dianle();
    _renew_player_mana(gained_before_refill);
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

void BattleCore::_renew_player_mana(int64_t gained_before_refill) {
    _apply_pending_cap_changes(true);
    int64_t growth_limit = _has_field_buff(26) ? 99 : (_has_field_buff(2) || _has_field_buff(11)) ? 10 : MAX_MANA;
    _grow_mana_cap(true, growth_limit);
    if (_has_field_buff(11)) player.mana_cap = 10;
    _refill_mana(true);
    if (_has_field_buff(20)) player.mana_cap = player.mana = 999;
    if (_has_field_buff(53)) {
        player.mana_cap += 5;
        player.mana = player.mana_cap;
    }
    if (gained_before_refill > 0)
        player.mana = std::max(player.mana, std::min(player.mana + gained_before_refill, _get_mana_ceiling()));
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
    show_battle_log("时间限制：已达 " + num(limit) + " 回合，自动战败");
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
    _apply_pending_cap_changes(true);
    _grow_mana_cap(true, MAX_MANA);
    _refill_mana(true);
    view.update_mana_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    view.set_end_turn_enabled(false);
    turn_active = false;
    co_await view.pause(0.4);
    co_await _force_end_turn(silenced);
}

Task<> BattleCore::_even_turn_and_extra_draws() {
    if (turn_count % 2 == 0) {
        for (const Variant& row : Array(active_field_buffs)) {
            int64_t id = row.as_dict().get_int("id", 0);
            if (id == 9) {
                co_await draw_card(true, true);
            } else if (id == 10) {
                player.mana = std::max(player.mana, std::min(player.mana + 1, _get_mana_ceiling()));
                view.update_mana_display();
            }
        }
    }
    int64_t extra = player.extra_draw_next;
    for (int64_t i = 0; i < extra; ++i) co_await draw_card(true, true);
    player.extra_draw_next = 0;
}

void BattleCore::_periodic_growth_tick() {
    if (turn_count % 5 != 0 || !PetDatabase::has_tag(player.pet_id, "periodic_growth")) return;
    if (turn_count == 10 && _has_field_buff(12)) return;
    _raise_hp_to_cap(true, static_cast<int64_t>(player.max_hp * 0.05));
    player.permanent_attack += 1;
    player.vulnerable += 1;
}

void BattleCore::_reset_player_flags() {
    if (player.weapon_data.get_string("name") == "灵魂锁链") {
        player.immune = enemy.immune;
        player.stealth = enemy.stealth;
        player.reflect = enemy.reflect;
        player.next_damage_mult = enemy.next_damage_mult;
    } else {
        player.immune = player.stealth = player.reflect = false;
        player.next_damage_mult = 1.0;
    }
}

// 点了: a turn that starts without having been hit since the last one
// heals 10 % and raises the next hit.
void BattleCore::_recharge_weapon_dianle() {
    if (player.weapon_data.get_string("name") == "点了" && !player.got_hit) {
        _raise_hp_to_cap(true, static_cast<int64_t>(player.max_hp * 0.1));
        player.next_damage_mult = 1.5;
        show_battle_log("回能触发：回复10%生命，下次伤害+50%");
    }
    player.got_hit = false;
}

void BattleCore::_apply_pending_cap_changes(bool is_player) {
    Side& s = side(is_player);
    if (s.cost_up > 0) {
        s.mana_cap = std::max<int64_t>(s.mana_cap - s.cost_up, 1);
        s.cost_up = 0;
    }
    if (s.cost_down > 0) {
        // A rise never lowers a cap that field effects have lifted above MAX_MANA.
        s.mana_cap = std::max(s.mana_cap, std::min(s.mana_cap + s.cost_down, MAX_MANA));
        s.cost_down = 0;
    }
}

void BattleCore::_grow_mana_cap(bool is_player, int64_t growth_limit) {
    Side& s = side(is_player);
    if (s.first_turn)
        s.first_turn = false;
    else
        s.mana_cap = std::min(s.mana_cap + 1, growth_limit);
}

void BattleCore::_refill_mana(bool is_player) {
    Side& s = side(is_player);
    if (PetDatabase::has_tag(s.pet_id, "mana_storage"))
        s.mana = std::max<int64_t>(0, s.mana_cap + s.stored_mana - s.mana_penalty_next);
    else
        s.mana = std::clamp<int64_t>(s.mana_cap - s.mana_penalty_next, 0, _get_mana_ceiling());
    s.stored_mana = 0;
    s.mana_penalty_next = 0;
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
    if (!skip_heart_demons) co_await _trigger_all_hand_heart_demons(true);
    _settle_player_turn_end();
    if (player.pet_id == 7 && player.hp > 0 && enemy.hp > 0) {
        _trigger_break_flow(true);
        if (battle_over) co_return;
    }
    // The turn loop runs the enemy's turn and the next turn start.
    _end_player_turn_to_loop();
}

void BattleCore::_settle_player_turn_end() {
    player.corroded = false;
    view.update_buff_display(true);
    view.update_buff_display(false);
    player.stored_mana = PetDatabase::has_tag(player.pet_id, "mana_storage") ? player.mana : 0;
    if (_has_field_buff(2)) player.extra_draw_next = player.mana;
    if (_has_field_buff(17)) {
        int64_t bonus = player.mana / 2;
        if (bonus > 0) {
            player.damage_boost += bonus;
            show_battle_log("溢出转化：+" + num(bonus) + " 临时攻击");
        }
    }
    player.heavy_stacks = 0;
}

Task<> BattleCore::enemy_think_delay(double min_time, double max_time) {
    co_await view.pause(rng.randf_range(min_time, max_time));
}

}  // namespace cp
