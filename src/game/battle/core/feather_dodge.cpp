// BattleCore: the feather dodge of a pet tagged dodge_50. Right after a card
// has flown at such a pet, one roll (two with 幸运硬币 and its passive skill
// card) decides whether the card misses; a dodged card has no effect, may
// refund mana, and goes back to the hand, to a pile or out of the battle.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

std::string card_name(const Dictionary& card) { return card.get_string(CardKey::name, "?"); }

// A dodged card of cost c gives back half of it, rounded up, when c is above 5.
int64_t dodge_refund(int64_t cost) { return cost > 5 ? (cost + 1) / 2 : 0; }

}  // namespace

bool BattleCore::_roll_feather_dodge(bool dodger_is_player) {
    bool coin = side(dodger_is_player).equip_data.get_string(CardKey::name) == "幸运硬币" &&
                _has_passive_skill_card(dodger_is_player, "equipment");
    int rolls = coin ? 2 : 1;
    for (int i = 0; i < rolls; ++i) {
        if (rng.randf() >= 0.5) continue;
        if (i == 1) show_battle_log("幸运硬币发动！羽毛闪避重判成功");
        return true;
    }
    return false;
}

void BattleCore::_play_feather_dodge(bool who_is_player) { view.play_feather_dodge(who_is_player); }

// A returnable card comes back at its cost plus 1 (at most 10) where the
// dodged one was.
void BattleCore::_return_dodged_card(const CardHandle& card) {
    int64_t cost = std::min<int64_t>(card.card_data().get_int(CardKey::cost, 0) + 1, 10);
    Dictionary record = card.card_data().duplicate(false);
    record.set(CardKey::cost, cost);
    record.set(CardKey::_orig_cost, cost);
    CardHandle returned = _new_card(record, true);
    player.hand.push_back(returned);
    view.card_enters_hand(returned, ViewPoint::at_card(card), 0.25);
    _remove_from_hand(card);
    _drop_card_widget(card);
}

// Only a card that is dodged goes on in a task (its way to the discard pile
// may take time); every other answer is a finished task.
Task<bool> BattleCore::_check_dodge_player(CardHandle card, ViewPoint target) {
    if (!PetDatabase::has_tag(enemy.pet_id, "dodge_50") || enemy.frozen || !_aims_at_enemy(card))
        return Task<bool>::finished(false);
    if (!_roll_feather_dodge(false)) {
        ach_enemy_dodge_streak = 0;
        ach_enemy_dodge_fail_streak += 1;
        if (ach_enemy_dodge_fail_streak >= 10)
            services.unlock_achievement("我是训羽毛大师！", player.pet_id, enemy.pet_id);
        return Task<bool>::finished(false);
    }
    return _player_card_dodged(std::move(card), target);
}

Task<bool> BattleCore::_player_card_dodged(CardHandle card, ViewPoint target) {
    Dictionary data = card.card_data();
    view.spawn_damage_label(target, "闪避");
    show_battle_log(cat("羽毛闪避了 ", card_name(data), " ！"));
    ach_enemy_dodge_fail_streak = 0;
    ach_enemy_dodge_streak += 1;
    if (ach_enemy_dodge_streak >= 10) services.unlock_achievement("纳尼？！");
    _play_feather_dodge(false);
    int64_t refund = dodge_refund(_get_dynamic_cost(data, true));
    if (refund > 0) {
        player.mana += refund;
        view.update_mana_display();
        show_battle_log(cat("羽毛返还玩家 ", refund, " 行动力"));
    }
    if (data.get_bool(CardKey::skill_returnable, false)) {
        _return_dodged_card(card);
    } else if (data.get_bool(CardKey::consumable, false) || data.get_bool(CardKey::is_heart_demon, false)) {
        _remove_from_hand(card);
        card.free();
        view.card_to_pile(card, ViewPoint::graveyard(), 0.3);
    } else {
        _remove_from_hand(card);
        player.discard_pile.push_back(data);
        co_await view.fly_card(card, ViewPoint::discard_zone(true), 0.3);
        _drop_card_widget(card);
    }
    view.update_pile_labels();
    arrange_hand(true);
    check_game_over();
    co_return true;
}

Task<bool> BattleCore::_check_dodge_enemy(Dictionary card_data, CardHandle card, ViewPoint target) {
    // The card's facts when it is in play, else its record's.
    bool aimed = card ? _aims_at_enemy(card) : _aims_at_enemy(card_data);
    if (!PetDatabase::has_tag(player.pet_id, "dodge_50") || player.frozen || !aimed) return Task<bool>::finished(false);
    if (!_roll_feather_dodge(true)) {
        ach_player_dodge_streak = 0;
        return Task<bool>::finished(false);
    }
    return _enemy_card_dodged(std::move(card_data), std::move(card), target);
}

Task<bool> BattleCore::_enemy_card_dodged(Dictionary card_data, CardHandle card, ViewPoint target) {
    view.spawn_damage_label(target, "闪避");
    show_battle_log(cat("羽毛闪避了 ", card_name(card_data), " ！"));
    ach_player_dodge_streak += 1;
    if (ach_player_dodge_streak >= 10) services.unlock_achievement("优势在我");
    _play_feather_dodge(true);
    int64_t refund = dodge_refund(card_data.get_int(CardKey::cost, 0));
    if (refund > 0) {
        enemy.mana += refund;
        show_battle_log(cat("羽毛返还敌方 ", refund, " 行动力"));
    }
    enemy.discard_pile.push_back(card_data);
    if (card) {
        _remove_from_hand(card);
        co_await view.fly_card(card, ViewPoint::discard_zone(false), 0.3);
        _drop_card_widget(card);
    }
    view.update_pile_labels();
    arrange_hand(false);
    view.update_enemy_mana_display();
    view.update_buff_display(true);
    view.update_buff_display(false);
    co_return true;
}

}  // namespace cp
