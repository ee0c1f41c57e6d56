// BattleCore: the steps of a turn that both sides take, each written once
// for a side: the snake form's count-down, the even-turn and extra draws,
// periodic growth, the one-use flags, the weapon 点了, the mana cap and the
// refill, and the settlement at the end of a turn. Where the turn cycles of
// the two sides differ (the enemy's cap never grows past MAX_MANA, the
// player alone turns spare mana into attack), the difference is a branch.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

void BattleCore::_tick_snake_form(bool is_player) {
    Side& s = side(is_player);
    if (!s.snake_active) return;
    s.snake_turns_left -= 1;
    if (s.snake_turns_left <= 0)
        _end_snake_form(is_player, false);
    else
        show_battle_log(cat(is_player ? "" : "敌方", "蛇珠形态剩余 ", s.snake_turns_left, " 回合"));
}

// What a played turn of either side renews before its draws, in the order
// both turn cycles give.
Task<> BattleCore::_renew_for_played_turn(bool is_player) {
    Side& s = side(is_player);
    // Mana that draws (field effect 1) or field effect 10 give before the
    // refill would be overwritten by it; it is added again afterwards.
    int64_t mana_before = s.mana;
    // Only a turn with draws to make may take time.
    if ((turn_count % 2 == 0 && !active_field_buffs.empty()) || s.extra_draw_next != 0)
        return _renew_after_draws(is_player, mana_before);
    _finish_renewal(is_player, mana_before);
    return Task<>::finished();
}

Task<> BattleCore::_renew_after_draws(bool is_player, int64_t mana_before) {
    co_await _even_turn_and_extra_draws(is_player);
    _finish_renewal(is_player, mana_before);
}

void BattleCore::_finish_renewal(bool is_player, int64_t mana_before) {
    int64_t gained_before_refill = std::max<int64_t>(0, side(is_player).mana - mana_before);
    _periodic_growth_tick(is_player);
    _renew_one_use_flags(is_player);
    _recharge_weapon_dianle(is_player);
    _renew_mana(is_player, gained_before_refill);
}

Task<> BattleCore::_even_turn_and_extra_draws(bool is_player) {
    Side& s = side(is_player);
    if (turn_count % 2 == 0) {
        for (const Variant& row : Array(active_field_buffs)) {
            int64_t id = row.as_dict().get_int("id", 0);
            if (id == 9) {
                co_await draw_card(is_player, true);
            } else if (id == 10) {
                s.mana = std::max(s.mana, std::min(s.mana + 1, _get_mana_ceiling()));
                if (is_player) view.update_mana_display();
            }
        }
    }
    int64_t extra = s.extra_draw_next;
    for (int64_t i = 0; i < extra; ++i) co_await draw_card(is_player, true);
    s.extra_draw_next = 0;
}

void BattleCore::_periodic_growth_tick(bool is_player) {
    Side& s = side(is_player);
    if (turn_count % 5 != 0 || !PetDatabase::has_tag(s.pet_id, "periodic_growth")) return;
    if (turn_count == 10 && _has_field_buff(12)) return;
    _raise_hp_to_cap(is_player, static_cast<int64_t>(s.max_hp * 0.05));
    s.permanent_attack += 1;
    s.vulnerable += 1;
}

// The immune, stealth and reflect flags a side gained last turn end now,
// and its multiplier returns to 1.0; with 灵魂锁链 they are copied from
// the opponent instead.
void BattleCore::_renew_one_use_flags(bool is_player) {
    Side& s = side(is_player);
    const Side& o = side(!is_player);
    if (s.weapon_data.get_string(CardKey::name) == "灵魂锁链") {
        s.immune = o.immune;
        s.stealth = o.stealth;
        s.reflect = o.reflect;
        s.next_damage_mult = o.next_damage_mult;
    } else {
        s.immune = s.stealth = s.reflect = false;
        s.next_damage_mult = 1.0;
    }
}

// 点了: a turn that starts without having been hit since the last one
// heals 10 % and raises the next hit.
void BattleCore::_recharge_weapon_dianle(bool is_player) {
    Side& s = side(is_player);
    if (s.weapon_data.get_string(CardKey::name) == "点了" && !s.got_hit) {
        _raise_hp_to_cap(is_player, static_cast<int64_t>(s.max_hp * 0.1));
        s.next_damage_mult = 1.5;
        show_battle_log(is_player ? "回能触发：回复10%生命，下次伤害+50%" : "敌方回能触发：回复10%生命，下次伤害+50%");
    }
    s.got_hit = false;
}

void BattleCore::_renew_mana(bool is_player, int64_t gained_before_refill) {
    Side& s = side(is_player);
    _apply_pending_cap_changes(is_player);
    // The enemy's cap never grows past MAX_MANA; the player's grows to 10
    // with field effects 2 and 11, and to 99 with 26.
    int64_t growth_limit = MAX_MANA;
    if (is_player)
        growth_limit = _has_field_buff(26) ? 99 : (_has_field_buff(2) || _has_field_buff(11)) ? 10 : MAX_MANA;
    _grow_mana_cap(is_player, growth_limit);
    if (is_player && _has_field_buff(11)) s.mana_cap = 10;
    _refill_mana(is_player);
    if (_has_field_buff(20)) s.mana_cap = s.mana = 999;
    if (_has_field_buff(53)) {
        s.mana_cap += 5;
        s.mana = s.mana_cap;
    }
    if (gained_before_refill > 0)
        s.mana = std::max(s.mana, std::min(s.mana + gained_before_refill, _get_mana_ceiling()));
}

// A skipped turn still grows the cap, but never past MAX_MANA, whatever the
// field effects.
void BattleCore::_grow_cap_of_skipped_turn(bool is_player) {
    _apply_pending_cap_changes(is_player);
    _grow_mana_cap(is_player, MAX_MANA);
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

// A "mana_storage" pet adds the mana it stored, with no upper bound, unless
// the refill is `plain` (the enemy's skipped turn); every other refill is
// kept within the mana ceiling.
void BattleCore::_refill_mana(bool is_player, bool plain) {
    Side& s = side(is_player);
    if (!plain && PetDatabase::has_tag(s.pet_id, "mana_storage"))
        s.mana = std::max<int64_t>(0, s.mana_cap + s.stored_mana - s.mana_penalty_next);
    else
        s.mana = std::clamp<int64_t>(s.mana_cap - s.mana_penalty_next, 0, _get_mana_ceiling());
    s.stored_mana = 0;
    s.mana_penalty_next = 0;
}

// The end of a side's turn: corrosion ends, spare mana is stored or turned
// into draws (and, for the player, into attack), heavy stacks clear.
void BattleCore::_settle_turn_end(bool is_player) {
    Side& s = side(is_player);
    s.corroded = false;
    if (is_player) {
        view.update_buff_display(true);
        view.update_buff_display(false);
    }
    s.stored_mana = PetDatabase::has_tag(s.pet_id, "mana_storage") ? s.mana : 0;
    if (_has_field_buff(2)) s.extra_draw_next = s.mana;
    if (is_player && _has_field_buff(17)) {
        int64_t bonus = s.mana / 2;
        if (bonus > 0) {
            s.damage_boost += bonus;
            show_battle_log(cat("溢出转化：+", bonus, " 临时攻击"));
        }
    }
    s.heavy_stacks = 0;
}

}  // namespace cp
