// BattleCore: what a card costs and what base damage it deals right now, for
// either side, and the cost refresh of a hand.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <utility>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

// Cost of a card that lowers itself by 2 while its owner is below 20 % HP.
int64_t low_hp_cost(const Dictionary& card, const Side& s) {
    int64_t base =
        card.has(CardKey::_orig_cost) ? card.get_int(CardKey::_orig_cost, 0) : card.get_int(CardKey::cost, 0);
    return s.hp < s.max_hp * 0.2 ? std::max<int64_t>(0, base - 2) : base;
}

int64_t green_cards(const std::vector<CardHandle>& hand) {
    return std::count_if(hand.begin(), hand.end(), [](const CardHandle& c) { return c.is_live() && c.facts().green; });
}

}  // namespace

namespace {

// The printed cost, kept in _orig_cost from the first pricing on.
int64_t orig_cost_of(Dictionary& card) {
    // Found once: the key is there nearly always, and holds a whole number.
    if (const Variant* noted = std::as_const(card).getptr(CardKey::_orig_cost))
        return noted->is_int() ? noted->as_int() : card.get_int(CardKey::_orig_cost, 0);
    int64_t cost = card.get_int(CardKey::cost, 0);
    card.set(CardKey::_orig_cost, cost);
    return cost;
}

}  // namespace

int64_t BattleCore::_get_dynamic_cost(Dictionary card, bool is_player) {
    return _price(orig_cost_of(card), _card_facts(card), is_player);
}

// A card in play keeps its printed cost once it was first read: no rule
// changes _orig_cost after that.
int64_t BattleCore::_get_dynamic_cost(const CardHandle& card, bool is_player) {
    int64_t orig = card.orig_cost();
    if (orig < 0) {
        Dictionary record = card.card_data();
        orig = orig_cost_of(record);
        card.set_orig_cost(orig);
    }
    return _price(orig, card.facts(), is_player);
}

// The cost formula: the printed cost with every modifier, for what the card is.
int64_t BattleCore::_price(int64_t orig, const CardFacts& f, bool is_player) {
    const Side& s = side(is_player);
    int64_t base = f.cost_based_on_souls ? std::min<int64_t>(s.souls + 1, 7) : orig;
    if (is_player && player_pet_level >= 10 && f.player_talent) base = std::max<int64_t>(1, base - 1);
    const std::bitset<128>& fb = _field_buff_ids();
    if (fb.test(28) && s.hp < static_cast<int64_t>(s.max_hp * 0.3) && orig > 0) base = std::max<int64_t>(1, base - 1);
    if (fb.test(4) && f.green && green_cards(s.hand) >= 4) base = std::max<int64_t>(0, base - 1);
    if (fb.test(38)) {
        int64_t repeats = f.kind.empty() ? 0 : s._fb_same_card_count.get_int(f.kind, 0);
        if (repeats > 0) base = std::min<int64_t>(base + repeats, 10);
    }
    if (fb.test(42)) base = std::min<int64_t>(base + s._fb_skill_cost_bonus, 10);
    return base;
}

int64_t BattleCore::_get_dynamic_damage(const Dictionary& card, bool is_player) const {
    if (card.get_bool(CardKey::damage_based_on_souls, false)) return _souls_damage(is_player);
    return _damage(card.get_int(CardKey::damage, 0), card.get_int(CardKey::damage_per_10_levels, 0),
                   card.get_float(CardKey::damage_percent_enemy_max, 0.0),
                   card.get_float(CardKey::damage_percent_enemy_current, 0.0), is_player);
}

// The same for a card in play, from the printed numbers its facts hold.
int64_t BattleCore::_get_dynamic_damage(const CardHandle& card, bool is_player) const {
    const CardFacts& f = card.facts();
    if (f.damage_based_on_souls) return _souls_damage(is_player);
    return _damage(f.damage, f.damage_per_10_levels, f.damage_percent_enemy_max, f.damage_percent_enemy_current,
                   is_player);
}

int64_t BattleCore::_souls_damage(bool is_player) const { return 2 * side(is_player).souls + player_pet_level / 2; }

// The damage formula: the printed damage, a share per ten pet levels and
// shares of the opponent's maximum and current HP.
int64_t BattleCore::_damage(int64_t printed, int64_t per_10, double of_max, double of_current, bool is_player) const {
    const Side& o = side(!is_player);
    int64_t dmg = printed;
    if (per_10 > 0) dmg += player_pet_level / 10 * per_10;
    if (of_max > 0) dmg += static_cast<int64_t>(std::ceil(o.max_hp * of_max));
    if (of_current > 0) dmg += static_cast<int64_t>(std::ceil(o.hp * of_current));
    return dmg;
}

// Everything a hand's costs depend on besides the cards themselves. The
// hand is refreshed on every draw and payment, and most of the time none of
// it has changed: the generation moves on only when something did.
uint64_t BattleCore::_cost_generation(bool is_player) {
    Side& s = side(is_player);
    const std::bitset<128>& fb = _field_buff_ids();
    bool greens = fb.test(4), low_hp_discount = fb.test(28);
    bool repeats = fb.test(38), status_surcharge = fb.test(42);
    int64_t flags = int64_t{greens} | int64_t{low_hp_discount} << 1 | int64_t{repeats} << 2 |
                    int64_t{status_surcharge} << 3 | int64_t{is_player && player_pet_level >= 10} << 4 |
                    int64_t{s.hp < static_cast<int64_t>(s.max_hp * 0.3)} << 5 | int64_t{s.hp < s.max_hp * 0.2} << 6;
    if (greens) flags |= int64_t{green_cards(s.hand) >= 4} << 7;
    int64_t repeated = 0;
    if (repeats)
        for (const auto& [kind, count] : s._fb_same_card_count) repeated += count.as_int();
    Side::CostInputs now{flags, s.pet_id, s.souls, status_surcharge ? s._fb_skill_cost_bonus : 0, repeated};
    if (!(now == s._cost_inputs)) {
        s._cost_inputs = now;
        s._cost_generation += 1;
    }
    return s._cost_generation;
}

void BattleCore::_update_dynamic_costs_in_hand(bool is_player) {
    // By index: the hand is not changed here, and copying it on every draw
    // and payment showed in the duel benchmark.
    uint64_t generation = _cost_generation(is_player);
    const std::vector<CardHandle>& hand = side(is_player).hand;
    for (size_t i = 0; i < hand.size(); ++i) {
        const CardHandle& c = hand[i];
        // A card already priced under the same inputs keeps its cost.
        if (!c.is_live() || c.cost_generation() == generation) continue;
        c.set_cost_generation(generation);
        Dictionary card = c.card_data();
        int64_t cost =
            c.facts().cost_reduce_low_hp ? low_hp_cost(card, side(is_player)) : _get_dynamic_cost(c, is_player);
        card.set(CardKey::cost, cost);
        view.update_cost(c);
    }
}

void BattleCore::_apply_dynamic_cost_to_single_card(const CardHandle& handle, bool is_player) {
    const CardFacts& f = handle.facts();
    const Side& s = side(is_player);
    if (f.cost_based_on_souls) {
        int64_t cost = std::min<int64_t>(s.souls + 1, 7);
        if (is_player && player_pet_level >= 10 && f.player_talent) cost = std::max<int64_t>(1, cost - 1);
        handle.card_data().set(CardKey::cost, cost);
    } else if (f.cost_reduce_low_hp) {
        Dictionary card = handle.card_data();
        if (!card.has(CardKey::base_cost)) card.set(CardKey::base_cost, card.get_int(CardKey::cost, 0));
        int64_t base = card.get_int(CardKey::base_cost, 0);
        if (!card.has(CardKey::_orig_cost)) card.set(CardKey::_orig_cost, base);
        card.set(CardKey::cost, s.hp < s.max_hp * 0.2 ? std::max<int64_t>(0, base - 2) : base);
    }
    view.update_cost(handle);
}

}  // namespace cp
