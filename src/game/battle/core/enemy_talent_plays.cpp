// BattleCore: the enemy's plays of the four talents that follow souls, mana
// and prayers (相依, 亡语, 摆烂, 生死一念), and its copy of a card from the
// player's hand (偷师学艺). Both act for the enemy only; the player's plays
// of the same cards differ on purpose (their heals go straight to HP here,
// 亡语 adds no bonus and ignores immunity).
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using namespace hit_colors;

using Rule = Task<> (BattleCore::*)(Dictionary);

// The kinds in the order they are tested; the first that holds decides.
struct SpecialKind {
    bool (*matches)(const Dictionary& card);
    bool at_player;  // the card flies at the player's hero (white), else the enemy's own (green)
    Rule rule;
};

}  // namespace

Task<bool> BattleCore::_enemy_play_special_card(Dictionary cdata, CardHandle card_node) {
    static const SpecialKind KINDS[] = {
        {[](const Dictionary& c) { return c.get_bool(CardKey::heal_based_on_souls, false); }, false,
         &BattleCore::_enemy_special_xiangyi},
        {[](const Dictionary& c) { return c.get_bool(CardKey::damage_based_on_souls, false); }, true,
         &BattleCore::_enemy_special_wangyu},
        {[](const Dictionary& c) { return c.get_bool(CardKey::heal_based_on_mana, false); }, false,
         &BattleCore::_enemy_special_bailan},
        {[](const Dictionary& c) { return c.get_string(CardKey::name) == "生死一念"; }, false,
         &BattleCore::_enemy_special_shengsi},
    };
    const SpecialKind* kind = nullptr;
    for (const SpecialKind& k : KINDS)
        if (k.matches(cdata)) {
            kind = &k;
            break;
        }
    if (!kind) co_return true;
    ViewPoint target = ViewPoint::hero(kind->at_player);
    view.reveal_card(card_node);
    co_await view.fly_card(card_node, target, 0.3);
    bool dodged = co_await _check_dodge_enemy(cdata, card_node, target);
    if (dodged) co_return false;
    view.shake_hero(kind->at_player);
    view.spawn_hit_particles(target, kind->at_player ? WHITE : GREEN);
    co_await view.pause(0.25);
    co_await (this->*kind->rule)(cdata);
    co_return true;
}

Task<> BattleCore::_enemy_special_xiangyi(Dictionary) {
    int64_t heal = 3 * enemy.souls;
    enemy.hp = std::min(enemy.hp + heal, _get_recovery_cap(false));
    int64_t draws = std::min<int64_t>(enemy.souls, 7);
    for (int64_t i = 0; i < draws && !battle_over; ++i) co_await draw_card(false, true);
    update_hp_display();
    show_battle_log(cat(enemy.pet_name, " 使用了相依，回复", heal, "生命，抽取", draws, "张牌"));
}

// Souls and level only: no attack bonus, no immunity test, no first-attack
// or shield-breaker rule.
Task<> BattleCore::_enemy_special_wangyu(Dictionary) {
    int64_t damage = 2 * enemy.souls + player_pet_level;
    int64_t armour = player.temp_defense + player.equip_defense;
    int64_t through = std::max<int64_t>(damage - armour, 0) + std::max<int64_t>(player.vulnerable, 0);
    if (through == 0) {
        player.hp = std::min(player.hp + (armour - damage), _get_recovery_cap(true));
        _label_at_hero(true, signed_num('+', armour - damage));
        show_battle_log("护甲抵挡！");
    } else {
        int64_t dealt = deal_damage_to_player(through);
        if (dealt > 0) {
            _label_at_hero(true, signed_num('-', dealt));
            show_battle_log(cat(enemy.pet_name, " 使用了亡语，造成 ", dealt, " 伤害"));
        }
    }
    player.temp_defense = 0;
    player.got_hit = true;
    update_hp_display();
    co_return;
}

// The mana left after the card's own cost feeds the heal, then is gone.
Task<> BattleCore::_enemy_special_bailan(Dictionary) {
    int64_t heal = static_cast<int64_t>(enemy.mana * 0.08 * enemy.max_hp);
    heal = std::min(heal, static_cast<int64_t>(enemy.max_hp * 0.4));
    enemy.hp = std::min(enemy.hp + heal, _get_recovery_cap(false));
    enemy.mana = 0;
    view.update_enemy_mana_display();
    enemy.stealth = true;
    update_hp_display();
    show_battle_log(cat(enemy.pet_name, " 使用了摆烂，回复", heal, "生命，获得潜行"));
    co_return;
}

Task<> BattleCore::_enemy_special_shengsi(Dictionary cdata) {
    int64_t boost = cdata.get_int(CardKey::boost, 0);
    enemy.stealth = true;
    enemy.damage_boost += boost;
    if (cdata.has(CardKey::prayer)) _hang_prayer(false, cdata);
    show_battle_log(cat(enemy.pet_name, " 使用了生死一念：潜行，+", boost, "攻，挂祷告"));
    co_return;
}

void BattleCore::enemy_copy_card(const Dictionary& enemy_card_data, std::optional<ViewPoint> start_pos) {
    std::vector<CardHandle> candidates;
    for (const CardHandle& c : player.hand) {
        Dictionary d = c.card_data();
        if (!c.is_live() || d.get_bool(CardKey::is_skill, false)) continue;
        int64_t owner = d.get_int(CardKey::exclusive_pet, -1);
        if (owner != -1 && owner != enemy.pet_id) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return;
    Dictionary chosen = candidates[rng.randi_range(0, static_cast<int64_t>(candidates.size()) - 1)].card_data();
    std::string chosen_name = chosen.get_string(CardKey::name);
    if (chosen.get_bool(CardKey::is_talent, false)) {
        Dictionary copy = _catalogue_talent_copy(chosen_name);
        if (copy.empty()) copy = chosen.duplicate(true);
        copy.set(CardKey::consumable, true);
        _add_card_to_hand(false, copy, start_pos);
        show_battle_log(cat("敌方复制了天赋卡 ", copy.get_string(CardKey::name)));
        return;
    }
    int64_t own_level = 0;
    for (const Variant& row : CardDatabase::ALL_CARDS())
        if (row.as_dict().get_string(CardKey::name) == enemy_card_data.get_string(CardKey::name)) {
            own_level = row.as_dict().get_int(CardKey::level, 0);
            break;
        }
    int64_t level = chosen.has(CardKey::level) ? std::min(chosen.get_int(CardKey::level, 0), own_level) : own_level;
    Dictionary copy;
    std::string base = chosen.get_string(CardKey::base_name);
    if (!base.empty()) {
        copy = CardDatabase::get_card_by_base_and_level(base, static_cast<int>(level));
        if (copy.empty()) {
            copy = chosen.duplicate(true);
            copy.set(CardKey::level, level);
            copy.set(CardKey::name, base + (level <= 0 ? "" : level == 1 ? "+" : "++"));
        }
    } else {
        copy = chosen.duplicate(true);
    }
    copy.set(CardKey::consumable, true);
    _add_card_to_hand(false, copy, start_pos);
    show_battle_log(cat("敌方复制了 ", copy.get_string(CardKey::name)));
}

// The catalogue's own talent of that name, pets in table order.
Dictionary BattleCore::_catalogue_talent_copy(const std::string& name) {
    for (const auto& [pet, list] : CardDatabase::PET_TALENTS())
        for (const Variant& t : list.as_array())
            if (t.as_dict().get_string(CardKey::name) == name) return t.as_dict().duplicate(true);
    return Dictionary();
}

}  // namespace cp
