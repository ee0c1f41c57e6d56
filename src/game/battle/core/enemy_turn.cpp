// BattleCore: the enemy's turn up to its play loop. It mirrors the player's
// turn start for the enemy, may skip the turn (silence, freeze, an empty
// hand), renews the mana cap and the mana, draws, equips every item it can
// pay for and starts its active skills. The play loop, the settlement and
// the hand-limit discard follow in enemy_play_loop.cpp.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

Task<> BattleCore::enemy_turn(bool skip_end_settlement) {
    _enemy_turn_opening(skip_end_settlement);
    if (battle_over) co_return;
    _enemy_turn_start_effects();
    if (battle_over) co_return;
    // Awaited into variables: GCC 12 mishandles a co_return in an if whose
    // condition awaits a task.
    bool skipped = false;
    if (enemy.skip_next_turn || enemy.frozen) skipped = co_await _enemy_skipped_turn();
    if (skipped) co_return;
    bool goes_on = co_await _enemy_mana_and_draws();
    if (!goes_on) co_return;
    // Each pass looks only at cards of its kind: none in hand, no pass.
    if (_enemy_holds([](const CardFacts& f) { return f.equipment; })) co_await _enemy_equipment_pass();
    if (_enemy_holds([](const CardFacts& f) { return f.skill && !f.passive; })) co_await _enemy_skill_pass();
    if (battle_over) co_return;
    _choose_enemy_strategy();
    co_await _enemy_play_loop();
    if (battle_over) co_return;
    co_await _enemy_settle_turn();
}

// Steps up to the first test of the battle's end: the dimmed hand, the
// player's turn bonus, the per-turn counters, armour, glasses and prayers.
void BattleCore::_enemy_turn_opening(bool skip_end_settlement) {
    view.set_hand_dimmed(true);
    if (!skip_end_settlement) {
        battle_turn_bonus += current_turn_played ? 1.0 : 0.2;
        current_turn_played = false;
    }
    is_player_turn = false;
    player._fb_cards_this_turn = 0;
    enemy._fb_cards_this_turn = 0;
    enemy._fb_turn_played = enemy._fb_first_attack_done = enemy._fb_derived_this_turn = false;
    enemy.temp_defense = _is_named(enemy.weapon_data, "灵魂锁链") ? enemy.mirror_temp_defense : 0;
    _tick_glasses_bonus(false);
    _process_prayers(false);
    _clean_hand(false);
}

// The enemy counts its snake form down before its turn-start effects.
void BattleCore::_enemy_turn_start_effects() {
    player.immune_locked = player.stealth_locked = player.reflect_locked = false;
    _take_back_draw_attack(false);
    _tick_snake_form(false);
    apply_turn_start_effects(false);
    _update_dynamic_costs_in_hand(false);
    _enemy_turn_values.is_player_feather = PetDatabase::has_tag(player.pet_id, "debuff_x3");
    _enemy_turn_values.is_player_wu_qian = PetDatabase::has_tag(player.pet_id, "immune_freeze");
}

// Once per turn, before the play loop: what the scoring weighs cards by.
std::string BattleCore::_choose_enemy_strategy() {
    EnemyTurnValues& t = _enemy_turn_values;
    t.player_estimated_damage =
        player.damage_boost + player.permanent_attack + player.equip_attack + 2 * live_count(player.hand);
    t.enemy_atk_bonus = enemy.damage_boost + enemy.equip_attack + enemy.permanent_attack;
    int64_t max_single_damage = 0, bonus_cards = 0;
    for (const CardHandle& c : enemy.hand) {
        const CardFacts& f = c.facts();
        if (!c.is_live() || f.passive || f.equipment || f.skill) continue;
        if (f.attack) max_single_damage = std::max(max_single_damage, f.damage);
        if (f.boost > 0) bonus_cards += 1;
    }
    int64_t estimated_burst = max_single_damage + t.enemy_atk_bonus + 3 * bonus_cards;
    if (estimated_burst >= player.hp + player.temp_defense + player.equip_defense)
        t.strategy = "execute";
    else if (enemy.hp <= static_cast<int64_t>(enemy.max_hp * 0.3))
        t.strategy = "survive";
    else if (player.hp <= static_cast<int64_t>(player.max_hp * 0.35))
        t.strategy = "aggressive";
    else
        t.strategy = "normal";
    if (player.reflect && enemy.hp <= static_cast<int64_t>(enemy.max_hp * 0.5)) t.strategy = "survive";
    return t.strategy;
}

// Silence and freeze skip the turn. True when the turn ended here.
Task<bool> BattleCore::_enemy_skipped_turn() {
    if (enemy.skip_next_turn) {
        enemy.skip_next_turn = false;
        show_battle_log("敌方被沉默笼罩，跳过本回合！");
        enemy.immune = enemy.stealth = enemy.reflect = false;
        _grow_cap_of_skipped_turn(false);
        _refill_mana(false, true);
        view.update_enemy_mana_display();
        enemy._fb_turn_played = enemy._fb_first_attack_done = enemy._fb_derived_this_turn = false;
        view.update_buff_display(false);
        co_await enemy_discard_excess();
        check_game_over();
        co_return true;
    }
    if (!enemy.frozen) co_return false;
    if (enemy.frozen_turns <= 0) {
        enemy.frozen = false;
        show_battle_log("敌方冻结解除了");
        co_return false;
    }
    // A frozen skip keeps the enemy's immunity, stealth and reflect.
    show_battle_log("敌人被冻结，跳过回合！");
    enemy.frozen_turns -= 1;
    _grow_cap_of_skipped_turn(false);
    _refill_mana(false, true);
    _settle_turn_end(false);
    _enemy_refresh();
    co_await enemy_discard_excess();
    check_game_over();
    co_return true;
}

void BattleCore::_enemy_refresh() {
    update_hp_display();
    view.update_enemy_mana_display();
    view.update_pile_labels();
    view.update_buff_display(true);
    view.update_buff_display(false);
}

// Mana, draws and the quick heal. False when the turn ended here.
Task<bool> BattleCore::_enemy_mana_and_draws() {
    co_await _renew_for_played_turn(false);
    _enemy_refresh();
    _enemy_quick_heal();
    int64_t draws = (enemy.mana_cap >= 10 || turn_count >= 5) ? 2 : 1;
    for (int64_t i = 0; i < draws && !battle_over; ++i) co_await draw_card(false, true);
    co_await enemy_think_delay(0.3, 0.5);
    if (battle_over) co_return false;
    if (live_count(enemy.hand) == 0) {
        enemy.corroded = false;
        view.update_buff_display(true);
        view.update_buff_display(false);
        co_await enemy_discard_excess();
        check_game_over();
        co_return false;
    }
    if (player.hp <= 0) co_return false;
    co_return true;
}

// Pet 6 holding three 再生 and hurt plays the first of them before drawing;
// this play is outside the play loop and counts for nothing there.
void BattleCore::_enemy_quick_heal() {
    if (enemy.pet_id != 6 || static_cast<double>(enemy.hp) / enemy.max_hp >= 0.9) return;
    const CardHandle* first = nullptr;
    int regens = 0;
    for (const CardHandle& c : enemy.hand) {
        if (!c.is_live() || !_is_named(c.record(), "再生")) continue;
        if (!first) first = &c;
        if (++regens == 3) break;
    }
    if (regens < 3) return;
    CardHandle card = *first;
    Dictionary data = card.card_data();
    int64_t cost = data.get_int(CardKey::cost, 0);
    if (enemy.mana < cost) return;
    enemy.mana -= cost;
    _remove_from_hand(card);
    int64_t healed = _gain_heal(false, data.get_int(CardKey::heal, 0));
    if (healed > 0) _label_at_hero(false, signed_num('+', healed));
    enemy.discard_pile.push_back(data);
    card.free();
    view.card_to_pile(card, ViewPoint::discard_zone(false), 0.3);
    arrange_hand(false);
    show_battle_log(cat("米粒：清理再生 ×1（+", healed, "血）"));
    _enemy_refresh();
}

bool BattleCore::_enemy_holds(bool (*kind)(const CardFacts&)) const {
    return std::any_of(enemy.hand.begin(), enemy.hand.end(),
                       [&](const CardHandle& c) { return c.is_live() && kind(c.facts()); });
}

// Every item it can pay for, in hand order; a later item of a slot replaces
// an earlier one.
Task<> BattleCore::_enemy_equipment_pass() {
    for (const CardHandle& card : std::vector<CardHandle>(enemy.hand)) {
        if (battle_over) co_return;
        if (!card.is_live() || !card.facts().equipment) continue;
        Dictionary data = card.card_data();
        if (data.get_int(CardKey::cost, 0) > enemy.mana) continue;
        if (data.get_string(CardKey::card_type) == "weapon" && enemy.bound_weapon) continue;
        co_await enemy_think_delay(0.3, 0.5);
        if (battle_over) co_return;
        if (card.is_live()) equip_card(card, false);
    }
}

// Active skills are started and left to run: the turn goes on meanwhile.
Task<> BattleCore::_enemy_skill_pass() {
    for (const CardHandle& card : std::vector<CardHandle>(enemy.hand)) {
        if (battle_over) co_return;
        if (!card.is_live() || !card.facts().skill || card.facts().passive) continue;
        Dictionary data = card.card_data();
        if (data.get_int(CardKey::cost, 0) > enemy.mana || _enemy_skips_execution(data)) continue;
        co_await enemy_think_delay(0.3, 0.5);
        if (battle_over) co_return;
        if (card.is_live()) execute_skill(card);
    }
}

bool BattleCore::_enemy_skips_execution(const Dictionary& skill) {
    if (skill.get_string(CardKey::skill_effect) != "execute_chance") return false;
    if (player.stealth) return true;
    if (player.pet_id == 5 && std::any_of(player.hand.begin(), player.hand.end(), [](const CardHandle& c) {
            return c.is_live() && c.facts().passive && c.facts().effect == CardDatabase::ANTI_EXECUTE;
        }))
        return true;
    return rng.randf() > 0.4;
}

}  // namespace cp
