// BattleCore: the two equipment slots of each side. An item is paid for and
// put into the slot of its card_type, adds its bonuses while worn, and may
// give its owner one skill card per slot and battle. A few items have rules
// of their own when they leave the slot.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using namespace hit_colors;

// Picks the record of the item worn in a slot. Only the exact text "weapon" leads to weapon_data;
// every other slot name means the equipment slot. The result is a reference into the side, so
// equip_card and unequip_card fill or empty the slot by assigning to it.
Dictionary& slot_data(Side& s, const std::string& slot_type) {
    return slot_type == "weapon" ? s.weapon_data : s.equip_data;
}

// Same mapping as slot_data, for the flag that a slot's skill has been given out. It is returned
// by reference so that _give_slot_skill_card can set it.
bool& skill_used(Side& s, const std::string& slot_type) {
    return slot_type == "weapon" ? s.weapon_skill_used : s.equip_skill_used;
}

// The text of a skill card whose item's description has no "技能·" part.
std::string fallback_skill_text(const std::string& skill_effect) {
    static const Dictionary TEXTS{
        {"attack_boost_5", "攻击力永久+5"},
        {"execute_chance",
         "尝试秒杀敌方。首回合概率7%，敌方生命低于20%时概率2%，其他情况1%。使用后此卡返回手牌，费用+1"},
        {"self_harm_double_damage", "自扣当前生命20%，攻击力+1，接下来3次攻击对护盾造成双倍伤害"},
        {"heal_percent_20", "回复自身最大生命值的20%"},
        {"copy_buffs_permanent",
         "复制敌方所有数值状态（攻击加成、灼烧、中毒、易伤等）到自己身上，攻击力+1，然后选择将30%"
         "转化为敌方易伤或自身回复"},
        {"full_heal_vulnerable", "回复全部生命，永久获得10层易伤"},
        {"guiyuan",
         "扣除当前一半生命并获得1层屏障，进入蛇珠形态2回合。2回合后恢复扣除的生命；若期间受到致命伤害，立即恢复并抵挡"},
        {"resonance", "实时复制敌方所有buff/debuff（叠加）"},
    };
    return TEXTS.get_string(skill_effect);
}

}  // namespace

// Runs in a fixed order: refusals first, then payment, then the old item comes off, then the new
// one goes on. Every refusal returns before mana, slot or hand has changed.
void BattleCore::equip_card(const CardHandle& card, bool is_player) {
    if (is_player) current_turn_played = true;
    Dictionary data = card.card_data();
    if (!is_equipment_card(data)) return;
    Side& s = side(is_player);
    std::string slot = get_slot_type(data);
    int64_t cost = data.get_int(CardKey::cost, 0);
    if (slot == "weapon" && s.bound_weapon) {
        show_battle_log("已绑定猴刀左葬，无法更换武器！");
        return;
    }
    // With field effect 15 a card that costs 4 goes on with 0 mana, as long as the side has not
    // yet played a card this turn. The cost must drop to 0 before the mana test below.
    if (_has_field_buff(15) && !s._fb_turn_played) {
        if (cost > 0)
            show_battle_log(
                cat(is_player ? "" : "敌方", "首卡免费：本回合第一张卡（装备）费用全免（原费 ", cost, "）"));
        cost = 0;
    }
    if (s.mana < cost) {
        if (is_player) show_battle_log("行动力不足！");
        return;
    }
    s.mana -= cost;
    update_side_mana_display(is_player);
    // Set only once the card is accepted, so a weapon refused because of the binding does not use
    // up the free first card.
    s._fb_turn_played = true;
    // The old item has to leave before the slot is overwritten, because unequip_card reads the
    // slot to know which bonuses to take back.
    if (!slot_data(s, slot).empty()) unequip_card(slot, is_player);
    Dictionary item = data.duplicate(false);
    slot_data(s, slot) = item;
    apply_equip_buffs(item, true, is_player);
    view.update_equip_slot_display(slot, is_player);
    view.update_equip_name_label(slot, is_player);
    std::string name = item.get_string(CardKey::name);
    if (name == "猴刀左葬") {
        // Set after the weapon is in its slot, so this weapon itself gets past the test at the top
        // while later weapon cards are refused. The equipment slot can still change.
        s.bound_weapon = true;
        show_battle_log(cat(s.pet_name, " 与猴刀左葬绑定！无法再更换武器"));
    }
    // Must follow the removal of the old item, which clears the slot's skill cards and would take
    // the new one with them.
    _give_slot_skill_card(item, slot, is_player);
    _equip_slot_ignore_until = view.ticks_msec() + 300;
    // Destroys the card widget, so everything needed from it was copied into data and item
    // beforehand.
    remove_card_from_hand(card, is_player);
    deselect_card();
    arrange_hand(is_player);
    show_battle_log(cat(s.pet_name, " 装备了 ", name));
    _resonance_sync(is_player);
}

// One skill card per slot and battle: a passive item spends the slot's
// skill at once, an active one when its skill is used.
void BattleCore::_give_slot_skill_card(const Dictionary& item, const std::string& slot, bool is_player) {
    Side& s = side(is_player);
    // An item without a skill name gives nothing and leaves the flag alone. If a passive weapon
    // was worn earlier, the flag is already set and a second weapon brings no card; after an
    // active one whose skill was not used, the second still brings its own.
    if (skill_used(s, slot) || item.get_string(CardKey::skill_name).empty()) return;
    create_skill_card(item, slot, is_player);
    if (item.get_bool(CardKey::skill_passive, false)) skill_used(s, slot) = true;
}

void BattleCore::unequip_card(const std::string& slot_type, bool is_player) {
    Side& s = side(is_player);
    // A local copy, since the slot is emptied further down while the item is still being handled.
    // An empty slot makes the whole call do nothing.
    Dictionary item = slot_data(s, slot_type);
    if (item.empty()) return;
    std::string name = item.get_string(CardKey::name, "装备");
    if (name == "凤凰石") {
        _unequip_phoenix_stone(item, is_player);
        return;
    }
    bool glasses = name == "猫猫墨镜";
    if (glasses) {
        // The glasses leave the battle with every copy of them.
        for (Array* pile : {&s.draw_pile, &s.discard_pile}) {
            // The pile is rebuilt without the glasses; the other entries keep their order,
            // including any that are not records.
            Array kept;
            for (const Variant& v : *pile)
                if (!(v.is_dict() && v.as_dict().get_string(CardKey::name) == "猫猫墨镜")) kept.push_back(v);
            *pile = kept;
        }
        view.update_pile_labels();
    }
    // Runs while the slot still holds the item, so the refreshes inside it see the old slot. That
    // is why _resonance_sync and _refresh_glasses are called once more at the end, after the slot
    // is empty.
    apply_equip_buffs(item, false, is_player);
    if (!glasses) s.discard_pile.push_back(item.duplicate(true));
    slot_data(s, slot_type) = Dictionary();
    view.update_equip_slot_display(slot_type, is_player);
    view.update_equip_name_label(slot_type, is_player);
    view.update_pile_labels();
    show_battle_log(cat(s.pet_name, " 卸下了 ", name));
    _clear_skill_cards(slot_type, is_player);
    _resonance_sync(is_player);
    _refresh_glasses(is_player);
}

// Taking off 凤凰石 costs 10 HP, which can end the battle.
void BattleCore::_unequip_phoenix_stone(const Dictionary& item, bool is_player) {
    Side& s = side(is_player);
    // The bonuses go first: HP is cut to the lowered maximum, and the 10 HP are then taken from
    // that value.
    apply_equip_buffs(item, false, is_player);
    if (s.hp < 10) show_battle_log("失去了凤凰石的庇护！");
    // Stops at zero: 25 HP become 15, 7 HP become 0.
    s.hp = std::max<int64_t>(0, s.hp - 10);
    s.discard_pile.push_back(item.duplicate(true));
    s.equip_data = Dictionary();
    update_hp_display();
    view.update_equip_slot_display("equipment", is_player);
    view.update_equip_name_label("equipment", is_player);
    view.update_pile_labels();
    // Comes after the slot, the piles and the HP are up to date, so the end of the battle is
    // judged on the final state.
    check_game_over();
    _clear_skill_cards("equipment", is_player);
}

// One routine for both directions: m is 1 when the item goes on and -1 when it comes off, so each
// attack or defense bonus is undone by the same amount. Keys the item lacks are skipped.
void BattleCore::apply_equip_buffs(const Dictionary& item, bool add, bool is_player) {
    Side& s = side(is_player);
    int64_t m = add ? 1 : -1;
    if (item.has(CardKey::attack_bonus)) s.equip_attack += item.get_int(CardKey::attack_bonus, 0) * m;
    if (item.has(CardKey::defense_bonus)) s.equip_defense += item.get_int(CardKey::defense_bonus, 0) * m;
    // Putting on raises maximum and current HP alike; taking off lowers only the maximum and then
    // cuts HP to fit. With a bonus of 20, 100/100 becomes 120/120 and returns to 100/100, while
    // 60/120 becomes 60/100.
    auto hp_bonus = [&](int64_t bonus) {
        s.max_hp += bonus * m;
        if (add) s.hp += bonus;
        s.hp = std::min(s.hp, s.max_hp);
    };
    if (item.has(CardKey::hp_bonus)) hp_bonus(item.get_int(CardKey::hp_bonus, 0));
    // The souls held now count, also when the item comes off.
    if (item.get_bool(CardKey::hp_bonus_by_souls, false)) hp_bonus(s.souls);
    // These 5 points come on top of any attack_bonus in the item's record.
    if (item.get_string(CardKey::name) == "板砖") s.equip_attack += 5 * m;
    update_hp_display();
    view.update_buff_display(is_player);
    _refresh_glasses(is_player);
    _resonance_sync(is_player);
}

// Tries the sources in order: the part of the description from the marker on, marker included,
// then the fallback table by skill_effect, then short_desc, and last the skill name. Only the
// later three get the passive or active heading line.
std::string BattleCore::_skill_card_description(const Dictionary& item) const {
    std::string description = item.get_string(CardKey::description);
    size_t marker = description.find("技能·");
    if (marker != std::string::npos) return description.substr(marker);
    std::string skill_name = item.get_string(CardKey::skill_name, "技能");
    std::string text = fallback_skill_text(item.get_string(CardKey::skill_effect));
    if (text.empty()) text = item.get_string(CardKey::short_desc, skill_name);
    return cat(item.get_bool(CardKey::skill_passive, false) ? "被动" : "主动", "\n", text);
}

void BattleCore::create_skill_card(const Dictionary& item, const std::string& slot_type, bool is_player) {
    std::string skill_name = item.get_string(CardKey::skill_name, "技能");
    // Stored as both cost and _orig_cost, so the new card starts with its current and original
    // price equal.
    int64_t cost = item.get_int(CardKey::skill_cost, 0);
    Dictionary record{
        {CardKey::name, skill_name},
        {CardKey::cost, cost},
        {CardKey::_orig_cost, cost},
        {CardKey::skill_effect, item.get_string(CardKey::skill_effect)},
        {CardKey::is_skill, true},
        {CardKey::is_passive, item.get_bool(CardKey::skill_passive, false)},
        {CardKey::slot_type, slot_type},
        {CardKey::skill_returnable, item.get_bool(CardKey::skill_returnable, false)},
        {CardKey::front_texture,
         slot_type == "weapon" ? "assets/cards/skill_weapon.png" : "assets/cards/skill_equip.png"},
        {CardKey::color, GOLD},
        {CardKey::short_desc, item.get_string(CardKey::short_desc, skill_name)},
        {CardKey::description, _skill_card_description(item)},
    };
    CardHandle card = _new_card(record, is_player);
    side(is_player).hand.push_back(card);
    view.card_enters_hand(card, ViewPoint::slot(slot_type, is_player), 0.5);
}

void BattleCore::remove_card_from_hand(const CardHandle& card, bool) { _destroy_card(card); }

}  // namespace cp
