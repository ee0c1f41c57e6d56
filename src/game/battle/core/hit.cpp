// BattleCore: the pieces of a hit. Both sides' attacks share the attack
// bonus, the multiplier with the heavy status, the tower factor and the
// target's armour with the shield breaker; the enemy's immunity and the
// landing of the player's hit serve the player's general play and its two
// damage branches.
#include <algorithm>
#include <cmath>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/battle/core/PlayContext.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

// The attacker's attack bonus joins the hit; the temporary part is spent,
// except what the weapon 灵魂锁链 mirrors when `keep_mirrored`.
int64_t BattleCore::_spend_attack_bonus(bool is_player, bool keep_mirrored) {
    Side& s = side(is_player);
    int64_t total = s.damage_boost + s.equip_attack + s.permanent_attack;
    if (total <= 0) return 0;
    bool chained = keep_mirrored && s.weapon_data.get_string(CardKey::name) == "灵魂锁链";
    s.damage_boost = chained ? s.mirror_damage_boost : 0;
    view.update_buff_display(is_player);
    return total;
}

int64_t BattleCore::_apply_multiplier_and_heavy(bool is_player, int64_t damage) {
    Side& s = side(is_player);
    damage = static_cast<int64_t>(damage * s.next_damage_mult);
    s.next_damage_mult = 1.0;
    if (s.heavy_stacks > 0) damage = std::max<int64_t>(0, damage - 1);
    return damage;
}

// 通天塔: every 3 mana the attacker spent on cards takes 2 % off, down to 5 %.
int64_t BattleCore::_apply_tower_factor(bool is_player, int64_t damage) const {
    if (!_has_field_buff(53)) return damage;
    double factor = std::max(0.05, 1.0 - 0.02 * static_cast<double>(side(is_player)._fb_tower_spent / 3));
    return static_cast<int64_t>(damage * factor);
}

// A hit of `damage` against the target's armour and vulnerability; the
// attacker's shield breaker spends a charge on every hit and doubles the
// damage against armour.
BattleCore::HitArmour BattleCore::_hit_armour(bool target_is_player, int64_t damage) {
    const Side& target = side(target_is_player);
    Side& attacker = side(!target_is_player);
    HitArmour hit;
    hit.armour = target.temp_defense + target.equip_defense;
    int64_t vulnerable = std::max<int64_t>(target.vulnerable, 0);
    hit.through = std::max<int64_t>(damage - hit.armour, 0) + vulnerable;
    if (attacker.double_vs_shield > 0) {
        attacker.double_vs_shield -= 1;
        if (hit.armour > 0) {
            hit.through = std::max<int64_t>(2 * damage - hit.armour, 0) + vulnerable;
            show_battle_log("对护盾伤害翻倍！");
        }
    }
    return hit;
}

// An immune enemy spends its immunity on the card, which is then discarded.
bool BattleCore::_enemy_immunity_guard(const CardHandle& card, bool clear_armour, bool refresh_hp) {
    if (!enemy.immune) return false;
    enemy.immune = false;
    show_battle_log("攻击被免疫！");
    _label_at_hero(false, "免疫");
    view.update_buff_display(false);
    if (clear_armour) enemy.temp_defense = 0;
    if (refresh_hp) update_hp_display();
    discard_after_play(card);
    return true;
}

// Steps 4 to 8 of the hit: a fully blocked hit heals the enemy by the
// armour left over, any other deals its damage; the temporary armour is
// spent either way. Returns the HP really taken.
int64_t BattleCore::_land_hit(const PlayContext& ctx, int64_t damage, const HitArmour& hit) {
    int64_t dealt = 0;
    if (hit.through <= 0) {
        int64_t overflow = hit.armour - damage;
        _raise_hp_to_cap(false, overflow);
        _label_at_hero(false, cat("+", overflow));
    } else {
        dealt = deal_damage_to_enemy(hit.through);
        if (ctx.effect == CardDatabase::LIFE_STEAL && dealt > 0) {
            int64_t back = static_cast<int64_t>(std::ceil(dealt * 0.5));
            _raise_hp_to_cap(true, back);
            _label_at_hero(true, cat("+", back));
        }
        if (dealt > 0) _label_at_hero(false, cat("-", dealt));
    }
    enemy.temp_defense = 0;
    if (ctx.heal_boosted) {
        int64_t bonus = std::max<int64_t>(1, static_cast<int64_t>(player.max_hp * 0.01));
        _raise_hp_to_cap(true, bonus);
        _label_at_hero(true, cat("+", bonus));
    }
    enemy.got_hit = true;
    return dealt;
}

}  // namespace cp
