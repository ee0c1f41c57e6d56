// BattleCore: healing and armour with their caps and field effects, the
// armour-to-attack conversion, and the size of debuffs laid on a side.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"

namespace cp {

int64_t BattleCore::_gain_heal(bool is_player, int64_t amount) {
    if (amount <= 0) return 0;
    if (is_player && _has_field_buff(36)) return 0;
    Side& s = side(is_player);
    if (s.pet_id == 6) amount += 1 + player_pet_level / 20;
    int64_t before = s.hp;
    s.hp = std::min(s.hp + amount, _get_recovery_cap(is_player));
    return s.hp - before;
}

int64_t BattleCore::_apply_heavy_defense_intercept(bool is_player, int64_t amount) const {
    return side(is_player).heavy_stacks > 0 ? std::max<int64_t>(0, amount - 1) : amount;
}

int64_t BattleCore::_gain_armor(bool is_player, int64_t amount) {
    if (amount <= 0) return 0;
    if (is_player && _has_field_buff(37)) return 0;
    amount = _apply_heavy_defense_intercept(is_player, amount);
    if (amount <= 0) return 0;
    Side& s = side(is_player);
    s.temp_defense += amount;
    _check_armor_convert(is_player);
    if (_has_field_buff(40)) {
        // The price never kills: HP stops at 1 (a side already at 0 stays there).
        int64_t price = std::max<int64_t>(1, static_cast<int64_t>(s.max_hp * 0.02));
        s.hp = std::max(std::min<int64_t>(s.hp, 1), s.hp - price);
        _label_at_hero(is_player, cat("-", price));
        update_hp_display();
    }
    return amount;
}

void BattleCore::_check_armor_convert(bool is_player) {
    if (!_has_field_buff(18)) return;
    Side& s = side(is_player);
    int64_t target = (s.temp_defense + s.equip_defense) / 3;
    if (target <= s._fb_armor_converted) return;
    int64_t gained = target - s._fb_armor_converted;
    s.permanent_attack += gained;
    s._fb_armor_converted = target;
    show_battle_log(cat((is_player ? "护甲转换：+" : "敌方护甲转换：+"), gained, " 永久攻击"));
    view.update_buff_display(is_player);
}

int64_t BattleCore::_apply_cold_reduction(bool target_is_player, int64_t cold_amount) const {
    if (cold_amount <= 0) return cold_amount;
    const Side& t = side(target_is_player);
    if (t.equip_data.get_string(CardKey::name) == "冰丝袖" && _has_passive_skill_card(target_is_player, "equipment"))
        return std::max<int64_t>(1, cold_amount / 2);
    return cold_amount;
}

// Amounts of 0 or less come back unchanged: 纯净模式 gives no debuff from
// nothing, and 奥能刻印 does not double a negative amount.
int64_t BattleCore::_apply_debuff_reduction(bool, int64_t amount) const {
    if (amount <= 0) return amount;
    if (_has_field_buff(51)) amount *= 2;
    if (_has_field_buff(21)) return std::max<int64_t>(1, static_cast<int64_t>(amount * 0.5));
    return amount;
}

}  // namespace cp
