// EnemyCardScoring: how the enemy values its cards. calc_weight weighs a
// card the enemy could play now (the play loop takes the heaviest and stops
// below 0); evaluate_card_ai scores any card from 0 to 100 (the hand-limit
// discard drops the lowest first). Both only read the duel, through a const
// reference, including the values the enemy's turn fixed before its play
// loop (the strategy, the estimated damages); the weights are the game's
// tuned numbers.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/core/Variant.h"
#include "game/battle/core/CardHandle.h"

namespace cp {

class BattleCore;

class EnemyCardScoring {
public:
    explicit EnemyCardScoring(const BattleCore& battle) : _b(battle) {}

    // What every card weighed at one moment shares: the field effects, the
    // hands and the enemy's kit. Weighing changes nothing, so the play loop
    // reads these once for all the cards it weighs in one pass.
    struct Moment {
        enum class Strategy { execute, survive, aggressive, normal };
        std::bitset<128> field_ids;
        int64_t enemy_held = 0;   // live cards in the enemy's hand
        int64_t player_held = 0;  // live cards in the player's hand
        bool hand_needs_frozen = false;  // the enemy holds a card that needs a frozen player
        Strategy strategy = Strategy::normal;
        // Pet 6 wears 分裂增殖 and holds its passive equipment skill: 再生 weighs more.
        bool regen_bonus = false;
    };
    Moment moment() const;

    double calc_weight(const Dictionary& cdata, const CardHandle& card_to_eval) const;
    // A card of the enemy's hand at `now`; `cost` is its record's cost.
    double calc_weight(const Dictionary& cdata, const CardFacts& f, int64_t cost, const Moment& now) const {
        return _weigh(cdata, f, cost, now);
    }
    int64_t evaluate_card_ai(const Dictionary& card_data) const;
    int64_t evaluate_card_ai(const CardHandle& card) const;
    // What an attack of the enemy would take off the player's HP after armour.
    int64_t _enemy_lethal_estimate(const Dictionary& card) const;

private:
    // The record (read for what changes in play, such as its cost) and what
    // the card is.
    double _weigh(const Dictionary& cdata, const CardFacts& f, int64_t cost, const Moment& now) const;
    int64_t _score(const Dictionary& card_data, const CardFacts& f) const;
    std::optional<double> _weight_kind_terms(const Dictionary& cdata, const CardFacts& f, const Moment& now,
                                             double& w) const;
    double _weight_strategy(const CardFacts& f, const Moment& now, double w) const;
    double _weight_break_flow_pet(const Dictionary& cdata, const CardFacts& f, int64_t cost, const Moment& now) const;
    double _weight_slime_pet(const Dictionary& cdata, const CardFacts& f, const Moment& now, double w) const;

    const BattleCore& _b;
};

}  // namespace cp
