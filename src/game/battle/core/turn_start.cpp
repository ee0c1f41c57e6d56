// BattleCore: what acts once at the start of each side's turn (field
// effects, pet traits, statuses over time, item passives) and the end of the
// snake form. Every step is one small function for both sides; the table
// order is the order of play.
#include <algorithm>
#include <bitset>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

using Step = void (BattleCore::*)(bool);

// Ties a field effect's id to the step that carries it out.
struct FieldStep {
    int64_t id;
    Step step;
};

}  // namespace

// Runs the steps for one side: field effects first, then slime armour and the status ticks, and
// healing and armour only for a side still alive. A new step belongs where its result is needed;
// stacks added by a field effect, for instance, already tick in the same call.
void BattleCore::apply_turn_start_effects(bool is_player) {
    static constexpr FieldStep FIELD_STEPS[] = {
        {49, &BattleCore::_snowy_peak},           {34, &BattleCore::_fragile},      {45, &BattleCore::_volcano},
        {46, &BattleCore::_heart_demon_calamity}, {22, &BattleCore::_endless_life}, {31, &BattleCore::_four_blessings},
    };
    // Field effects 5 to 8 act in the order the battle's effects were chosen.
    static constexpr FieldStep WHILE_ALIVE_FIELD_STEPS[] = {
        {5, &BattleCore::_slow_healing},
        {6, &BattleCore::_battle_cheer},
        {7, &BattleCore::_iron_wall},
        {8, &BattleCore::_sturdy},
    };
    // Field effects come and go only with the battle's set-up.
    const std::bitset<128>& fb = _field_buff_ids();
    // A set bit runs its step once, in table order. The order matters: 45 adds burn before
    // _burn_tick, so a side without burn gets 3 stacks, loses 3 health at once and keeps 1.
    for (const FieldStep& f : FIELD_STEPS)
        if (fb.test(static_cast<size_t>(f.id))) (this->*f.step)(is_player);
    for (Step step : {&BattleCore::_slime_armor, &BattleCore::_burn_tick, &BattleCore::_poison_notice,
                      &BattleCore::_parasite_tick, &BattleCore::_cold_to_freeze})
        (this->*step)(is_player);
    // Field effects or ticks may have taken the last health. Without this test the healing steps
    // below could lift a dead side above 0 before check_game_over sees it.
    if (side(is_player).hp > 0) {
        // Walks the active effects themselves, not the bit set, so an effect listed twice would
        // act twice here.
        for (const Variant& row : Array(active_field_buffs)) {
            int64_t id = row.as_dict().get_int("id", 0);
            for (const FieldStep& f : WHILE_ALIVE_FIELD_STEPS)
                if (f.id == id) (this->*f.step)(is_player);
        }
        _regen_tick(is_player);
        // The enemy's proliferation comes before its sword's armour.
        if (is_player) {
            _right_sword_armor(is_player);
            _proliferation(is_player);
        } else {
            _proliferation(is_player);
            _right_sword_armor(is_player);
        }
        _tenacity(is_player);
        _star_pattern_armor(is_player);
    }
    _timed_attack_expiry(is_player);
    update_hp_display();
    // Comes after every armour gain of this start of turn, so fresh armour counts for the
    // conversion too.
    _check_armor_convert(is_player);
    view.update_buff_display(true);
    view.update_buff_display(false);
    check_game_over();
}

// 雪峰: every third turn the player freezes; every fifth both sides lose 8 %.
void BattleCore::_snowy_peak(bool is_player) {
    // Runs at the start of each side's own turn, so the two sides take the loss one after the
    // other. On turn 15 both rules apply to the player: frozen, and with 120 maximum health a loss
    // of 9.
    Side& s = side(is_player);
    if (turn_count % 3 == 0 && is_player) {
        s.frozen = true;
        s.frozen_turns += 1;
        show_battle_log("雪峰：你被冻结了！");
    }
    if (turn_count % 5 != 0) return;
    int64_t lost = _apply_direct_hp_loss(is_player, static_cast<int64_t>(s.max_hp * 0.08));
    // The label and the log use what was really lost, which may differ from the amount asked for;
    // at 0 both are left out.
    if (lost > 0) {
        _label_at_hero(is_player, cat("-", lost));
        show_battle_log(cat(is_player ? "雪峰：你损失 " : "雪峰：敌方损失 ", lost, " 生命"));
    }
    update_hp_display();
    check_game_over();
}

void BattleCore::_fragile(bool is_player) {
    side(is_player).vulnerable += 1;
    show_battle_log(is_player ? "脆弱：你获得 1 层易伤" : "脆弱：敌方获得 1 层易伤");
}

void BattleCore::_volcano(bool is_player) {
    side(is_player).burn_stacks += 3;
    show_battle_log(is_player ? "火山：你获得 3 层灼烧" : "火山：敌方获得 3 层灼烧");
}

void BattleCore::_heart_demon_calamity(bool is_player) {
    for (int i = 0; i < 2; ++i)
        _add_card_to_hand(is_player, rng.pick_random(CardDatabase::HEART_DEMON_CARDS()).as_dict().duplicate(true));
    show_battle_log(is_player ? "心魔劫：你获得 2 张心魔卡" : "心魔劫：敌方获得 2 张心魔卡");
}

void BattleCore::_endless_life(bool is_player) {
    // Cut to a whole number, so a side with less than 50 maximum health asks for a heal of 0.
    int64_t healed = _gain_heal(is_player, static_cast<int64_t>(side(is_player).max_hp * 0.02));
    if (healed > 0) _label_at_hero(is_player, cat("+", healed));
}

// 四象祝福: one of four blessings; the fourth lays a small debuff on the opponent.
void BattleCore::_four_blessings(bool is_player) {
    Side& s = side(is_player);
    std::string outcome;
    // The range includes both ends, so the default case stands for 3.
    switch (rng.randi_range(0, 3)) {
        case 0:
            s.damage_boost += 1;
            outcome = "+1 临时攻击";
            break;
        case 1:
            s.temp_defense += 1;
            outcome = "+1 临时护甲";
            break;
        case 2:
            _raise_hp_to_cap(is_player, static_cast<int64_t>(s.max_hp * 0.05));
            outcome = "回复5%生命";
            break;
        default: {
            static constexpr struct {
                int64_t Side::*stacks;
                const char* name;
            } DEBUFFS[] = {{&Side::burn_stacks, "灼烧"}, {&Side::cold_stacks, "寒冷"}, {&Side::vulnerable, "易伤"}};
            // The range has to match the rows of DEBUFFS: a fourth row would never be picked until
            // the 2 is raised.
            const auto& debuff = DEBUFFS[rng.randi_range(0, 2)];
            side(!is_player).*debuff.stacks += 1;
            outcome = cat(is_player ? "敌方" : "你", "+1 层", debuff.name);
        }
    }
    show_battle_log(cat(is_player ? "你" : "敌方", "触发四象祝福：", outcome));
}

void BattleCore::_slow_healing(bool is_player) {
    if (side(is_player).corroded) return;
    int64_t healed = _gain_heal(is_player, 3);
    if (healed > 0) _label_at_hero(is_player, cat("+", healed));
}

void BattleCore::_battle_cheer(bool is_player) { side(is_player).damage_boost += 1; }
void BattleCore::_iron_wall(bool is_player) { _gain_armor(is_player, 1); }
void BattleCore::_sturdy(bool is_player) { _gain_armor(is_player, 2); }

void BattleCore::_slime_armor(bool is_player) {
    Side& s = side(is_player);
    // The health test matters because _snowy_peak may already have brought the side to 0 in this
    // call.
    if (s.pet_id != 6 || s.hp <= 0) return;
    // One more armour for every 20 levels: level 45 gives 4. The same player_pet_level is used for
    // both sides.
    int64_t amount = 2 + player_pet_level / 20;
    _gain_armor(is_player, amount);
    show_battle_log(is_player ? cat("米粒特性：+", amount, " 护甲")
                              : cat("敌方", s.pet_name, "特性：+", amount, " 护甲"));
}

// A lethal status tick first asks the death immunity, which acts by itself.
bool BattleCore::_status_would_kill_and_is_prevented(bool is_player, int64_t amount) {
    // The health test has to come first: check_death_immune acts when asked, so a tick that
    // wouldn't kill must not reach it. An amount equal to the health is lethal.
    return amount >= side(is_player).hp && check_death_immune(is_player, amount);
}

// The damage goes straight to health, past any armour. Stacks are halved rounding down even when
// the death was prevented: 5 deals 5 and leaves 2, then 1, then none.
void BattleCore::_burn_tick(bool is_player) {
    Side& s = side(is_player);
    if (s.burn_stacks <= 0) return;
    int64_t n = s.burn_stacks;
    if (!_status_would_kill_and_is_prevented(is_player, n)) s.hp = std::max<int64_t>(0, s.hp - n);
    s.burn_stacks /= 2;
    if (s.hp <= 0) s.death_cause = "burn";
    if (!is_player) _record_player_damage(n);
    show_battle_log(cat(is_player ? "玩家" : "敌方", "灼烧造成 ", n, " 伤害"));
}

void BattleCore::_poison_notice(bool is_player) {
    // Only tells the player; the stacks are neither used up nor turned into damage here.
    int64_t stacks = side(is_player).poison_stacks;
    if (stacks > 0) show_battle_log(cat(is_player ? "玩家" : "敌方", "中毒中，可恢复上限 -", stacks));
}

void BattleCore::_parasite_tick(bool is_player) {
    Side& s = side(is_player);
    if (s.parasite_stacks <= 0) return;
    int64_t n = s.parasite_stacks;
    // A prevented death also cancels the opponent's heal, since both changes sit in this branch.
    // Otherwise 4 stacks take 4 health, give the opponent up to 4 under its own cap, and fall to
    // 2.
    if (!_status_would_kill_and_is_prevented(is_player, n)) {
        s.hp = std::max<int64_t>(0, s.hp - n);
        _raise_hp_to_cap(!is_player, n);
    }
    s.parasite_stacks /= 2;
    if (s.hp <= 0) s.death_cause = "parasite";
    if (!is_player) _record_player_damage(n);
    show_battle_log(is_player ? cat("玩家寄生造成 ", n, " 伤害，敌人回复 ", n)
                              : cat("敌方寄生造成 ", n, " 伤害，你回复 ", n));
}

void BattleCore::_cold_to_freeze(bool is_player) {
    Side& s = side(is_player);
    if (s.cold_stacks < 5) return;
    // One conversion in each call: 7 stacks leave 2, and 12 leave 7 for the next turn. The stacks
    // are taken before the immunity is tested, so an immune pet loses them too.
    s.cold_stacks -= 5;
    if (PetDatabase::has_tag(s.pet_id, "immune_freeze")) {
        show_battle_log(is_player ? "乌鹞免疫冰冻，寒冷消散" : "敌方乌鹞免疫冰冻，寒冷消散");
        return;
    }
    s.frozen = true;
    s.frozen_turns += 1;
    show_battle_log(is_player ? "寒冷转化为冰冻！" : "敌方寒冷转化为冰冻！");
}

void BattleCore::_regen_tick(bool is_player) {
    Side& s = side(is_player);
    // While corroded the whole tick is skipped, so the turn isn't used up and the healing resumes
    // later.
    if (s.regen_turns <= 0 || s.corroded) return;
    int64_t healed = _gain_heal(is_player, s.regen_amount);
    if (healed > 0) _label_at_hero(is_player, cat("+", healed));
    // A turn is used up even if nothing could be healed. With the last one the amount is cleared
    // as well.
    s.regen_turns -= 1;
    if (s.regen_turns == 0) s.regen_amount = 0;
}

void BattleCore::_right_sword_armor(bool is_player) {
    if (_is_named(side(is_player).weapon_data, "猕剑右生")) _gain_armor(is_player, 2);
}

void BattleCore::_proliferation(bool is_player) {
    if (!_is_named(side(is_player).equip_data, "分裂增殖") ||
        !_has_passive_skill_card(is_player, "equipment"))
        return;
    // The template is looked up on first need and kept. If the card isn't found, nothing is added
    // and the next call tries again.
    if (_proliferation_card.empty()) {
        Dictionary regen = CardDatabase::find_card_data_by_name("再生", 6);
        if (regen.empty()) return;
        // Written into the template before it is copied, so each copy carries the original cost.
        if (!regen.has(CardKey::_orig_cost)) regen.set(CardKey::_orig_cost, regen.get_int(CardKey::cost, 0));
        _proliferation_card = regen;
    }
    // Each copy is the template's card: its facts are the template's, not
    // worked out again for every copy.
    _add_card_to_hand(_new_card(_proliferation_card.duplicate(true), is_player, _known_facts(_proliferation_card)));
    show_battle_log(is_player ? "增殖：获得1张「再生」" : "敌方增殖：获得1张「再生」");
}

void BattleCore::_tenacity(bool is_player) {
    Side& s = side(is_player);
    if (!PetDatabase::has_tag(s.pet_id, "tenacious")) return;
    // With 100 maximum health the threshold is 10. Falling to 10 or less switches the trait on,
    // and it stays on after healing: 10 armour at or below the threshold, 5 above it, until
    // _reset_status clears the flag.
    int64_t threshold = 5 + static_cast<int64_t>(s.max_hp * 0.05);
    if (!s.tenacious_activated && s.hp <= threshold) s.tenacious_activated = true;
    if (!s.tenacious_activated) return;
    int64_t gained = _gain_armor(is_player, s.hp <= threshold ? 10 : 5);
    if (gained > 0) show_battle_log(cat(is_player ? "何木子顽强，获得 " : "敌方何木子顽强，获得 ", gained, " 护甲"));
}

// 阴阳互调: half the opponent's attack bonuses become own armour.
void BattleCore::_star_pattern_armor(bool is_player) {
    if (!_is_named(side(is_player).weapon_data, "木之星纹") ||
        !_has_passive_skill_card(is_player, "weapon"))
        return;
    const Side& o = side(!is_player);
    int64_t bonus = o.damage_boost + o.equip_attack + o.permanent_attack;
    if (bonus <= 0) return;
    // Rounded down but at least 1: a bonus of 7 asks for 3 armour and a bonus of 1 for 1. The
    // opponent keeps its attack.
    int64_t gained = _gain_armor(is_player, std::max<int64_t>(1, bonus / 2));
    if (gained <= 0) return;
    show_battle_log(is_player ? cat("阴阳互调：将敌方 ", bonus, " 攻击加成的一半(", gained, ")转化为护甲")
                              : cat("敌方阴阳互调：将玩家 ", bonus, " 攻击加成的一半(", gained, ")转化为敌方护甲"));
}

void BattleCore::_timed_attack_expiry(bool is_player) {
    Side& s = side(is_player);
    if (s.temp_attack_turns <= 0) return;
    // The count falls by one in each call and the bonus goes when it reaches 0: 2 turns survive
    // the first call and end in the second.
    s.temp_attack_turns -= 1;
    if (s.temp_attack_turns > 0) return;
    // Only the timed part is taken off. The floor covers a damage_boost that has shrunk meanwhile:
    // 2 minus a timed 3 gives 0.
    s.damage_boost = std::max<int64_t>(0, s.damage_boost - s.temp_attack_boost);
    s.temp_attack_boost = 0;
    if (is_player) show_battle_log("随遇而安的增伤已消失");
}

void BattleCore::_end_snake_form(bool is_player, bool extra_barrier) {
    Side& s = side(is_player);
    // The flag makes the payback happen once: a second call finds it cleared and changes nothing.
    if (!s.snake_active) return;
    int64_t recorded = s.snake_record_hp;
    // Pays back what _skill_guiyuan set aside: 29 health plus 28 recorded gives 57 again if the
    // cap allows it. The log names the recorded amount even when the cap cut it.
    _raise_hp_to_cap(is_player, recorded);
    if (extra_barrier) s.barrier += 1;
    s.snake_active = false;
    s.snake_record_hp = 0;
    s.snake_turns_left = 0;
    show_battle_log(cat(is_player ? "" : "敌方", "蛇珠形态解除，恢复了 ", recorded, " 生命"));
    update_hp_display();
    view.update_buff_display(is_player);
}

}  // namespace cp
