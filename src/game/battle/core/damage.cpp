// BattleCore: the two damage entry points, direct HP loss, barrier layers,
// death immunity and the player's damage and heal records. The entry points
// share their steps; only the order of the steps differs by direction.
#include <algorithm>
#include <cmath>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

// Rounds up, so a positive hit never halves to nothing: 5 gives ceil(2.5) = 3, and 1 gives 1.
// Thorns and reflection both size their answer with it.
int64_t half_up(int64_t amount) { return static_cast<int64_t>(std::ceil(amount * 0.5)); }

}  // namespace

// Returns 0 when the hit was turned into healing, survived or absorbed, and otherwise the amount
// after field effect 54. That amount is not cut to the HP the enemy had left: 30 against 10 HP
// returns 30 and is recorded as 30.
int64_t BattleCore::deal_damage_to_enemy(int64_t amount, bool trigger_reflect, bool ignore_barrier) {
    if (_convert_overkill_to_heal(false, amount)) return 0;
    if (amount <= 0) return 0;
    amount = _apply_glass_cannon(amount);
    // Asked before the barrier on this side, so a lethal hit can use up an immunity source while
    // the barrier layers stay as they were.
    if (_survive_lethal_hit(false, amount)) return 0;
    if (!ignore_barrier && _absorb_hit_with_barrier(false, amount)) return 0;
    enemy.hp = std::max<int64_t>(0, enemy.hp - amount);
    _record_player_damage(amount);
    _apply_thorns(false, amount);
    _apply_reflect(false, amount, trigger_reflect);
    update_hp_display();
    view.update_buff_display(false);
    return amount;
}

// Scaling comes first here, so the overkill test sees the raised amount. With field effects 48 and
// 54 both on, a hit of 8 on 10 HP becomes 12 and is converted; the same hit on the enemy is tested
// as 8, is not converted, and goes on as 12.
int64_t BattleCore::deal_damage_to_player(int64_t amount, bool trigger_reflect, bool ignore_barrier) {
    if (amount <= 0) return 0;
    amount = _apply_glass_cannon(amount);
    if (_convert_overkill_to_heal(true, amount)) return 0;
    if (!ignore_barrier && _absorb_hit_with_barrier(true, amount)) return 0;
    // Reached only when no barrier layer took the hit, so a layer spares the player's immunity
    // sources.
    if (_survive_lethal_hit(true, amount)) return 0;
    player.hp = std::max<int64_t>(0, player.hp - amount);
    _apply_thorns(true, amount);
    _apply_reflect(true, amount, trigger_reflect);
    update_hp_display();
    view.update_buff_display(true);
    // Tested after thorns and reflection, so both have answered the hit before the player's defeat
    // is looked at.
    if (player.hp <= 0) check_game_over();
    return amount;
}

bool BattleCore::_convert_overkill_to_heal(bool target_is_player, int64_t amount) {
    Side& t = side(target_is_player);
    // Strictly more than the HP is needed: 10 against 10 HP is not converted and goes on as a
    // lethal hit. A true result ends the entry point, so no thorns, reflection or damage record
    // follows.
    if (!_has_field_buff(48) || amount <= t.hp) return false;
    _raise_hp_to_cap(target_is_player, amount);
    _label_at_hero(target_is_player, cat("+", amount));
    show_battle_log(cat("物极必反：伤害转化为治疗 +", amount));
    update_hp_display();
    return true;
}

int64_t BattleCore::_apply_glass_cannon(int64_t amount) const {
    // The cast drops the fraction: 5 becomes 7, and 1 stays 1.
    return _has_field_buff(54) ? static_cast<int64_t>(amount * 1.5) : amount;
}

bool BattleCore::_survive_lethal_hit(bool target_is_player, int64_t amount) {
    // The order of the two tests matters: check_death_immune uses up the source that answers, so
    // it may run only for a lethal hit.
    if (amount < side(target_is_player).hp || !check_death_immune(target_is_player, amount)) return false;
    update_hp_display();
    view.update_buff_display(target_is_player);
    return true;
}

bool BattleCore::_absorb_hit_with_barrier(bool target_is_player, int64_t amount) {
    if (side(target_is_player).barrier <= 0) return false;
    // One layer takes the whole hit, whatever its size. The result can be ignored: the layer test
    // above and the callers' check for a positive amount mean it is 0.
    _apply_barrier_to_damage(amount, target_is_player);
    update_hp_display();
    view.update_buff_display(target_is_player);
    return true;
}

// Half of a hit, rounded up, comes back to the attacker as direct HP loss.
void BattleCore::_apply_thorns(bool target_is_player, int64_t amount) {
    if (!_has_field_buff(52)) return;
    bool attacker = !target_is_player;
    // Goes through direct loss and not an entry point, so no barrier, reflection or further thorns
    // answer it. The result is cut to the HP there was: half of 20 against 4 HP reports 4.
    int64_t lost = _apply_direct_hp_loss(attacker, half_up(amount));
    if (lost <= 0) return;
    _label_at_hero(attacker, cat("-", lost));
    show_battle_log(cat("荆棘屏障：反弹 ", lost, (attacker ? " 伤害给你" : " 伤害给敌方")));
    update_hp_display();
    if (side(attacker).hp <= 0) check_game_over();
}

void BattleCore::_apply_reflect(bool target_is_player, int64_t amount, bool trigger_reflect) {
    Side& t = side(target_is_player);
    if (!trigger_reflect || !t.reflect) return;
    // Cleared before the counter-hit, so one charge answers one hit.
    t.reflect = false;
    int64_t back = half_up(amount);
    bool attacker = !target_is_player;
    // Passing false keeps the attacker's own reflection from answering, so two reflecting sides
    // cannot bounce a hit back and forth. The counter-hit still takes the entry point's other
    // steps, barrier and thorns included.
    if (attacker)
        deal_damage_to_player(back, false);
    else
        deal_damage_to_enemy(back, false);
    _label_at_hero(attacker, cat("-", back));
    show_battle_log(attacker ? cat("反伤触发！你受到 ", back, " 点反伤伤害") : cat("反伤触发！反弹 ", back, " 点伤害"));
    view.update_buff_display(true);
    view.update_buff_display(false);
    // A reflection that kills ends the battle there, as thorns do: the
    // enemy's entry point leaves the test to its callers, and during the
    // enemy's own turn nobody else would make it before the enemy plays on.
    if (side(attacker).hp <= 0) check_game_over();
}

int64_t BattleCore::_apply_direct_hp_loss(bool is_player, int64_t amount) {
    if (amount <= 0) return 0;
    Side& s = side(is_player);
    if (amount >= s.hp && check_death_immune(is_player, amount)) return 0;
    // Must be read before the HP is lowered, since callers show and log this figure as the real
    // loss.
    int64_t lost = std::min(amount, s.hp);
    s.hp = std::max<int64_t>(0, s.hp - amount);
    return std::max<int64_t>(0, lost);
}

int64_t BattleCore::_apply_barrier_to_damage(int64_t damage, bool target_is_player) {
    Side& t = side(target_is_player);
    if (damage <= 0 || t.barrier <= 0) return damage;
    t.barrier -= 1;
    view.update_buff_display(target_is_player);
    _label_at_hero(target_is_player, "屏障抵挡");
    return 0;
}

bool BattleCore::check_death_immune(bool is_player, int64_t incoming_damage) {
    if (incoming_damage < side(is_player).hp) return false;
    using Source = bool (BattleCore::*)(bool);
    // The order is a priority: the search stops at the first source that answers, and those behind
    // it keep their use for a later hit.
    static constexpr Source SOURCES[] = {&BattleCore::_immune_by_snake_form, &BattleCore::_immune_by_unyielding_will,
                                         &BattleCore::_immune_by_affection, &BattleCore::_immune_by_phoenix_stone};
    for (Source source : SOURCES)
        if ((this->*source)(is_player)) return true;
    return false;
}

bool BattleCore::_immune_by_snake_form(bool is_player) {
    if (!side(is_player).snake_active) return false;
    _end_snake_form(is_player, true);
    show_battle_log(is_player ? "归源抵挡了致命伤害！" : "敌方归源抵挡了致命伤害！");
    return true;
}

// 不屈意志: once per side, back at 1 HP in stealth, the whole hand dropped.
bool BattleCore::_immune_by_unyielding_will(bool is_player) {
    Side& s = side(is_player);
    // The tracker flag holds the once-per-side rule, as each side has its own tracker.
    if (!_has_field_buff(13) || s.field_buff_tracker.get_bool("buff13_used", false)) return false;
    s.field_buff_tracker.set("buff13_used", true);
    s.hp = 1;
    s.stealth = true;
    // Walks a copy because _remove_from_hand erases from s.hand during the loop.
    for (const CardHandle& c : std::vector<CardHandle>(s.hand)) {
        if (!c.is_live()) continue;
        Dictionary card = c.card_data();
        // Consumables and skill cards are destroyed and so never enter the discard pile, from
        // which they would be drawn again.
        if (card.get_bool(CardKey::consumable, false) || card.get_bool(CardKey::is_skill, false)) {
            _destroy_card(c);
            continue;
        }
        s.discard_pile.push_back(card);
        _remove_from_hand(c);
        CardHandle gone = c;
        gone.free();
        view.card_to_pile(gone, ViewPoint::discard_zone(is_player), 0.3);
    }
    arrange_hand(is_player);
    show_battle_log("不屈意志触发！复活并潜行，所有手牌丢弃");
    update_hp_display();
    view.update_buff_display(is_player);
    return true;
}

bool BattleCore::_immune_by_affection(bool is_player) {
    if (!is_player) return false;
    double chance = player_affection >= 100 ? 0.1 : player_affection >= 50 ? 0.05 : 0.0;
    // Below 50 affection the chance is 0 and the test stops before randf, so no random number is
    // used up.
    if (chance <= 0.0 || rng.randf() >= chance) return false;
    player.hp = 1;
    show_battle_log("好感度的羁绊触发了！锁血存活！");
    services.unlock_achievement("不要小瞧我和卡宠的羁绊啊！", player.pet_id, enemy.pet_id);
    update_hp_display();
    view.update_buff_display(true);
    return true;
}

bool BattleCore::_immune_by_phoenix_stone(bool is_player) {
    Side& s = side(is_player);
    if (s.equip_data.get_string(CardKey::name) != "凤凰石" || !_has_passive_skill_card(is_player, "equipment"))
        return false;
    view.shake_hero(is_player);
    _label_at_hero(is_player, "涅槃");
    int64_t before = s.hp;
    // Lifts the HP to at least 10 but not past the maximum: 4 becomes 10, 25 stays 25, and with a
    // maximum of 8 the result is 8.
    s.hp = std::min(std::max<int64_t>(s.hp, 10), s.max_hp);
    if (s.hp > before) {
        view.spawn_damage_label(ViewPoint::hero(is_player, {0, -30}), cat("+", s.hp - before));
        show_battle_log(cat("涅槃免疫，恢复至 ", s.hp, " 血"));
    } else {
        show_battle_log("涅槃免疫");
    }
    s.equip_skill_used = true;
    // Emptying the record makes the name test fail next time, so the stone works once. Its skill
    // cards then leave the hand and both piles.
    s.equip_data = Dictionary();
    view.update_equip_slot_display("equipment", is_player);
    view.update_equip_name_label("equipment", is_player);
    _clear_skill_cards("equipment", is_player);
    update_hp_display();
    view.update_buff_display(is_player);
    return true;
}

void BattleCore::_record_player_damage(int64_t amount) {
    if (amount <= 0) return;
    battle_total_damage += amount;
    battle_single_damage = std::max(battle_single_damage, amount);
}

void BattleCore::_record_player_heal(int64_t amount) {
    if (amount <= 0) return;
    battle_total_heal += amount;
    ach_turn_heal += amount;
    // Tests the running sum, not the single heal: 30 and then 25 reach 55, and the second one
    // unlocks.
    if (ach_turn_heal >= 50) services.unlock_achievement("悬壶济世", player.pet_id, enemy.pet_id);
}

}  // namespace cp
