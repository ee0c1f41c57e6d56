// BattleCore: the enemy's play loop, the end of its turn and its hand-limit
// discard. Each pass of the loop may first dump a heart demon; otherwise it
// gathers the cards the enemy can play, weighs them, pays for the heaviest,
// runs the field effects of a played card and resolves it, until a stop rule
// holds.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/battle/core/BattleCore.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

bool is_ordinary(const CardFacts& f) { return !f.passive && !f.equipment && !f.skill; }

}  // namespace

Task<> BattleCore::_enemy_play_loop() {
    int64_t cards_played_this_turn = 0;
    // Normal play never comes near this many passes; it only stops a turn
    // that could otherwise go on for ever (a free card that draws itself).
    for (int64_t pass = 0; pass < ENEMY_PLAY_SAFETY_CAP; ++pass) {
        if (_enemy_play_limit_reached()) co_return;
        CardHandle demon = _enemy_demon_to_dump();
        if (demon) {
            co_await _enemy_dump_heart_demon(demon);
            continue;
        }
        if (cards_played_this_turn > 0) co_await view.pause(0.5);
        cards_played_this_turn += 1;
        if (battle_over) co_return;
        const std::vector<EnemyCandidate>& candidates = _enemy_candidates();
        if (_enemy_slime_rests(candidates) || candidates.empty() || _enemy_holds_for_break_flow()) co_return;
        // Weighing changes nothing: what the cards share is read once.
        const EnemyCardScoring::Moment now = enemy_scoring.moment();
        const CardHandle* best = nullptr;
        double best_weight = 0;
        for (const EnemyCandidate& c : candidates) {
            const CardHandle& card = enemy.hand[c.at];
            double w = enemy_scoring.calc_weight(card.record(), card.facts(), c.cost, now);
            if (!best || w > best_weight) {
                best = &card;
                best_weight = w;
            }
        }
        if (best_weight < 0) co_return;
        CardHandle chosen = *best;  // paying takes it out of the hand
        int64_t cost = _enemy_pay_for(chosen);
        co_await _enemy_per_card_field_effects(chosen, cost);
        co_await _enemy_play_card(std::move(chosen));
    }
}

bool BattleCore::_enemy_play_limit_reached() {
    const std::bitset<128>& field = _field_buff_ids();
    if (field.test(20) && enemy._fb_cards_this_turn >= 2) return true;
    if (field.test(55) && enemy._fb_cards_this_turn >= 3) return true;
    if (battle_over) return true;
    if (player.hp <= 0) {
        check_game_over();
        return true;
    }
    return false;
}

// The heart demon the enemy gets rid of before its next card, if any.
CardHandle BattleCore::_enemy_demon_to_dump() {
    std::vector<CardHandle> demons;
    for (const CardHandle& c : enemy.hand) {
        if (!c.is_live() || !c.facts().heart_demon) continue;
        Dictionary d = c.card_data();
        if (d.get_int(CardKey::cost, 0) <= enemy.mana && _should_dump_heart_demon(d)) demons.push_back(c);
    }
    if (demons.empty()) return CardHandle();
    return _pick_best_heart_demon(demons);
}

// It counts as no played card.
Task<> BattleCore::_enemy_dump_heart_demon(CardHandle card) {
    enemy.mana = std::max<int64_t>(0, enemy.mana - card.card_data().get_int(CardKey::cost, 0));
    _remove_from_hand(card);
    view.update_enemy_mana_display();
    co_await play_heart_demon(card, false);
    view.update_buff_display(true);
    view.update_buff_display(false);
    co_await view.pause(0.25);
}

// The tests that need no look into the record come before the cost's.
const std::vector<BattleCore::EnemyCandidate>& BattleCore::_enemy_candidates() {
    std::vector<EnemyCandidate>& out = _enemy_candidate_list;
    out.clear();
    double health = static_cast<double>(enemy.hp) / static_cast<double>(enemy.max_hp);
    int64_t held = live_count(enemy.hand);
    for (size_t i = 0; i < enemy.hand.size(); ++i) {
        const CardHandle& c = enemy.hand[i];
        if (!c.is_live()) continue;
        const CardFacts& f = c.facts();
        if (!is_ordinary(f)) continue;
        if (player.stealth && (f.attack || f.enemy_target)) continue;
        if (f.require_frozen && !player.frozen) continue;
        if (f.heal >= 8 && health > 0.7 && held <= 7) continue;
        int64_t cost = c.record().get_int(CardKey::cost, 0);
        if (cost > enemy.mana) continue;
        out.push_back({i, cost});
    }
    return out;
}

// Pet 6 near full health only plays something that neither shields nor heals.
bool BattleCore::_enemy_slime_rests(const std::vector<EnemyCandidate>& candidates) const {
    if (enemy.pet_id != 6 || static_cast<double>(enemy.hp) / enemy.max_hp < 0.95) return false;
    return std::none_of(candidates.begin(), candidates.end(), [&](const EnemyCandidate& c) {
        const CardFacts& f = enemy.hand[c.at].facts();
        int64_t heal = f.heal;
        if (f.heal_percent > 0) heal += static_cast<int64_t>(enemy.max_hp * f.heal_percent);
        return !f.shield && heal <= 0;
    });
}

// Pet 7 keeps its hand when its break flow at the end of the turn would kill
// anyway, unless a card in hand kills now.
bool BattleCore::_enemy_holds_for_break_flow() const {
    if (enemy.pet_id != 7) return false;
    int64_t hand_gap = std::llabs(live_count(enemy.hand) - live_count(player.hand));
    int64_t mana_gap = std::llabs(enemy.mana - player.mana);
    int64_t expected = std::max(hand_gap, mana_gap) + player_pet_level / 5 + _enemy_turn_values.enemy_atk_bonus;
    if (expected < player.hp || player.barrier != 0) return false;
    if (player.immune) return true;
    return std::none_of(enemy.hand.begin(), enemy.hand.end(), [&](const CardHandle& c) {
        return c.is_live() && c.facts().attack && enemy_scoring._enemy_lethal_estimate(c.record()) >= player.hp;
    });
}

int64_t BattleCore::_enemy_pay_for(const CardHandle& card) {
    int64_t cost = _play_cost(false, card);
    // The shown cost the card was chosen by can lag behind a field effect's
    // surcharge; mana never goes below 0 for it.
    enemy.mana = std::max<int64_t>(0, enemy.mana - cost);
    _remove_from_hand(card);
    _update_dynamic_costs_in_hand(false);
    return cost;
}

// What the field effects do with each card the enemy plays, in their order.
Task<> BattleCore::_enemy_per_card_field_effects(CardHandle card, int64_t cost) {
    Dictionary d = card.card_data();
    // The field effects are fixed for the battle: their ids are read once.
    const std::bitset<128> field = _field_buff_ids();
    if (field.test(53)) enemy._fb_tower_spent += cost;
    if (field.test(41) && cost > 0) {
        enemy.hp = std::max<int64_t>(1, enemy.hp - cost);
        _label_at_hero(false, signed_num('-', cost));
        show_battle_log(cat("敌方耗卡反噬：-", cost, " 生命"));
        update_hp_display();
    }
    enemy._fb_cards_this_turn += 1;
    enemy._fb_cards_played += 1;
    // Only the draw of every third card may take time.
    if (field.test(14) && enemy._fb_cards_played % 3 == 0) return _enemy_draw_then_field_effects(std::move(d));
    _enemy_later_field_effects(d);
    return Task<>::finished();
}

Task<> BattleCore::_enemy_draw_then_field_effects(Dictionary d) {
    co_await draw_card(false, true);
    _enemy_later_field_effects(d);
}

void BattleCore::_enemy_later_field_effects(const Dictionary& d) {
    const std::bitset<128> field = _field_buff_ids();
    if (field.test(47) && enemy._fb_cards_this_turn % 2 == 0 && enemy.mana > 0) enemy.mana -= 1;
    _self_damage(false, d);
    if (field.test(27) && !enemy._fb_derived_this_turn) {
        enemy._fb_derived_this_turn = true;
        _derive_lower_level_card(false, d);
    }
    if (field.test(38)) {
        std::string kind = CardDatabase::get_kind_key(d);
        if (!kind.empty()) enemy._fb_same_card_count.set(kind, enemy._fb_same_card_count.get_int(kind, 0) + 1);
    }
    if (field.test(42) && d.get_int(CardKey::effect, CardDatabase::NONE) != CardDatabase::NONE) {
        enemy._fb_skill_cost_bonus += 1;
        _update_dynamic_costs_in_hand(false);
    }
    if (field.test(50) && !enemy.field_buff_tracker.get_bool("buff50_used", false)) {
        enemy.field_buff_tracker.set("buff50_used", true);
        _convert_random_hand_to_heart_demon(false);
    }
}

Task<> BattleCore::_enemy_settle_turn() {
    _settle_turn_end(false);
    _enemy_refresh();
    if (_holds_heart_demon(false)) co_await _trigger_all_hand_heart_demons(false);
    if (enemy.pet_id == 7 && player.hp > 0 && enemy.hp > 0) {
        _trigger_break_flow(false);
        if (battle_over) co_return;
    }
    co_await enemy_discard_excess();
    view.set_overdraft_visible(false);
    check_game_over();
}

// Takes no time: it returns a finished task.
Task<> BattleCore::enemy_discard_excess() {
    if (battle_over) return Task<>::finished();
    // Counted first: no list is made while the hand is within its limit.
    int64_t excess = _count_non_skill_cards(false) - _get_max_hand_size(false);
    if (excess <= 0) return Task<>::finished();
    // Sorted as scores with the card's place in the hand: no handle is
    // copied to and fro.
    std::vector<std::pair<int64_t, size_t>>& scored = _enemy_discard_scores;
    scored.clear();
    for (size_t i = 0; i < enemy.hand.size(); ++i) {
        const CardHandle& c = enemy.hand[i];
        if (c.is_live() && !c.facts().skill) scored.emplace_back(enemy_scoring.evaluate_card_ai(c), i);
    }
    // Lowest score first, equal scores in hand order: the pairs are made in
    // hand order, so sorting on (score, place) keeps equal ones as a stable
    // sort would, without the stable sort's buffer for every discard.
    std::sort(scored.begin(), scored.end());
    for (int64_t i = 0; i < excess; ++i) {
        // Each card taken out before it moved the later ones one place down.
        size_t at = scored[i].second;
        for (int64_t j = 0; j < i; ++j)
            if (scored[j].second < scored[i].second) --at;
        CardHandle card = enemy.hand[at];  // a copy: taking it out changes the hand
        const Dictionary& d = card.record();
        if (!d.get_bool(CardKey::consumable, false)) enemy.discard_pile.push_back(d);
        _destroy_card(card);
    }
    show_battle_log(cat("敌方手牌超过上限，丢弃了 ", excess, " 张牌"));
    arrange_hand(false);
    view.update_pile_labels();
    return Task<>::finished();
}

}  // namespace cp
