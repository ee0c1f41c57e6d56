/*
 * Rates cards for the enemy side in two separate ways: calc_weight gives an open-ended weight that
 * can be negative or run into thousands, and evaluate_card_ai gives a score from 0 to 100. Both
 * combine a card's facts with the battle state reached through _b, and go back to the record for
 * the cost and the few keys the facts do not hold. A weight is built in a fixed order, from cost
 * and kind through field effects and strategy to the pet's own terms, and since some steps
 * multiply all that came before, moving a step changes the result.
 */
#include "game/battle/core/EnemyCardScoring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/battle/core/BattleCore.h"
#include "game/data/CardDatabase.h"
#include "game/data/CardKeys.h"

namespace cp {

namespace {

using Effect = CardDatabase::Effect;

// Only the flat heal is looked at; a card that heals purely by percentage is not caught here, and
// _weight_slime_pet adds that part itself.
bool heals_or_shields(const CardFacts& f) { return f.heal > 0 || f.shield; }

// Freed handles can still sit in the hand, so a card must be live to count.
bool hand_has_require_frozen(const std::vector<CardHandle>& hand) {
    return std::any_of(hand.begin(), hand.end(),
                       [](const CardHandle& c) { return c.is_live() && c.facts().require_frozen; });
}

// Attacks and heals are ruled out first, so a damaging card that also freezes is weighed as an
// attack and gets its freeze bonus from attack_effect_term.
bool is_control_card(const Dictionary& card, const CardFacts& f) {
    if (f.attack || heals_or_shields(f)) return false;
    return f.effect == Effect::DISCARD || f.effect == Effect::FREEZE || f.effect == Effect::RANDOM_HEART ||
           f.enemy_draw || card.get_bool(CardKey::apply_corrode, false);
}

// A card's term for each active field effect it answers to.
struct FieldTerm {
    // Used as a bit position in the set of active field effects, so it must stay below that set's
    // size of 128.
    int64_t id;
    // Zero means the row has no part in the weight, and _weigh skips it; the row can still change
    // the score.
    double weight;  // calc_weight
    int64_t score;  // evaluate_card_ai
    bool (*applies)(const Dictionary& card, const CardFacts& f);
};

// Rows add up independently: with field effects 1 and 3 both active, a drawing card gains 18 + 15
// = 33 weight, or 20 + 15 = 35 score. The cost row reads the record because the rules rewrite the
// cost during play.
const FieldTerm FIELD_TERMS[] = {
    {1, 18, 20, [](const Dictionary&, const CardFacts& f) { return f.draw > 0; }},
    {2, 12, 10, [](const Dictionary& c, const CardFacts&) { return c.get_int(CardKey::cost, 0) >= 6; }},
    {3, 15, 15, [](const Dictionary&, const CardFacts& f) { return f.draw > 0; }},
    {4, 25, 25, [](const Dictionary&, const CardFacts& f) { return f.green; }},
    {5, -6, -10, [](const Dictionary&, const CardFacts& f) { return f.heal > 0; }},
    {13, 0, 10, [](const Dictionary&, const CardFacts& f) { return f.attack; }},
};

// The debuff bonus of an attack card in calc_weight; `e` is the damage that
// gets through.
double attack_effect_term(int64_t effect, double e, bool wu_qian, bool hand_needs_frozen) {
    switch (effect) {
        case Effect::FREEZE:
            // The freeze is worth 40, or 120 when the enemy holds a live card that requires a
            // frozen opponent.
            return wu_qian ? -20 : 40 + (hand_needs_frozen ? 80 : 0);
        case Effect::BURN:
            return 15;
        case Effect::POISON:
            return 12;
        case Effect::COST_UP:
            return 18;
        case Effect::LIFE_STEAL:
            return 0.6 * e;
        case Effect::COLD:
            return wu_qian ? -10 : 10;
        default:
            return 0;
    }
}

// Score bonuses of evaluate_card_ai by effect, for attacks and other cards.
struct EffectScore {
    int64_t effect;
    int64_t attack;
    int64_t other;
};
const EffectScore EFFECT_SCORES[] = {
    {Effect::FREEZE, 30, 35},      {Effect::BURN, 20, 0},    {Effect::POISON, 18, 0},     {Effect::PARASITE, 15, 0},
    {Effect::COLD, 15, 0},         {Effect::COST_UP, 20, 0}, {Effect::LIFE_STEAL, 15, 0}, {Effect::IMMUNE, 0, 25},
    {Effect::STEALTH, 0, 25},      {Effect::REFLECT, 0, 20}, {Effect::COST_DOWN, 0, 20},  {Effect::DISCARD, 0, 30},
    {Effect::RANDOM_HEART, 0, 15},
};

// An effect missing from the table scores 0. A freeze gives 30 on an attack and 35 on another
// card.
int64_t effect_score(int64_t effect, bool attack) {
    for (const EffectScore& e : EFFECT_SCORES)
        if (e.effect == effect) return attack ? e.attack : e.other;
    return 0;
}

int64_t clamp_score(int64_t s) { return std::clamp<int64_t>(s, 0, 100); }

}  // namespace

// Armour absorbs the blow down to zero, and vulnerable is added afterwards so armour never reduces
// it. With 12 damage, a bonus of 3, armour 10 and vulnerable 4 the estimate is 5 + 4 = 9. Immunity
// and barrier are not considered, so callers test them separately.
int64_t EnemyCardScoring::_enemy_lethal_estimate(const Dictionary& card) const {
    int64_t through = std::max<int64_t>(_b._get_dynamic_damage(card, false) + _b._enemy_turn_values.enemy_atk_bonus -
                                            _b.player.temp_defense - _b.player.equip_defense,
                                        0);
    return through + std::max<int64_t>(_b.player.vulnerable, 0);
}

// Gathers the readings that do not depend on the card being weighed, so the weighing steps share
// one set of counts and flags.
EnemyCardScoring::Moment EnemyCardScoring::moment() const {
    using Strategy = Moment::Strategy;
    Moment now;
    now.field_ids = _b._field_buff_ids();
    now.enemy_held = live_count(_b.enemy.hand);
    now.player_held = live_count(_b.player.hand);
    now.hand_needs_frozen = hand_has_require_frozen(_b.enemy.hand);
    const std::string& strategy = _b._enemy_turn_values.strategy;
    // A strategy text that matches none of the three names falls back to normal.
    now.strategy = strategy == "execute"      ? Strategy::execute
                   : strategy == "survive"    ? Strategy::survive
                   : strategy == "aggressive" ? Strategy::aggressive
                                              : Strategy::normal;
    now.regen_bonus = _b.enemy.pet_id == 6 && BattleCore::_is_named(_b.enemy.equip_data, "分裂增殖") &&
                      _b._has_passive_skill_card(false, "equipment");
    return now;
}

// A card in the enemy's hand is weighed by its facts; a bare record (as the
// tests give) by the facts it would have.
double EnemyCardScoring::calc_weight(const Dictionary& cdata, const CardHandle& card_to_eval) const {
    // The cost comes from the record each time, since the facts deliberately leave it out.
    int64_t cost = cdata.get_int(CardKey::cost, 0);
    if (card_to_eval) return _weigh(cdata, card_to_eval.facts(), cost, moment());
    return _weigh(cdata, _b._card_facts(cdata), cost, moment());
}

double EnemyCardScoring::_weigh(const Dictionary& cdata, const CardFacts& f, int64_t cost, const Moment& now) const {
    // Each point of cost takes off 1.2, so a card costing 5 starts at -6.
    double w = -1.2 * cost;
    std::optional<double> final_weight = _weight_kind_terms(cdata, f, now, w);
    // A value here ends the weighing: field effects, strategy and pet terms are all skipped.
    if (final_weight) return *final_weight;
    if (now.field_ids.any())
        for (const FieldTerm& t : FIELD_TERMS)
            if (t.weight != 0 && now.field_ids.test(static_cast<size_t>(t.id)) && t.applies(cdata, f)) w += t.weight;
    if (now.enemy_held > 7) w += 10;
    w = _weight_strategy(f, now, w);
    if (_b.player.reflect && f.attack) {
        // Half the blow, in whole numbers, is taken as what comes back: 12 damage plus a bonus of
        // 5 gives 8, which rules the card out at 8 health or less. Returning here keeps later pet
        // terms from lifting the weight again.
        if ((f.damage + _b._enemy_turn_values.enemy_atk_bonus) / 2 >= _b.enemy.hp) return -999;
        w *= 0.2;
    }
    if (_b.enemy.pet_id == 7) w += _weight_break_flow_pet(cdata, f, cost, now);
    // This step takes the whole weight and returns a new one because it may scale it, whereas pet
    // 7 only adds a term.
    if (_b.enemy.pet_id == 6) w = _weight_slime_pet(cdata, f, now, w);
    return w;
}

// Step 2 of calc_weight: the terms of the card's kind. A value returned is
// the final weight.
std::optional<double> EnemyCardScoring::_weight_kind_terms(const Dictionary& cdata, const CardFacts& f,
                                                           const Moment& now, double& w) const {
    const BattleCore::EnemyTurnValues& t = _b._enemy_turn_values;
    // The three kinds exclude each other and are tried in this order; a card of no kind keeps the
    // weight it came with.
    if (f.attack) {
        int64_t bonus = _b.enemy.damage_boost + _b.enemy.equip_attack + _b.enemy.permanent_attack;
        int64_t effect = f.effect;
        int64_t r = f.damage + bonus;
        // The count of live cards in the enemy's hand replaces the printed damage, and the attack
        // bonuses still apply.
        if (effect == Effect::DAMAGE_BY_HAND) r = now.enemy_held + bonus;
        if (effect == Effect::MAX_HP_DAMAGE)
            r = static_cast<int64_t>(std::ceil(_b.player.max_hp * cdata.get_float(CardKey::max_hp_percent, 0.1))) +
                bonus;
        int64_t a = _b.player.temp_defense + _b.player.equip_defense;
        // With r = 15, armour 10 and vulnerable 3, e is 5 + 3 = 8, so the card gains 8 * 8 + 12 =
        // 76, and 5 more for hitting into armour.
        int64_t e = std::max<int64_t>(r - a, 0) + std::max<int64_t>(_b.player.vulnerable, 0);
        // Immunity also cancels the vulnerable part, so it has to come after the sum and before
        // the lethal test.
        if (_b.player.immune) e = 0;
        w += 8.0 * e + 12;
        if (a > 0 && r > 0) w += 5;
        if (e >= _b.player.hp) w += 500;
        w += attack_effect_term(f.effect, static_cast<double>(e), t.is_player_wu_qian, now.hand_needs_frozen);
    } else if (heals_or_shields(f)) {
        int64_t heal = f.heal;
        double h = static_cast<double>(_b.enemy.hp) / static_cast<double>(_b.enemy.max_hp);
        // The share of current health the expected damage would take after armour; it is negative
        // when armour exceeds that damage. With 20 expected, armour 5 and 30 health it is 0.5, so
        // a heal of 10 adds 30 * 2.25 = 67.5.
        double danger =
            static_cast<double>(t.player_estimated_damage - _b.enemy.temp_defense - _b.enemy.equip_defense) /
            static_cast<double>(std::max<int64_t>(_b.enemy.hp, 1));
        w += 3.0 * heal * (1 + 2.5 * danger);
        if (f.shield) w += std::max(1.5 * heal, 15.0);
        if (h > 0.7 && heal >= 8) w *= 0.3;
        if (h < 0.3) w += 80;
        // Corrosion replaces the weight instead of adding to it, so it must stay the last step of
        // this branch.
        if (_b.enemy.corroded) w = -100;
    } else if (is_control_card(cdata, f)) {
        // This answer is final, so not even the pet terms can raise a control card against an
        // immune player.
        if (_b.player.immune) return 5.0;
        w += 30;
        int64_t effect = f.effect;
        if (effect == Effect::FREEZE) {
            // The first two cases assign, dropping the cost and the 30 just added, so a pointless
            // freeze ends near zero. Otherwise the freeze adds 60, or 160 when a held card needs
            // it.
            if (t.is_player_wu_qian)
                w = 1;
            else if (_b.player.frozen)
                w = 2;
            else
                w += 60 + (now.hand_needs_frozen ? 100 : 0);
        }
        if (effect == Effect::DISCARD) {
            int64_t held = now.player_held;
            // Discard is worth more against a full hand: 5 for one card or none, 40 for four.
            w += held <= 1 ? 5 : 10.0 * held;
        }
        if (f.enemy_draw) w += 22;
    }
    return std::nullopt;
}

// Scales everything gathered so far, field and hand-size terms included, but not the pet terms
// that come later. Being an attack is tested first, so an attack that also heals is treated as an
// attack.
double EnemyCardScoring::_weight_strategy(const CardFacts& f, const Moment& now, double w) const {
    bool attack = f.attack;
    bool heal = f.heal > 0;
    bool heal_or_shield = heal || f.shield;
    switch (now.strategy) {
        case Moment::Strategy::execute:
            if (attack) return w * 2.0;
            if (f.boost > 0) return w * 3.0;
            return heal_or_shield ? w * 0.2 : w;
        case Moment::Strategy::survive:
            return attack ? w * 0.4 : heal_or_shield ? w * 3.0 : w;
        case Moment::Strategy::aggressive:
            if (attack) return w * 1.8;
            return heal && _b.enemy.hp > static_cast<int64_t>(_b.enemy.max_hp * 0.5) ? w * 0.3 : w;
        case Moment::Strategy::normal:
            break;
    }
    return w;
}

// Pet 7 fights by the gap between the hands and the mana (its break flow):
// cards that widen the gap weigh more.
double EnemyCardScoring::_weight_break_flow_pet(const Dictionary& cdata, const CardFacts& f, int64_t cost,
                                                const Moment& now) const {
    // The larger of the two differences counts, so a change in the smaller one alone does not move
    // the result.
    auto gap = [](int64_t own_cards, int64_t their_cards, int64_t own_mana, int64_t their_mana) {
        return std::max(std::llabs(own_cards - their_cards), std::llabs(own_mana - their_mana));
    };
    int64_t e = now.enemy_held, p = now.player_held;
    int64_t h0 = std::llabs(e - p);
    int64_t b0 = gap(e, p, _b.enemy.mana, _b.player.mana);
    int64_t effect = f.effect;
    int64_t discard_count = cdata.get_int(CardKey::discard_count, 1);
    bool discard_all = f.discard_all;
    // The played card leaves the hand before its draws arrive.
    int64_t e_after = e - 1 + std::max<int64_t>(f.draw, 0);
    int64_t p_after = p + (f.enemy_draw ? cdata.get_int(CardKey::enemy_draw, 0) : 0);
    if (discard_all)
        p_after = 0;
    else if (effect == Effect::DISCARD)
        p_after = std::max<int64_t>(0, p_after - discard_count);
    int64_t b1 = gap(e_after, p_after, _b.enemy.mana - cost, _b.player.mana);

    // With hands 5 against 4 and mana 3 each, the gap is 1. A card of cost 1 that draws 2 leaves 6
    // against 4 cards and 2 against 3 mana, a gap of 2, and so adds 14.
    double w = 14.0 * (b1 - b0);
    if (discard_all) w += 60 + 18 * p;
    if (f.enemy_draw && cost <= 1) w += 35;
    if (effect == Effect::COST_UP) w += 22;
    if (f.require_frozen && _b.player.frozen) w += 250;
    if (effect == Effect::COLD && _b.player.cold_stacks >= 3 && !_b.player.frozen) w += 70;
    // A discard that brings the hand sizes closer is marked down: holding 3 against 5, removing
    // one card narrows the difference from 2 to 1.
    if (effect == Effect::DISCARD && !discard_all && std::llabs(e - std::max<int64_t>(0, p - discard_count)) < h0)
        w -= 35;
    // The lethal bonus outweighs the other terms by far, so it is given only when neither immunity
    // nor a barrier stands in the way.
    if (f.attack && !_b.player.immune && _b.player.barrier == 0 && _enemy_lethal_estimate(cdata) >= _b.player.hp)
        w += 2000;
    return w;
}

// Pet 6 is a slow healer: it shields against the threat, heals by how hurt
// it is, and attacks mainly to finish.
double EnemyCardScoring::_weight_slime_pet(const Dictionary& cdata, const CardFacts& f, const Moment& now,
                                           double w) const {
    double m = static_cast<double>(_b.enemy.hp) / static_cast<double>(std::max<int64_t>(_b.enemy.max_hp, 1));
    int64_t own_armour = _b.enemy.temp_defense + _b.enemy.equip_defense;
    int64_t threat = _b._enemy_turn_values.player_estimated_damage;
    if (f.shield) {
        // With a threat of 20 and armour 5, a shield gains 45 + 4 * 15 = 105. Above 30 armour it
        // loses 25, and between 20 and 30 nothing changes.
        if (own_armour < threat)
            w += 45 + 4 * (threat - own_armour);
        else if (own_armour > 1.5 * threat)
            w -= 25;
    }
    int64_t total_heal = f.heal;
    double percent = f.heal_percent;
    if (percent > 0) total_heal += static_cast<int64_t>(_b.enemy.max_hp * percent);
    // Only whether the card heals counts here, and the bonus per five levels
    // is never negative (levels start at 1): it is read only for a card that
    // does not heal already.
    if (total_heal <= 0) {
        int64_t per_5 = cdata.get_int(CardKey::heal_per_5_levels, 0);
        // Whole steps of five levels count: level 12 gives two, and below level 5 there are none.
        if (per_5 > 0) total_heal += _b.player_pet_level / 5 * per_5;
    }
    if (total_heal > 0 || cdata.get_bool(CardKey::heal_based_on_mana, false)) {
        // The order of the tests forms the bands: below 0.3 must be asked before below 0.5, and
        // from 0.5 up to 0.7 the weight is left alone.
        if (m >= 0.95)
            w -= 60;
        else if (m >= 0.7)
            w -= 10;
        else if (m < 0.3)
            w += 100;
        else if (m < 0.5)
            w += 55;
    }
    if (f.attack) {
        if (_enemy_lethal_estimate(cdata) >= _b.player.hp && !_b.player.immune && _b.player.barrier == 0) {
            w += 1200;
        } else {
            // An attack that does not finish the player keeps a quarter of its weight. The 20
            // below is added after the scaling so it counts in full.
            w *= 0.25;
            if (now.player_held <= 1 && own_armour > 8) w += 20;
        }
    }
    int64_t effect = f.effect;
    if (effect == Effect::REFLECT) {
        int64_t attackers = std::count_if(_b.player.hand.begin(), _b.player.hand.end(),
                                          [](const CardHandle& c) { return c.is_live() && c.facts().attack; });
        // With boosts totalling 5 and two live attack cards in the player's hand this adds 20 + 20
        // + 12 = 52.
        w += 20 + 4 * (_b.player.damage_boost + _b.player.permanent_attack + _b.player.equip_attack) + 6 * attackers;
        if (m < 0.4) w += 25;
    }
    if (effect == Effect::COST_DOWN) w += 12 + 2 * _b.turn_count;
    if (now.regen_bonus && BattleCore::_is_named(cdata, "再生")) w += 8;
    return w;
}

int64_t EnemyCardScoring::evaluate_card_ai(const Dictionary& card_data) const {
    return _score(card_data, _b._card_facts(card_data));
}

// The handle must not be null, because record() reads its state without a check.
int64_t EnemyCardScoring::evaluate_card_ai(const CardHandle& card) const { return _score(card.record(), card.facts()); }

// Starts from 50 and adjusts. Equipment, attacks and healing cards each return from their own
// branch, so the cost penalties at the end touch only the remaining cards.
int64_t EnemyCardScoring::_score(const Dictionary& card_data, const CardFacts& f) const {
    if (f.heart_demon) return 5;
    int64_t s = 50;
    if (!_b.active_field_buffs.empty()) {
        const std::bitset<128>& ids = _b._field_buff_ids();
        for (const FieldTerm& t : FIELD_TERMS)
            if (ids.test(static_cast<size_t>(t.id)) && t.applies(card_data, f)) s += t.score;
    }
    int64_t effect = f.effect;
    if (f.equipment) {
        // -1 stands for a card with no exclusive pet. Before field terms, usable equipment scores
        // 80 and another pet's scores 0.
        int64_t owner = card_data.get_int(CardKey::exclusive_pet, -1);
        return clamp_score(s + (owner == -1 || owner == _b.enemy.pet_id ? 30 : -50));
    }
    if (f.attack) {
        // An attack of 5 with burn gives 50 + 15 + 20 = 85; from 10 damage the same card reaches
        // the cap of 100.
        s += 3 * f.damage + effect_score(effect, true);
        if (effect == Effect::DAMAGE_BY_HAND) s += 2 * live_count(_b.enemy.hand);
        if (effect == Effect::MAX_HP_DAMAGE)
            s += static_cast<int64_t>(std::ceil(_b.player.max_hp * card_data.get_float(CardKey::max_hp_percent, 0.1)));
        if (_b.player.immune && (effect == Effect::FREEZE || effect == Effect::DISCARD)) s += 25;
        return clamp_score(s);
    }
    if (heals_or_shields(f)) {
        double h = static_cast<double>(_b.enemy.hp) / static_cast<double>(_b.enemy.max_hp);
        // At a quarter of full health the bonus is 0.75 * 60 = 45; at half health or more it is a
        // flat 5.
        s += h < 0.5 ? static_cast<int64_t>((1 - h) * 60) : 5;
        if (f.shield) s += 5;
        return clamp_score(s);
    }
    int64_t cost = card_data.get_int(CardKey::cost, 0);
    s += 10 * f.draw + 12 * f.boost + effect_score(effect, false);
    if (f.enemy_draw) s += 25;
    // The two penalties stack: with a cap of 10 and 5 mana left, a cost of 8 exceeds both 7 and 5
    // and loses 25.
    if (cost > 0.7 * _b.enemy.mana_cap) s -= 10;
    if (cost > _b.enemy.mana) s -= 15;
    return clamp_score(s);
}

}  // namespace cp
