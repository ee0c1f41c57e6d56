// BattleCore: the hand-limit discard at the end of the player's turn. While
// it is open the player's hand taps go to _on_overflow_hand_clicked, and
// the finish button is the only way on.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardKeys.h"

namespace cp {

// Entered from _on_end_turn_pressed when the non-skill cards exceed the hand limit. From here on
// is_overflowing keeps _on_card_clicked and press_target from selecting or playing anything.
void BattleCore::_open_overflow() {
    is_overflowing = true;
    view.show_overflow_panel(true);
    view.set_discard_zone_enabled(true);
    set_hand_interactable_for_discard(true);
    view.set_end_turn_enabled(false);
    show_battle_log(cat("手牌超过上限，请丢弃至 ", _get_max_hand_size(true), " 张以下"));
    view.update_pile_labels();
}

// Hand taps are routed by is_overflowing, so switching back only has to
// clear the selection the discard mode made.
void BattleCore::set_hand_interactable_for_discard(bool enable) {
    if (enable) return;
    for (const CardHandle& c : player.hand)
        if (c.is_live()) view.show_card_selected(c, false);
    selected_card = CardHandle();
}

// Tapping the selected card again unselects it, and tapping another moves the selection. Nothing
// leaves the hand until the discard zone is pressed.
void BattleCore::_on_overflow_hand_clicked(const CardHandle& card) {
    if (!is_overflowing || !card.is_live()) return;
    if (selected_card == card) {
        deselect_card();
    } else {
        deselect_card();
        selected_card = card;
        view.show_card_selected(card, true);
    }
    arrange_hand(true);
}

Task<> BattleCore::_on_discard_zone_pressed() {
    if (!is_overflowing) co_return;
    if (!selected_card) {
        show_battle_log("请先选择要丢弃的手牌");
        co_return;
    }
    // The handle and the record are taken first: the selection is dropped next, and the card's
    // data still decides its destination after card.free().
    CardHandle card = selected_card;
    Dictionary data = card.card_data();
    deselect_card();
    // A passive skill card has to stay in hand, because _has_passive_skill_card looks for it
    // there. Dropping it would switch off the worn item's passive.
    if (data.get_bool(CardKey::is_passive, false) && data.get_bool(CardKey::is_skill, false)) {
        show_battle_log("被动技能卡不占手牌上限，无法丢弃");
        arrange_hand(true);
        co_return;
    }
    _remove_from_hand(card);
    if (data.get_bool(CardKey::is_heart_demon, false)) {
        co_await _trigger_heart_demon_passive(card, true, "被丢弃");
        arrange_hand(true);
        view.update_pile_labels();
        co_return;
    }
    card.free();
    // A skill card returns to the draw pile, shuffled so that its place is not known. A consumable
    // enters neither pile, and other cards go to the discard pile.
    if (data.get_bool(CardKey::is_skill, false)) {
        player.draw_pile.push_back(data);
        rng.shuffle(player.draw_pile);
        view.remove_card(card);
    } else if (data.get_bool(CardKey::consumable, false)) {
        view.remove_card(card);
    } else {
        player.discard_pile.push_back(data);
        view.card_to_pile(card, ViewPoint::discard_zone(true), 0.2);
    }
    arrange_hand(true);
    view.update_pile_labels();
    _update_dynamic_costs_in_hand(true);
}

void BattleCore::_on_finish_overflow() {
    if (!is_overflowing) return;
    int64_t limit = _get_max_hand_size(true);
    // Exactly at the limit is enough: with a limit of 7, 7 non-skill cards pass and 8 do not.
    if (_count_non_skill_cards(true) > limit) {
        show_battle_log(cat("手牌仍然超过上限！请继续丢弃至 ", limit, " 张以内"));
        return;
    }
    deselect_card();
    // The mode closes before the turn ends. With is_overflowing still set, _start_played_turn
    // would leave the end-turn button off.
    _end_overflow();
    _force_end_turn();
}

void BattleCore::_end_overflow() {
    is_overflowing = false;
    selected_card = CardHandle();
    view.show_overflow_panel(false);
    view.set_discard_zone_enabled(false);
    set_hand_interactable_for_discard(false);
    view.update_pile_labels();
}

}  // namespace cp
