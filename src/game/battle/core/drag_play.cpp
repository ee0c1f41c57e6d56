// BattleCore: playing a card by dragging it onto its target, and the
// overdraft of field effect 16. A drop is checked in its own order (the
// tap-and-target path has its own); every refusal writes its line and sends
// the card back to the hand, and so does a play or an equip that refuses it
// after the drop.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

bool still_in_hand(const std::vector<CardHandle>& hand, const CardHandle& card) {
    return card.is_live() && std::find(hand.begin(), hand.end(), card) != hand.end();
}

}  // namespace

// A drag takes the selection away from any other card; the dragged card
// itself loses its mark and panel but stays selected, lifted in the hand.
void BattleCore::_on_card_drag_started(const CardHandle& card) {
    if (selected_card && selected_card != card && selected_card.is_live()) {
        deselect_card();
    } else if (selected_card == card) {
        view.show_card_selected(card, false);
    }
}

bool BattleCore::_on_card_dropped(const CardHandle& card, DropZone zone) {
    if (!card.is_live()) return false;
    if (is_overflowing) {
        if (zone != DropZone::PLAYER_DISCARD_ZONE) return true;
        selected_card = card;
        view.show_card_selected(card, true);
        _on_discard_zone_pressed();
        return false;
    }
    if (!is_player_turn || !turn_active || battle_over) return true;
    Dictionary data = card.card_data();
    auto refuse = [&](const char* line) {
        show_battle_log(line);
        return true;
    };
    if (player.frozen) return refuse("你被冻结，无法行动");
    if (data.get_bool(CardKey::is_passive, false) && data.get_bool(CardKey::is_skill, false))
        return refuse("这是一张被动卡，无法主动打出");
    if (is_equipment_card(data)) {
        int64_t owner = data.get_int(CardKey::exclusive_pet, -1);
        if (owner != -1 && owner != player.pet_id) return refuse("该装备无法被你的卡宠使用！");
        std::string slot = get_slot_type(data);
        bool on_slot = (slot == "weapon" && zone == DropZone::PLAYER_WEAPON_SLOT) ||
                       (slot == "equipment" && zone == DropZone::PLAYER_ARMOR_SLOT);
        if (!on_slot) return refuse("请拖到对应的装备槽");
        equip_card(card, true);
        return still_in_hand(player.hand, card);
    }
    bool attack = is_attack_card(data);
    if (data.get_bool(CardKey::require_frozen, false) && !enemy.frozen) return refuse("需要敌方冻结才能使用");
    if (player.corroded && _heals_or_shields(data) && !attack) return refuse("你被腐蚀，无法使用治疗或护盾！");
    if (_has_field_buff(36) && _is_heal_card(data) && !attack) return refuse("治疗封锁：你无法使用治疗卡");
    if (_has_field_buff(37) && _is_armor_card(data) && !attack) return refuse("护甲封锁：你无法使用护甲卡");
    bool at_enemy = _aims_at_enemy(data);
    if (at_enemy && enemy.stealth) return refuse("敌人潜行中，无法攻击！");
    if (zone != (at_enemy ? DropZone::ENEMY_HERO : DropZone::PLAYER_HERO)) return true;
    selected_card = card;
    view.show_card_selected(card, true);
    play_card(card);
    // Refused at once (mana, a play limit): the card is still in the hand and
    // nothing resolves.
    return still_in_hand(player.hand, card) && !_play_resolving;
}

void BattleCore::_on_overdraft_pressed() {
    if (!_has_field_buff(16) || !is_player_turn || !turn_active || battle_over) return;
    int64_t cost = std::max<int64_t>(1, static_cast<int64_t>(player.max_hp * 0.05));
    if (player.hp <= cost) {
        show_battle_log("生命不足，无法透支");
        return;
    }
    player.hp -= cost;
    player.mana += 1;
    _label_at_hero(true, signed_num('-', cost));
    update_hp_display();
    view.update_mana_display();
    std::string line = "透支未来：-";
    line += num(cost);
    line += " 生命，+1 行动力";
    show_battle_log(line);
    check_game_over();
}

}  // namespace cp
