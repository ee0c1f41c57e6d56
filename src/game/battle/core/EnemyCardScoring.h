// EnemyCardScoring: how the enemy values its cards. calc_weight weighs a
// card the enemy could play now (the play loop takes the heaviest and stops
// below 0); evaluate_card_ai scores any card from 0 to 100 (the hand-limit
// discard drops the lowest first). Both only read the duel, through a const
// reference, including the values the enemy's turn fixed before its play
// loop (the strategy, the estimated damages); the weights are the game's
// tuned numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Variant.h"
#include "game/battle/core/CardHandle.h"

namespace cp {

class BattleCore;

class EnemyCardScoring {
public:
    explicit EnemyCardScoring(const BattleCore& battle) : _b(battle) {}

    double calc_weight(const Dictionary& cdata, const CardHandle& card_to_eval) const;
    int64_t evaluate_card_ai(const Dictionary& card_data) const;
    int64_t evaluate_card_ai(const CardHandle& card) const;
    // What an attack of the enemy would take off the player's HP after armour.
    int64_t _enemy_lethal_estimate(const Dictionary& card) const;

private:
    // The record (read for what changes in play, such as its cost) and what
    // the card is.
    double _weigh(const Dictionary& cdata, const CardFacts& f) const;
    int64_t _score(const Dictionary& card_data, const CardFacts& f) const;
    std::optional<double> _weight_kind_terms(const Dictionary& cdata, const CardFacts& f, double& w) const;
    double _weight_strategy(const CardFacts& f, double w) const;
    double _weight_break_flow_pet(const Dictionary& cdata, const CardFacts& f) const;
    double _weight_slime_pet(const Dictionary& cdata, const CardFacts& f, double w) const;

    const BattleCore& _b;
};

}  // namespace cp
