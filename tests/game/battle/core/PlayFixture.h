// PlayFixture: the duel fixture with the player's two-step play: a tap on a
// hand card, then a press on a target, both through the core's entry
// points, run to their end in virtual time. Also seeds the Rng so that its
// next draws come out as a test needs.
#pragma once

#include <functional>

#include "BattleFixture.h"

namespace cp {

class PlayFixture : public BattleFixture {
protected:
    using Target = BattleCore::PressTarget;

    // Pets without rules of their own in play: 猕猴桃 against 何木子.
    void SetUp() override { duel(4, 2); }

    CardHandle in_hand(Dictionary record) { return give(true, record); }

    void tap(const CardHandle& card) {
        core._on_card_clicked(card);
        tree.run_until_idle(600.0);
    }
    void press(Target target) {
        core.press_target(target);
        tree.run_until_idle(600.0);
    }
    void play(const CardHandle& card, Target target) {
        tap(card);
        press(target);
    }
    // Aimed where the card belongs: the enemy for attacks and enemy effects.
    void play(const CardHandle& card) {
        play(card, BattleCore::_aims_at_enemy(card.card_data()) ? Target::ENEMY_HERO : Target::PLAYER_HERO);
    }
    CardHandle play(Dictionary record) {
        CardHandle card = in_hand(record);
        play(card);
        return card;
    }

    // Seeds the Rng with the first seed whose next draws satisfy `wanted`
    // (tried on a copy), so a roll comes out as the test needs. Returns the seed.
    uint64_t seed_rng(const std::function<bool(Rng&)>& wanted) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            Rng probe(seed);
            if (!wanted(probe)) continue;
            rng.seed(seed);
            return seed;
        }
        ADD_FAILURE() << "no seed gives the wanted draws";
        return 0;
    }

    int64_t live_cards(bool is_player) const {
        int64_t n = 0;
        for (const CardHandle& c : core.side(is_player).hand) n += c.is_live() ? 1 : 0;
        return n;
    }
    bool hand_has(bool is_player, const std::string& name) const {
        for (const CardHandle& c : core.side(is_player).hand)
            if (c.is_live() && c.card_data().get_string("name") == name) return true;
        return false;
    }
    static int64_t pile_count(const Array& pile, const std::string& name) {
        int64_t n = 0;
        for (const Variant& v : pile) n += v.as_dict().get_string("name") == name ? 1 : 0;
        return n;
    }
};

}  // namespace cp
