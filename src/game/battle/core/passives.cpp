// BattleCore: rules of worn items that act outside card play (the passive
// skill gate, the sunglasses, prayers, the break flow of pet 7) and the
// enemy's look at set-up.
#include <algorithm>
#include <cstdlib>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

// The gate for a worn item's passive: it works only while a live card that is both skill and
// passive, made for that slot, is in the side's hand. A slot_type other than "weapon" or
// "equipment" gives false.
bool BattleCore::_has_passive_skill_card(bool is_player, const std::string& slot_type) const {
    bool weapon = slot_type == "weapon", equipment = slot_type == "equipment";
    for (const CardHandle& c : side(is_player).hand) {
        const CardFacts& f = c.facts();
        if (c.is_live() && f.skill && f.passive && ((weapon && f.weapon_slot) || (equipment && f.equipment_slot)))
            return true;
    }
    return false;
}

bool BattleCore::_has_glasses(bool is_player) const {
    return side(is_player).equip_data.get_string(CardKey::name) == "猫猫墨镜";
}

// An empty texture hides the glasses, as when they are not worn or an active snake form leaves no
// place for them. Below 10 HP they show as broken: 9 is broken, 10 is still normal.
void BattleCore::_refresh_glasses(bool is_player) {
    const Side& s = side(is_player);
    bool hidden = !_has_glasses(is_player) || (PetDatabase::has_tag(s.pet_id, "snake_form") && s.snake_active);
    if (hidden) {
        view.show_glasses(is_player, "", {});
        return;
    }
    view.show_glasses(is_player, s.hp < 10 ? GLASSES_BROKEN : GLASSES_NORMAL,
                      PetDatabase::get_glasses_offset(s.pet_id, s.cached_skin_idx));
}

// Grows by 1 at the player's turn start, skipped turns included, and lasts until the next set-up.
// A call for the enemy does nothing.
void BattleCore::_tick_glasses_bonus(bool is_player) {
    if (is_player && _has_glasses(true) && _has_passive_skill_card(true, "equipment")) player.glasses_bonus += 1;
}

// Counts down the side's prayers by one. With turns_left 2 the first call leaves 1 and the second
// reaches 0 and fires. Owner 0, or no owner at all, means the player.
void BattleCore::_process_prayers(bool is_player) {
    std::vector<int64_t> fired;
    for (int64_t i = 0; i < prayer_list.size(); ++i) {
        Dictionary entry = prayer_list[i].as_dict();
        if ((entry.get_int("owner", 0) == 0) != is_player) continue;
        int64_t left = entry.get_int("turns_left", 0) - 1;
        entry.set("turns_left", left);
        if (left > 0) continue;
        // Noted before the effect is looked at, so a prayer that has run out is removed even if it
        // gives no armour.
        fired.push_back(i);
        if (entry.get_string("effect", "armor") != "armor") continue;
        int64_t gained = _gain_armor(is_player, entry.get_int("value", 0));
        if (gained <= 0) continue;
        _label_at_hero(is_player, cat("+", gained, "甲"));
        show_battle_log(
            cat(is_player ? "你" : "敌方", "的「", entry.get_string("name"), "」祷告触发，+", gained, " 护甲"));
        view.update_buff_display(is_player);
    }
    // Removing from the back keeps the smaller indices valid: for 0 and 2, entry 2 goes first and
    // entry 0 has not moved.
    for (auto it = fired.rbegin(); it != fired.rend(); ++it) prayer_list.remove_at(*it);
}

// 断流: the hand or mana difference, plus level and attack bonuses, hits the
// other side; armour lowers it without being used up.
void BattleCore::_trigger_break_flow(bool is_player) {
    Side& own = side(is_player);
    Side& target = side(!is_player);
    // The sizes are made signed before the subtraction, since an unsigned 3 - 5 would wrap around
    // instead of giving -2.
    int64_t hand_diff =
        std::llabs(static_cast<long long>(own.hand.size()) - static_cast<long long>(target.hand.size()));
    int64_t mana_diff = std::llabs(own.mana - target.mana);
    // The larger difference counts, not the sum, and the player's pet level serves both sides.
    // Hand difference 2, mana difference 5 and level 23 give 5 + 4 = 9. At 0 the method stops
    // here, so attack bonuses alone make no hit and damage_boost is kept.
    int64_t damage = std::max(hand_diff, mana_diff) + player_pet_level / 5;
    if (damage <= 0) return;
    int64_t bonus = own.damage_boost + own.permanent_attack + own.equip_attack;
    if (bonus > 0) {
        damage += bonus;
        // Only damage_boost is used up; the permanent and equipment attack stay. It is spent
        // before immunity and dodge are checked, so a hit that fails still costs it.
        own.damage_boost = 0;
    }
    // Immunity stops one hit and is gone. It comes before the dodge, so no random number is drawn
    // for a blocked hit.
    if (target.immune) {
        target.immune = false;
        show_battle_log("断流被免疫！");
        view.update_buff_display(!is_player);
        return;
    }
    // A frozen target cannot dodge.
    if (PetDatabase::has_tag(target.pet_id, "dodge_50") && !target.frozen && rng.randf() < 0.5) {
        show_battle_log("羽毛闪避了断流！");
        _label_at_hero(!is_player, "闪避");
        view.play_feather_dodge(!is_player);
        return;
    }
    damage = std::max<int64_t>(0, damage - (target.temp_defense + target.equip_defense));
    if (damage == 0) {
        show_battle_log("断流被护甲完全抵挡");
        update_hp_display();
        view.update_buff_display(true);
        view.update_buff_display(false);
        return;
    }
    show_battle_log(cat("断流：手牌差 ", hand_diff, " / 行动值差 ", mana_diff, " → 造成 ", damage, " 点伤害"));
    int64_t dealt = is_player ? deal_damage_to_enemy(damage) : deal_damage_to_player(damage);
    if (dealt > 0) _label_at_hero(!is_player, cat("-", dealt));
    view.shake_hero(!is_player);
    update_hp_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    check_game_over();
}

int64_t BattleCore::_roll_enemy_skin(int64_t pet_id) { return _roll_enemy_skin(pet_id, save.load()); }

// Gives 0 when the pet has no unlocked skin, the saved value has the wrong type or the chance
// fails.
int64_t BattleCore::_roll_enemy_skin(int64_t pet_id, const ConfigFile& saved) {
    Variant unlocked = saved.get_value("pets", "skins_unlocked", Dictionary());
    if (!unlocked.is_dict()) return 0;
    Variant list = unlocked.as_dict().get(pet_id, Array());
    if (!list.is_array()) return 0;
    Array skins;
    for (const Variant& v : list.as_array())
        if (v.is_number() && v.as_int() != 0) skins.push_back(v.as_int());
    // Checked before the roll, so pick_random gets a list with at least one skin and a pet without
    // skins uses no random number.
    if (skins.empty()) return 0;
    if (rng.randf() >= ENEMY_SKIN_CHANCE) return 0;
    return rng.pick_random(skins).as_int();
}

std::string BattleCore::_get_talent_texture_for_skin(int64_t pet_id, int64_t skin_idx, const std::string& default_tex) {
    std::string texture = PetDatabase::get_talent_texture(pet_id, skin_idx);
    return texture.empty() ? default_tex : texture;
}

}  // namespace cp
