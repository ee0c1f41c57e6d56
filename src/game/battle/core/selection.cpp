// BattleCore: the player's two-step play. A tap selects a hand card after the
// checks that need no target; a press on a target then plays, equips or
// refuses the selected card. The classifiers here answer what kind of card
// a record is (from CardFields, which says it once); play, equipment, drag
// play and the enemy all use them.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using Effect = CardDatabase::Effect;

}  // namespace

CardFacts BattleCore::_card_facts(const Dictionary& card) const { return CardFacts::of(card, player.pet_id); }

bool BattleCore::is_attack_card(const Dictionary& card) { return CardFields::read(card).attack(); }

bool BattleCore::is_equipment_card(const Dictionary& card) { return CardFields::read(card).equipment(); }

bool BattleCore::is_shield_card(const Dictionary& card) { return CardFields::read(card).shield(); }

bool BattleCore::_is_armor_card(const Dictionary& card) { return is_shield_card(card); }

bool BattleCore::_is_heal_card(const Dictionary& card) {
    return card.get_int(CardKey::heal, 0) > 0 || card.get_float(CardKey::heal_percent, 0.0) > 0 ||
           card.get_float(CardKey::heal_percent_current, 0.0) > 0 ||
           card.get_bool(CardKey::heal_based_on_souls, false) || card.get_bool(CardKey::heal_based_on_mana, false) ||
           card.get_int(CardKey::heal_per_5_levels, 0) > 0;
}

bool BattleCore::is_enemy_target_effect(const Dictionary& card) { return CardFields::read(card).enemy_target(); }

std::string BattleCore::get_slot_type(const Dictionary& card) { return card.get_string(CardKey::card_type); }

bool BattleCore::_aims_at_enemy(const Dictionary& card) { return is_attack_card(card) || is_enemy_target_effect(card); }

bool BattleCore::_heals_or_shields(const Dictionary& card) {
    return card.get_int(CardKey::heal, 0) > 0 || card.get_string(CardKey::base_name) == "守护" ||
           card.get_bool(CardKey::heal_based_on_souls, false) || card.get_bool(CardKey::heal_based_on_mana, false) ||
           card.get_float(CardKey::heal_percent, 0.0) > 0 || card.get_int(CardKey::gain_barrier, 0) > 0;
}

void BattleCore::_select_card(const CardHandle& card) {
    selected_card = card;
    view.show_card_selected(card, true);
    arrange_hand(true);
}

// The refusals that need no target, in their order; an empty text lets the
// card through. `select_anyway` marks the refusals that still select.
FixedLogLine BattleCore::_selection_refusal(const CardHandle& handle, bool& select_anyway) const {
    const CardFacts& f = handle.facts();
    select_anyway = false;
    if (player.frozen) {
        select_anyway = true;
        return FixedLogLine("你被冻结，无法行动");
    }
    if (f.passive && f.skill) {
        select_anyway = true;
        return FixedLogLine("");
    }
    if (f.require_frozen && !enemy.frozen) return FixedLogLine("需要敌方冻结才能使用");
    bool attack = f.attack;
    const Dictionary& card = handle.record();
    if (player.corroded && !attack && _heals_or_shields(card)) return FixedLogLine("你被腐蚀，无法使用治疗或护盾！");
    if (!attack && _has_field_buff(36) && _is_heal_card(card)) return FixedLogLine("治疗封锁：你无法使用治疗卡");
    if (!attack && _has_field_buff(37) && _is_armor_card(card)) return FixedLogLine("护甲封锁：你无法使用护甲卡");
    if (f.equipment && card.has(CardKey::exclusive_pet) && card.get_int(CardKey::exclusive_pet, -1) != player.pet_id)
        return FixedLogLine("该装备无法被你的卡宠使用！");
    return FixedLogLine("");
}

// During the redraw choice a tap marks or unmarks a card; the last marked
// card is the selected one.
void BattleCore::_toggle_recycle_choice(const CardHandle& card) {
    if (!card.is_live()) return;
    _toggle_recycle_mark(card);
    bool marked =
        std::find(_fb_recycle_selected.begin(), _fb_recycle_selected.end(), card) != _fb_recycle_selected.end();
    if (marked)
        selected_card = card;
    else if (selected_card == card)
        selected_card = CardHandle();
}

void BattleCore::_on_card_clicked(const CardHandle& card) {
    if (_fb_recycle_active) {
        _toggle_recycle_choice(card);
        return;
    }
    if (is_overflowing) return;
    if (_play_resolving) {
        show_battle_log(PLAY_BUSY_TEXT);
        return;
    }
    if (!is_player_turn || !turn_active || battle_over || !card.is_live()) return;
    if (selected_card == card) {
        deselect_card();
        arrange_hand(true);
        return;
    }
    if (selected_card) deselect_card();
    if (!card.is_player_card() || !view.is_card_in_hand(card)) {
        arrange_hand(true);
        return;
    }
    bool select_anyway = false;
    FixedLogLine refusal = _selection_refusal(card, select_anyway);
    if (select_anyway) {
        _select_card(card);
        if (!refusal.text.empty()) show_battle_log(refusal);
        return;
    }
    if (!refusal.text.empty()) {
        show_battle_log(refusal);
        arrange_hand(true);
        return;
    }
    _select_card(card);
    if (card.facts().equipment) return;
    int64_t cost = _get_dynamic_cost(card, true);
    if (card.facts().cost_reduce_low_hp && player.hp < player.max_hp * 0.2) cost = std::max<int64_t>(0, cost - 2);
    if (player.mana < cost) _warn_short_of_mana();
}

// The mana label flashes red for 0.2 s before the message; a selection
// change meanwhile does not stop it.
// The pause is usually over at once (a view that shows nothing): then no
// task is made for the message.
void BattleCore::_warn_short_of_mana() {
    view.flash_mana_warning();
    Task<> wait = view.pause(0.2);
    if (wait.done())
        show_battle_log(FixedLogLine("行动力不足"));
    else
        _log_after(std::move(wait), "行动力不足");
}

Task<> BattleCore::_log_after(Task<> wait, std::string line) {
    co_await wait;
    show_battle_log(std::move(line));
}

void BattleCore::press_target(PressTarget target) {
    if (_fb_recycle_active || _zhenhun_choice_active || is_overflowing) return;
    if (!is_player_turn || battle_over) return;
    if (_play_resolving) {
        show_battle_log(PLAY_BUSY_TEXT);
        return;
    }
    if (!turn_active) return;
    if (!selected_card) return;
    if (!selected_card.is_live()) {
        selected_card = CardHandle();
        return;
    }
    CardHandle card = selected_card;
    const CardFacts& f = card.facts();
    if (f.passive && f.skill) {
        show_battle_log(FixedLogLine("这是一张被动卡，无法主动打出"));
    } else if (player.frozen) {
        show_battle_log(FixedLogLine("你被冻结，无法行动"));
    } else if (f.equipment) {
        std::string slot = get_slot_type(card.card_data());
        bool on_slot = (slot == "weapon" && target == PressTarget::PLAYER_WEAPON_SLOT) ||
                       (slot == "equipment" && target == PressTarget::PLAYER_ARMOR_SLOT);
        if (on_slot)
            equip_card(card, true);
        else
            show_battle_log(FixedLogLine("请点击对应的装备槽"));
    } else if (_aims_at_enemy(card)) {
        if (enemy.stealth)
            show_battle_log(FixedLogLine("敌人潜行中，无法攻击！"));
        else if (target == PressTarget::ENEMY_HERO)
            play_card(card);
    } else if (target == PressTarget::PLAYER_HERO) {
        play_card(card);
    }
}

}  // namespace cp
