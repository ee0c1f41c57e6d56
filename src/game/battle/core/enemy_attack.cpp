// BattleCore: the enemy's attack cards: the ordinary hit with its bonuses,
// first-attack field effects, the player's armour, immunity and the debuff
// the card lays; and the two attacks that ignore the card's damage, damage
// by hand size (暗涌) and damage by the player's max HP (洪流).
#include <algorithm>
#include <cmath>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/EnemyPlay.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

using Effect = CardDatabase::Effect;

// The debuff an enemy attack lays on the player, by the card's effect. `d`
// is the damage before armour, `m` 3 against the tripling pet, else 1.
struct AttackDebuff {
    int64_t effect;
    void (*apply)(BattleCore& core, const Dictionary& card, int64_t d, int64_t m);
};

int64_t reduce(BattleCore& core, int64_t amount) { return core._apply_debuff_reduction(true, amount); }

const AttackDebuff ATTACK_DEBUFFS[] = {
    {Effect::FREEZE,
     [](BattleCore& core, const Dictionary& card, int64_t d, int64_t) {
         if (d <= 0) return;
         if (PetDatabase::has_tag(core.player.pet_id, "immune_freeze")) {
             core.show_battle_log("乌鹞免疫冰冻");
             return;
         }
         core.player.frozen = true;
         core.player.frozen_turns = card.get_int(CardKey::freeze_turns, 2);
     }},
    {Effect::COST_UP,
     [](BattleCore& core, const Dictionary&, int64_t, int64_t m) { core.player.cost_up += reduce(core, m); }},
    {Effect::COST_DOWN, [](BattleCore& core, const Dictionary&, int64_t, int64_t) { core.enemy.cost_down += 1; }},
    {Effect::IMMUNE, [](BattleCore& core, const Dictionary&, int64_t, int64_t) { core.enemy.immune = true; }},
    {Effect::STEALTH, [](BattleCore& core, const Dictionary&, int64_t, int64_t) { core.enemy.stealth = true; }},
    {Effect::REFLECT, [](BattleCore& core, const Dictionary&, int64_t, int64_t) { core.enemy.reflect = true; }},
    {Effect::BURN,
     [](BattleCore& core, const Dictionary&, int64_t, int64_t m) { core.player.burn_stacks += reduce(core, 2 * m); }},
    {Effect::COLD,
     [](BattleCore& core, const Dictionary& card, int64_t, int64_t m) {
         int64_t c = core._apply_cold_reduction(true, card.get_int(CardKey::cold_stacks, 1) * m);
         core.player.cold_stacks += reduce(core, c);
     }},
    {Effect::POISON,
     [](BattleCore& core, const Dictionary& card, int64_t, int64_t m) {
         core.player.poison_stacks += reduce(core, card.get_int(CardKey::poison_stacks, 1) * m);
     }},
    {Effect::PARASITE,
     [](BattleCore& core, const Dictionary&, int64_t, int64_t m) { core.player.parasite_stacks += reduce(core, m); }},
};

}  // namespace

Task<> BattleCore::_enemy_attack(EnemyPlay play) {
    const Dictionary& data = play.data;
    int64_t effect = data.get_int(CardKey::effect, Effect::NONE);
    int64_t d = _get_dynamic_damage(data, false);
    int64_t bonus = enemy.damage_boost + enemy.equip_attack + enemy.permanent_attack;
    if (data.get_text(CardKey::damage_formula) == "3 + 5%_current_hp") d = 3 + static_cast<int64_t>(enemy.hp * 0.05);
    if (enemy.heavy_stacks > 0) d = std::max<int64_t>(0, d - 1);
    d = _apply_tower_factor(false, d);
    if (effect == Effect::DAMAGE_BY_HAND) {
        co_await _enemy_damage_by_hand(std::move(play), bonus);
        co_return;
    }
    if (effect == Effect::MAX_HP_DAMAGE) {
        co_await _enemy_max_hp_damage(std::move(play));
        co_return;
    }
    // The heavy status has already lowered the card's damage; the bonus
    // and the multiplier come after it here.
    d += _spend_attack_bonus(false, true);
    d = static_cast<int64_t>(d * enemy.next_damage_mult);
    enemy.next_damage_mult = 1.0;
    d = _enemy_first_attack(d);
    HitArmour hit = _hit_armour(true, d);
    bool immune = player.immune;
    _enemy_land_hit(play, d, hit);
    _enemy_after_hit();
    if (!immune) {
        int64_t m = _enemy_turn_values.is_player_feather ? 3 : 1;
        for (const AttackDebuff& rule : ATTACK_DEBUFFS)
            if (rule.effect == effect) rule.apply(*this, data, d, m);
    }
    co_await _enemy_tail(std::move(play), {true, false, true});
}

// 狭路相逢 strengthens and 首攻削弱 weakens the enemy's first attack of the
// turn; with both active only the first applies.
int64_t BattleCore::_enemy_first_attack(int64_t d) {
    if (enemy._fb_first_attack_done) return d;
    if (_has_field_buff(29)) {
        enemy._fb_first_attack_done = true;
        if (d < 50) {
            show_battle_log("狭路相逢：敌方首攻伤害 ×1.10");
            return static_cast<int64_t>(d * 1.1);
        }
        show_battle_log("狭路相逢：敌方首攻伤害 ×1.02");
        return static_cast<int64_t>(d * 1.02);
    }
    if (_has_field_buff(43)) {
        enemy._fb_first_attack_done = true;
        show_battle_log("首攻削弱：敌方首攻伤害 ×0.75");
        return static_cast<int64_t>(d * 0.75);
    }
    return d;
}

bool BattleCore::_enemy_attack_immunity() {
    if (!player.immune) return false;
    player.immune = false;
    _label_at_hero(true, "免疫");
    show_battle_log("攻击被免疫！");
    player.temp_defense = 0;
    return true;
}

// Exactly one of: immunity, armour that heals by what it had left over, a
// hit that did nothing, or the damage itself.
void BattleCore::_enemy_land_hit(const EnemyPlay& play, int64_t d, const HitArmour& hit) {
    if (_enemy_attack_immunity()) return;
    if (hit.through <= 0 && hit.armour > 0) {
        _enemy_armour_heal(play, hit.armour - d);
        return;
    }
    if (hit.through <= 0) {
        show_battle_log(cat(play.p, " 但没有造成伤害"));
        return;
    }
    _enemy_deal_hit(play, hit.through);
}

void BattleCore::_enemy_armour_heal(const EnemyPlay& play, int64_t surplus) {
    _raise_hp_to_cap(true, surplus);
    view.spawn_damage_label(play.target, signed_num('+', surplus));
    show_battle_log(cat(play.p, " 护甲抵挡！恢复 ", surplus, " 生命"));
}

void BattleCore::_enemy_deal_hit(const EnemyPlay& play, int64_t through) {
    int64_t dealt = deal_damage_to_player(through);
    if (dealt <= 0) return;
    view.spawn_damage_label(play.target, signed_num('-', dealt));
    show_battle_log(cat(play.p, " 造成 ", dealt, " 伤害"));
}

// Every enemy attack spends the player's temporary armour and marks the
// player as hit; a life-stealing pet heals a little, also after immunity,
// and its label shows the amount also when the cap cut the heal.
void BattleCore::_enemy_after_hit() {
    player.temp_defense = 0;
    if (PetDatabase::has_tag(enemy.pet_id, "life_steal_on_hit")) {
        int64_t steal = std::max<int64_t>(1, static_cast<int64_t>(enemy.max_hp * 0.01));
        _raise_hp_to_cap(false, steal);
        _label_at_hero(false, signed_num('+', steal));
    }
    player.got_hit = true;
}

// 暗涌: as many as the cards the enemy holds after its draws, plus the
// bonus it had before them.
Task<> BattleCore::_enemy_damage_by_hand(EnemyPlay play, int64_t bonus) {
    int64_t draws = play.data.get_int(CardKey::draw, 0);
    for (int64_t i = 0; i < draws && !battle_over; ++i) co_await draw_card(false, true);
    _clean_hand(false);
    int64_t raw = static_cast<int64_t>(enemy.hand.size());
    if (bonus > 0) {
        raw += bonus;
        enemy.damage_boost = 0;
    }
    raw = _apply_multiplier_and_heavy(false, raw);
    HitArmour hit = _hit_armour(true, raw);
    if (_enemy_attack_immunity()) {
        // Stopped at once: no shake, pause, life steal or hit mark.
        _enemy_put_away(play.card, play.data, true);
        _enemy_after_play_refresh();
        _resonance_sync_both();
        co_return;
    }
    _enemy_hit_or_armour_heal(play, raw, hit);
    _enemy_after_hit();
    co_await _enemy_tail(std::move(play), {});
}

// 洪流: a share of the player's max HP, rounded up; immunity still lets the
// life steal and the hit mark through.
Task<> BattleCore::_enemy_max_hp_damage(EnemyPlay play) {
    int64_t raw = static_cast<int64_t>(std::ceil(player.max_hp * play.data.get_float(CardKey::max_hp_percent, 0.1)));
    raw += _spend_attack_bonus(false, false);
    raw = _apply_multiplier_and_heavy(false, raw);
    HitArmour hit = _hit_armour(true, raw);
    if (!_enemy_attack_immunity()) _enemy_hit_or_armour_heal(play, raw, hit);
    _enemy_after_hit();
    co_await _enemy_tail(std::move(play), {});
}

// The two attacks that ignore the card's damage: a hit the armour covers
// heals the player by what is left over (also 0), any other deals its damage.
void BattleCore::_enemy_hit_or_armour_heal(const EnemyPlay& play, int64_t raw, const HitArmour& hit) {
    if (hit.through <= 0)
        _enemy_armour_heal(play, hit.armour - raw);
    else
        _enemy_deal_hit(play, hit.through);
}

}  // namespace cp
