// BattleCore: cards the player's plays move outside the ordinary draw: the
// copy of an enemy card, the enemy's forced discard with the backlash of
// 听潮, and where a played card goes at the end of its play.
#include <algorithm>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

// Moves cards between hands and piles by reading a card's record through its handle first, then
// taking the handle out of the hand and freeing it. Hands hold handles, while the draw and discard
// piles hold plain records, so the record is what survives the move. Random choices draw on the
// battle's shared rng, so the number and order of its calls affect later results.
std::vector<CardHandle> live_cards(const std::vector<CardHandle>& hand) {
    std::vector<CardHandle> out;
    for (const CardHandle& c : hand)
        if (c.is_live()) out.push_back(c);
    return out;
}

// The catalogue's own version of a talent, found by name pet by pet.
Dictionary catalogue_talent(const std::string& name) {
    // Pet ids are taken to run from 0 without gaps, and the first match wins. The deep copy lets
    // the caller mark the card without altering the catalogue; an empty result means no match.
    for (int64_t pet_id = 0; pet_id < CardDatabase::PET_TALENTS().size(); ++pet_id)
        for (const Variant& t : CardDatabase::get_talents(pet_id))
            if (t.as_dict().get_string(CardKey::name) == name) return t.as_dict().duplicate(true);
    return Dictionary();
}

}  // namespace

void BattleCore::copy_enemy_card(const CardHandle& card, std::optional<ViewPoint> start_pos) {
    std::vector<CardHandle> candidates;
    for (const CardHandle& c : live_cards(enemy.hand)) {
        Dictionary d = c.card_data();
        if (d.get_bool(CardKey::is_skill, false)) continue;
        if (d.has(CardKey::exclusive_pet) && d.get_int(CardKey::exclusive_pet, -1) != player.pet_id) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) {
        show_battle_log("敌方无合适手牌");
        return;
    }
    // Both ends of the range can be drawn, hence the minus 1; the empty case has to return before
    // this.
    Dictionary source = candidates[rng.randi_range(0, int64_t(candidates.size()) - 1)].card_data();
    if (source.get_bool(CardKey::is_talent, false)) {
        Dictionary copy = catalogue_talent(source.get_string(CardKey::name));
        if (copy.empty()) copy = source.duplicate(true);
        copy.set(CardKey::consumable, true);
        _add_card_to_hand(true, copy, start_pos);
        show_battle_log(cat("复制了天赋卡 ", copy.get_string(CardKey::name)));
        return;
    }
    int64_t own_level = card.card_data().get_int(CardKey::level, 0);
    // The copy is no higher in level than the card that made it: a level 2 source copied by a
    // level 1 card gives level 1. A source without a level takes the copying card's.
    int64_t level = source.has(CardKey::level) ? std::min(source.get_int(CardKey::level, 0), own_level) : own_level;
    std::string base = source.get_string(CardKey::base_name);
    Dictionary copy;
    if (!base.empty()) copy = CardDatabase::get_card_by_base_and_level(base, static_cast<int>(level));
    if (copy.empty()) copy = source.duplicate(true);
    // This mark makes discard_after_play send the copy to the graveyard, so it never joins the
    // player's discard pile.
    copy.set(CardKey::consumable, true);
    _add_card_to_hand(true, copy, start_pos);
    show_battle_log(cat("复制了 ", copy.get_string(CardKey::name)));
}

// Random cards of the enemy's hand go: skill cards back into its shuffled
// draw pile, the rest to its discard pile (heart demons without acting).
void BattleCore::discard_enemy_cards(int64_t count) {
    int64_t discarded = 0;
    for (int64_t i = 0; i < count; ++i) {
        // Listed anew on each pass, since the last pass took a card out; a count above the hand
        // size just ends early.
        std::vector<CardHandle> live = live_cards(enemy.hand);
        if (live.empty()) break;
        CardHandle card = live[rng.randi_range(0, int64_t(live.size()) - 1)];
        Dictionary data = card.card_data();
        _remove_from_hand(card);
        card.free();
        if (data.get_bool(CardKey::is_skill, false)) {
            enemy.draw_pile.push_back(data);
            rng.shuffle(enemy.draw_pile);
            view.remove_card(card);
        } else {
            enemy.discard_pile.push_back(data);
            view.card_to_pile(card, ViewPoint::discard_zone(false), 0.3);
        }
        discarded += 1;
    }
    if (discarded > 0 && player.weapon_data.get_string(CardKey::name) == "听潮" &&
        _has_passive_skill_card(true, "weapon")) {
        // At pet level 25 each card counts 1 + 2 = 3, so three discards land as one hit of 9.
        int64_t per_card = 1 + player_pet_level / 10;
        int64_t dealt = deal_damage_to_enemy(per_card * discarded);
        if (dealt > 0) {
            _label_at_hero(false, cat("-", dealt));
            show_battle_log(cat("听潮反噬：", discarded, " 张弃牌 × ", per_card, " = ", dealt, " 伤害"));
        }
    }
    arrange_hand(false);
    view.update_pile_labels();
}

void BattleCore::discard_after_play(const CardHandle& card) {
    // The argument may refer to an element of the hand, which the removal below would disturb, so
    // a handle of its own is kept.
    CardHandle c = card;
    Dictionary data = c.card_data();
    _remove_from_hand(c);
    c.free();
    if (data.get_bool(CardKey::consumable, false) || data.get_bool(CardKey::is_heart_demon, false)) {
        view.card_to_pile(c, ViewPoint::graveyard(), 0.3);
    } else {
        player.discard_pile.push_back(data);
        view.card_to_pile(c, ViewPoint::discard_zone(true), 0.3);
    }
    view.update_pile_labels();
    arrange_hand(true);
    check_game_over();
}

}  // namespace cp
