// BattleCore: using an active skill card of a worn item, for the side whose
// turn it is. The use is paid and the card taken out of the hand, then the
// card's skill_effect picks one small rule; most spend the card, the
// execution may send it back at a higher cost. Every step after a wait
// stops once the battle is over.
#include <algorithm>
#include <unordered_map>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/HitColors.h"
#include "game/battle/core/LogText.h"
#include "game/battle/core/PlayContext.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using namespace hit_colors;

// The nine values 邪魂 copies.
constexpr int64_t Side::*COPYABLE_VALUES[] = {
    &Side::damage_boost, &Side::burn_stacks, &Side::poison_stacks, &Side::cold_stacks,   &Side::parasite_stacks,
    &Side::heavy_stacks, &Side::vulnerable,  &Side::temp_defense,  &Side::equip_defense,
};

}  // namespace

// Both early exits come before anything is paid: a passive card, or one dearer than the side's
// mana, stays in the hand with mana unchanged. After payment the order is fixed: note the hand
// position, take the card out, mark the turn as played, then run one rule to its end.
Task<> BattleCore::execute_skill(CardHandle card) {
    // The side is read once, before any wait, and travels on in SkillUse, so a rule that resumes
    // later still works for the side that used the card.
    bool is_player = is_player_turn;
    Dictionary data = card.card_data();
    if (data.get_bool(CardKey::is_passive, false)) co_return;
    Side& s = side(is_player);
    if (is_player)
        current_turn_played = true;
    else
        view.reveal_card(card);
    // The price has to be asked before _fb_turn_played is set further down. _skill_price reads
    // that flag, and setting it first would make this very use count as a later card and cost its
    // full price.
    int64_t price = _skill_price(data, is_player);
    if (s.mana < price) co_return;
    if (is_player) _release_selection(card);
    s.mana -= price;
    update_side_mana_display(is_player);
    // Only a use that is paid for reaches the daily card-use report.
    if (is_player) services.report_use_card(data);
    // The position is taken while the card is still in the hand, because _cancel_zhenhun uses it
    // to put the card back where it was.
    auto at = std::find(s.hand.begin(), s.hand.end(), card);
    SkillUse use{card, price, is_player, at - s.hand.begin()};
    _remove_from_hand(card);
    s._fb_turn_played = true;
    std::string effect = data.get_string(CardKey::skill_effect);
    std::string slot = data.get_string(CardKey::slot_type);
    // The player can still call off copy_buffs_permanent, so that rule clears the slot's skill
    // cards itself once a real choice has been made.
    if (effect != "copy_buffs_permanent") _clear_skill_cards(slot, is_player);
    (slot == "weapon" ? s.weapon_skill_used : s.equip_skill_used) = true;

    using Step = Task<> (BattleCore::*)(SkillUse);
    // Built on the first use and shared by later ones. Each rule takes its SkillUse by value, so
    // its coroutine frame owns a copy that lasts through its waits. A new effect needs a method of
    // this shape and a row here.
    static const std::unordered_map<std::string, Step> SKILLS{
        {"execute_chance", &BattleCore::_skill_execute_chance},
        {"self_harm_double_damage", &BattleCore::_skill_self_harm_double_damage},
        {"full_heal_vulnerable", &BattleCore::_skill_full_heal_vulnerable},
        {"heal_percent_20", &BattleCore::_skill_heal_percent_20},
        {"guiyuan", &BattleCore::_skill_guiyuan},
        {"copy_buffs_permanent", &BattleCore::_skill_copy_buffs_permanent},
    };
    // An effect name that is not in the table still plays as a card: _skill_without_rule shows the
    // hit and spends it.
    auto found = SKILLS.find(effect);
    Step step = found == SKILLS.end() ? &BattleCore::_skill_without_rule : found->second;
    Task<> running = (this->*step)(use);
    co_await running;
}

// The card's current cost, or nothing as the side's first card of the turn
// under field effect 15.
int64_t BattleCore::_skill_price(const Dictionary& card, bool is_player) {
    // Under field effect 15 a skill of cost 3 returns 0 as the side's first card and 3 once
    // _fb_turn_played is set. The message is held back for a card that costs nothing anyway.
    int64_t price = card.get_int(CardKey::cost, 0);
    if (!_has_field_buff(15) || side(is_player)._fb_turn_played) return price;
    if (price > 0)
        show_battle_log(cat(is_player ? "" : "敌方", "首卡免费：本回合第一张卡（技能）费用全免（原费 ", price, "）"));
    return 0;
}

// A card whose skill was cut short by the end of the battle.
void BattleCore::_drop_card_widget(const CardHandle& card) {
    // A card that has already been freed is left alone, so the exits of the rules can call this
    // without checking first.
    if (!card.is_live()) return;
    CardHandle c = card;
    c.free();
    view.remove_card(c);
}

// The shared last step of the rules that use up their card. The battle may end during the pause,
// and then the card is only dropped, without the flight to the discard pile. check_game_over comes
// last, after the card has been put away.
Task<> BattleCore::_spend_skill_card(SkillUse use) {
    co_await view.pause(0.3);
    if (battle_over) {
        _drop_card_widget(use.card);
        co_return;
    }
    CardHandle card = use.card;
    card.free();
    view.card_to_pile(card, ViewPoint::discard_zone(use.is_player), 0.3);
    view.update_pile_labels();
    arrange_hand(use.is_player);
    check_game_over();
}

// The execution card comes back at the price paid plus 1, at most 10.
void BattleCore::_return_execution_card(const SkillUse& use) {
    // The price paid counts, not the printed cost. Paid 3 comes back at 4, paid 10 stays at 10,
    // and a use that was free under field effect 15 comes back at 1.
    int64_t cost = std::min<int64_t>(10, use.price + 1);
    // The new cost goes into a copy of the record, so the used card's own record keeps its old
    // numbers.
    Dictionary record = use.card.card_data().duplicate(false);
    record.set(CardKey::cost, cost);
    record.set(CardKey::_orig_cost, cost);
    CardHandle returned = _new_card(record, use.is_player);
    side(use.is_player).hand.push_back(returned);
    // The flight starts from the place of the used card, which is why that card is dropped only
    // after this call.
    view.card_enters_hand(returned, ViewPoint::at_card(use.card), 0.25);
    _drop_card_widget(use.card);
    arrange_hand(use.is_player);
    view.update_pile_labels();
}

// The tests run in a fixed order: stealth, the wait for the flight, the dodge, the protecting
// talent, then the roll. Stealth alone gives the mana back; the talent and a failed roll keep the
// price and return the card dearer through _return_execution_card.
Task<> BattleCore::_skill_execute_chance(SkillUse use) {
    Side& s = side(use.is_player);
    Side& target = side(!use.is_player);
    if (target.stealth) {
        show_battle_log("目标潜行中，斩首无效");
        s.mana += use.price;
        update_side_mana_display(use.is_player);
        // The card goes to the end of the hand, not to use.hand_index.
        s.hand.push_back(use.card);
        arrange_hand(use.is_player);
        co_return;
    }
    ViewPoint at = ViewPoint::hero(!use.is_player);
    co_await view.fly_card(use.card, at, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    // Only the player's execution asks for a dodge. A dodge ends the rule before the talent and
    // the roll are looked at.
    if (use.is_player) {
        bool dodged = co_await _check_dodge_player(use.card, at);
        if (dodged) co_return;
    }
    view.shake_hero(!use.is_player);
    view.spawn_hit_particles(at, WHITE);
    // Tested before the roll, so a protected target uses up no random number.
    if (_holds_anti_execute(!use.is_player)) {
        show_battle_log("不死不灭免疫了斩首！");
        _return_execution_card(use);
        co_return;
    }
    if (!_roll_execution(use.is_player)) {
        show_battle_log(cat(s.pet_name, " 使用了斩首，未触发"));
        _return_execution_card(use);
        co_return;
    }
    if (use.is_player && player.pet_id == 4) services.unlock_achievement("猕猴桃过敏");
    // A success ignores barrier, armour, death immunity and reflection.
    if (use.is_player) _record_player_damage(enemy.hp);
    // The recorded damage is the health the enemy still had, so the recording has to stay ahead of
    // this line.
    target.hp = 0;
    show_battle_log(cat(s.pet_name, " 使用了斩首！秒杀！"));
    view.spawn_damage_label(at, "秒杀");
    _drop_card_widget(use.card);
    update_hp_display();
    view.update_pile_labels();
    arrange_hand(use.is_player);
    check_game_over();
}

// The talent 不死不灭 held in the hand protects from the execution.
bool BattleCore::_holds_anti_execute(bool is_player) const {
    // is_player names the side being protected, so the caller passes the opponent of the card's
    // user. The talent is only looked for and not spent: it goes on protecting while it stays in
    // the hand.
    for (const CardHandle& c : side(is_player).hand) {
        Dictionary d = c.card_data();
        if (c.is_live() && d.get_int(CardKey::effect, 0) == CardDatabase::ANTI_EXECUTE &&
            d.get_bool(CardKey::is_passive, false))
            return true;
    }
    return false;
}

// The low-health case is tested first and wins over the first turn. With 100 maximum health, a
// target at 19 gives 2 %; at 20 it gives 7 % on turn 1 and 1 % later.
bool BattleCore::_roll_execution(bool is_player) {
    const Side& target = side(!is_player);
    double chance = target.hp < target.max_hp * 0.2 ? 0.02 : turn_count == 1 ? 0.07 : 0.01;
    // The coin works only together with a passive skill card of the equipment slot. It grants a
    // second roll at the same chance, so 2 % becomes about 3.96 % in all.
    bool coin = _is_named(side(is_player).equip_data, "幸运硬币") &&
                _has_passive_skill_card(is_player, "equipment");
    int rolls = coin ? 2 : 1;
    for (int i = 0; i < rolls; ++i) {
        if (rng.randf() >= chance) continue;
        // Only a success on the second roll is credited to the coin; a first success returns
        // without this line.
        if (i == 1) show_battle_log("幸运硬币发动！斩首重判成功");
        return true;
    }
    return false;
}

Task<> BattleCore::_skill_self_harm_double_damage(SkillUse use) {
    Side& s = side(use.is_player);
    // The loss is cut to a whole number: 57 health loses 11 and leaves 46, and below 5 health
    // nothing is lost. A living side therefore can't die of this cost.
    int64_t loss = static_cast<int64_t>(s.hp * 0.2);
    s.hp = std::max<int64_t>(0, s.hp - loss);
    if (use.is_player) ach_self_hp_loss += loss;
    s.damage_boost += 1;
    // Set, not added: a second use while attacks are left starts again at 3.
    s.double_vs_shield = 3;
    show_battle_log(cat(s.pet_name, " 使用了断生！自扣", loss, "血，+1攻，接下来3次攻击对护盾伤害翻倍"));
    update_hp_display();
    view.shake_hero(use.is_player);
    view.spawn_hit_particles(ViewPoint::hero(use.is_player), RED);
    co_await _spend_skill_card(use);
}

// The health and the vulnerability change before the card flies, so a battle that ends during the
// flight has already counted them. Only the effects and the health display wait for the landing.
Task<> BattleCore::_skill_full_heal_vulnerable(SkillUse use) {
    Side& s = side(use.is_player);
    s.hp = _get_recovery_cap(use.is_player);
    // The figure recorded and shown is the health after the heal, not the gain: from 30 up to a
    // cap of 100 it is 100.
    int64_t amount = s.hp;
    if (use.is_player) _record_player_heal(amount);
    s.vulnerable += 10;
    show_battle_log(cat(s.pet_name, " 使用了生命树之叶：回满血，永久易伤+10"));
    ViewPoint own = ViewPoint::hero(use.is_player);
    co_await view.fly_card(use.card, own, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    view.shake_hero(use.is_player);
    view.spawn_hit_particles(own, GREEN);
    update_hp_display();
    if (amount > 0) view.spawn_damage_label(own, cat("+", amount));
    co_await _spend_skill_card(use);
}

// The whole 20 % is reported and recorded, also when the cap cut it.
Task<> BattleCore::_skill_heal_percent_20(SkillUse use) {
    Side& s = side(use.is_player);
    // Cut to a whole number: 57 maximum health gives 11. At 50 health with a cap of 57 the side
    // ends at 57, while the log and the label say 11.
    int64_t amount = static_cast<int64_t>(s.max_hp * 0.2);
    s.hp = std::min(s.hp + amount, _get_recovery_cap(use.is_player));
    if (use.is_player) _record_player_heal(amount);
    show_battle_log(cat(s.pet_name, " 使用了生命之光，恢复了", amount, "生命"));
    ViewPoint own = ViewPoint::hero(use.is_player);
    co_await view.fly_card(use.card, own, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    view.shake_hero(use.is_player);
    view.spawn_hit_particles(own, GREEN);
    update_hp_display();
    view.spawn_damage_label(own, cat("+", amount));
    co_await _spend_skill_card(use);
}

Task<> BattleCore::_skill_guiyuan(SkillUse use) {
    Side& s = side(use.is_player);
    // The half is rounded down, so at least one point stays: 57 splits into 28 kept and 29 left,
    // and 1 health loses nothing. The kept part waits in snake_record_hp until _end_snake_form
    // pays it back, up to the recovery cap.
    int64_t kept = s.hp / 2;
    s.hp -= kept;
    s.barrier += 1;
    s.snake_turns_left = 2;
    s.snake_active = true;
    s.snake_record_hp = kept;
    show_battle_log(cat(s.pet_name, " 使用了归源！扣除", kept, "生命，获得1层屏障"));
    update_portrait(use.is_player);
    update_hp_display();
    ViewPoint own = ViewPoint::hero(use.is_player);
    co_await view.fly_card(use.card, own, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    view.shake_hero(use.is_player);
    view.spawn_hit_particles(own, GREEN);
    co_await _spend_skill_card(use);
}

// The opponent's values are added to the side's own and the opponent keeps them: burn 2 against
// burn 3 gives 5. Harmful stacks are copied like the useful ones, and the extra attack comes on
// top.
void BattleCore::_copy_opponent_values(bool is_player) {
    Side& s = side(is_player);
    const Side& o = side(!is_player);
    for (int64_t Side::*value : COPYABLE_VALUES) s.*value += o.*value;
    s.damage_boost += 1;
}

// Has to run after _copy_opponent_values; put on earlier, the new vulnerability would be copied
// back to the user.
void BattleCore::_zhenhun_vulnerable(bool is_player, int64_t amount) {
    side(!is_player).vulnerable += amount;
    show_battle_log(cat(side(is_player).pet_name, " 使用了邪魂！复制所有数值效果并+1攻，", amount,
                        (is_player ? "易伤施加给敌方" : "易伤施加给玩家")));
}

// An amount of 3 heals 9. The cap limits the health, but the record, the label and the log carry
// the full 9.
void BattleCore::_zhenhun_blood(bool is_player, int64_t amount) {
    Side& s = side(is_player);
    int64_t heal = amount * 3;
    s.hp = std::min(s.hp + heal, _get_recovery_cap(is_player));
    if (is_player) _record_player_heal(heal);
    view.spawn_damage_label(ViewPoint::hero(is_player), cat("+", heal));
    show_battle_log(cat(s.pet_name, " 使用了邪魂！复制所有数值效果并+1攻，浊血回复", heal, "生命"));
}

// 邪魂 called off: the price comes back and the card returns to its place.
void BattleCore::_cancel_zhenhun(const SkillUse& use) {
    // Works on the player directly, since only the player's branch asks for a choice that can be
    // called off.
    player.mana += use.price;
    view.update_mana_display();
    // The hand may have changed while the choice was open. Position 4 in a hand that now holds 3
    // cards becomes 3, the end of the hand.
    int64_t index = std::clamp<int64_t>(use.hand_index, 0, int64_t(player.hand.size()));
    player.hand.insert(player.hand.begin() + index, use.card);
    view.show_card_selected(use.card, false);
    arrange_hand(true);
    view.update_pile_labels();
    view.spawn_hit_particles(ViewPoint::hero(true), GOLD);
    show_battle_log(cat(player.pet_name, " 取消了邪魂"));
}

Task<> BattleCore::_skill_copy_buffs_permanent(SkillUse use) {
    const Side& target = side(!use.is_player);
    int64_t total = 0;
    for (int64_t Side::*value : COPYABLE_VALUES) total += target.*value;
    // Taken before the question is asked and before any copying. A total of 11 gives 3, which
    // means 3 vulnerability for the opponent or 9 health for the user.
    int64_t amount = static_cast<int64_t>(total * 0.3);
    if (use.is_player) {
        std::string choice = co_await _ask_zhenhun_choice();
        if (battle_over) co_return _drop_card_widget(use.card);
        // Any other answer counts as calling it off, an empty one included. Nothing has been
        // copied by then, so giving back the price and the card is enough.
        if (choice != "vulnerable" && choice != "blood") {
            _cancel_zhenhun(use);
            co_return;
        }
        _clear_skill_cards(use.card.card_data().get_string(CardKey::slot_type), true);
        _copy_opponent_values(true);
        if (choice == "vulnerable")
            _zhenhun_vulnerable(true, amount);
        else
            _zhenhun_blood(true, amount);
    } else {
        _copy_opponent_values(false);
        // The enemy isn't asked: one draw picks either outcome with even odds.
        if (rng.randf() < 0.5)
            _zhenhun_vulnerable(false, amount);
        else
            _zhenhun_blood(false, amount);
    }
    update_hp_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    ViewPoint own = ViewPoint::hero(use.is_player);
    co_await view.fly_card(use.card, own, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    view.shake_hero(use.is_player);
    view.spawn_hit_particles(own, GREEN);
    co_await _spend_skill_card(use);
}

// Changes no health, mana or stacks: the card flies at the opponent, shows a hit and is spent.
Task<> BattleCore::_skill_without_rule(SkillUse use) {
    ViewPoint at = ViewPoint::hero(!use.is_player);
    co_await view.fly_card(use.card, at, 0.3);
    if (battle_over) co_return _drop_card_widget(use.card);
    view.shake_hero(!use.is_player);
    view.spawn_hit_particles(at, WHITE);
    co_await _spend_skill_card(use);
}

// The 邪魂 choice: the screen's other buttons are shut while it is open.
Task<std::string> BattleCore::_ask_zhenhun_choice() {
    _zhenhun_choice_active = true;
    _zhenhun_choice_made = false;
    view.set_end_turn_enabled(false);
    view.set_run_enabled(false);
    std::string choice = co_await view.ask_zhenhun_choice();
    _zhenhun_choice_active = false;
    _zhenhun_choice_made = true;
    _zhenhun_choice_result = choice;
    // The end-turn button stays shut while another play is still resolving; the run button depends
    // only on the battle still going on.
    if (!_play_resolving && !battle_over) view.set_end_turn_enabled(true);
    if (!battle_over) view.set_run_enabled(true);
    co_return choice;
}

}  // namespace cp
