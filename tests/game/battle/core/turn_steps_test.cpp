// The turn steps both sides share, run through each side's own turn start:
// the same set-up on either side gives the same result, apart from the
// differences the turn cycles name (log prefixes, the enemy's cap that
// never passes MAX_MANA).
#include <functional>

#include "BattleFixture.h"

namespace cp {
namespace {

// A test calls duel first, then changes the sides, then calls turn_start, which works on whatever
// state the core holds by then.
class TurnStepsTest : public BattleFixture {
protected:
    // One played turn start of the side, as if an earlier turn had been
    // played; the enemy's turn stops after its draws (its hand is empty).
    void turn_start(bool is_player) {
        core.side(is_player).first_turn = false;
        if (is_player) {
            // The table's turn is the one the steps should see: a case at turn 5 drops to 4 here
            // and the player's start brings it back to 5, while the enemy's branch leaves it at 5.
            core.turn_count -= 1;  // the player's turn start counts the turn
            run(core.start_player_turn());
        } else {
            core.is_player_turn = false;
            run(core.enemy_turn());
        }
    }
};

TEST_F(TurnStepsTest, PlayedTurnStartsOfBothSides) {
    struct Case {
        const char* name;
        int64_t pet;  // the side's pet; the other side is pet 3
        int64_t turn;
        std::function<void(TurnStepsTest&, Side&, Side&)> set_up;
        std::function<void(const Side&)> check;
        // Null means only that no line is looked for; it does not claim that the step logs
        // nothing.
        const char* player_log;
        const char* enemy_log;
    };
    const Case cases[] = {
        {"点了 recharges a side that was not hit", 2, 3,
         [](TurnStepsTest& t, Side& s, Side&) {
             s.weapon_data = card("点了");
             s.hp = 20;
         },
         [](const Side& s) {
             // The gain is 3, where a tenth of the current 20 HP would be 2, so the share is not
             // taken from the current HP.
             EXPECT_EQ(s.hp, 23);
             EXPECT_DOUBLE_EQ(s.next_damage_mult, 1.5);
             EXPECT_FALSE(s.got_hit);
         },
         "回能触发：回复10%生命，下次伤害+50%", "敌方回能触发：回复10%生命，下次伤害+50%"},
        {"点了 waits while the side was hit", 2, 3,
         [](TurnStepsTest& t, Side& s, Side&) {
             s.weapon_data = card("点了");
             s.hp = 20;
             s.got_hit = true;
         },
         [](const Side& s) {
             EXPECT_EQ(s.hp, 20);
             // The hit is forgotten even though the recharge was withheld, so one hit costs this
             // turn start and not the next as well.
             EXPECT_FALSE(s.got_hit);
         },
         nullptr, nullptr},
        {"periodic growth at a fifth turn", 4, 5, [](TurnStepsTest&, Side& s, Side&) { s.hp = 20; },
         [](const Side& s) {
             EXPECT_EQ(s.hp, 21);
             EXPECT_EQ(s.permanent_attack, 1);
             EXPECT_EQ(s.vulnerable, 1);
         },
         nullptr, nullptr},
        {"last turn's one-use flags end", 2, 3,
         [](TurnStepsTest&, Side& s, Side&) {
             s.immune = s.stealth = s.reflect = true;
             s.next_damage_mult = 2.0;
         },
         [](const Side& s) {
             EXPECT_FALSE(s.immune || s.stealth || s.reflect);
             EXPECT_DOUBLE_EQ(s.next_damage_mult, 1.0);
         },
         nullptr, nullptr},
        {"灵魂锁链 copies the opponent's flags instead", 2, 3,
         [](TurnStepsTest&, Side& s, Side& o) {
             s.weapon_data = card("灵魂锁链");
             o.immune = o.reflect = true;
             o.next_damage_mult = 1.5;
         },
         [](const Side& s) {
             EXPECT_TRUE(s.immune && s.reflect);
             // The opponent has no stealth, so a true copy leaves it unset here too; granting
             // every flag would fail.
             EXPECT_FALSE(s.stealth);
             EXPECT_DOUBLE_EQ(s.next_damage_mult, 1.5);
         },
         nullptr, nullptr},
        {"the snake form counts down", 2, 3,
         [](TurnStepsTest&, Side& s, Side&) {
             s.snake_active = true;
             s.snake_turns_left = 2;
         },
         [](const Side& s) { EXPECT_EQ(s.snake_turns_left, 1); }, "蛇珠形态剩余 1 回合", "敌方蛇珠形态剩余 1 回合"},
        {"pending cap changes, growth and a penalty", 2, 3,
         [](TurnStepsTest&, Side& s, Side&) {
             // The cap goes 5 - 2 + 1 + 1 = 5: cost_up lowers it, cost_down raises it and the
             // turn's growth adds one. The penalty then comes off the mana alone, 5 - 2 = 3, and
             // leaves the cap as it is.
             s.mana_cap = 5;
             s.cost_up = 2;
             s.cost_down = 1;
             s.mana_penalty_next = 2;
         },
         [](const Side& s) {
             EXPECT_EQ(s.mana_cap, 5);
             EXPECT_EQ(s.mana, 3);
             EXPECT_EQ(s.cost_up + s.cost_down + s.mana_penalty_next, 0);
         },
         nullptr, nullptr},
        {"a mana-storage pet adds what it stored", 0, 3,
         [](TurnStepsTest&, Side& s, Side&) {
             // Growth takes the cap from 9 to 10 and the stored 4 go on top, so the mana of 14 may
             // pass the cap. The store is emptied so that it cannot pay out twice.
             s.mana_cap = 9;
             s.stored_mana = 4;
         },
         [](const Side& s) {
             EXPECT_EQ(s.mana, 14);
             EXPECT_EQ(s.stored_mana, 0);
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (bool is_player : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (is_player ? " (player)" : " (enemy)"));
            duel(is_player ? c.pet : 3, is_player ? 3 : c.pet);
            core.turn_count = c.turn;
            c.set_up(*this, core.side(is_player), core.side(!is_player));
            turn_start(is_player);
            c.check(core.side(is_player));
            const char* line = is_player ? c.player_log : c.enemy_log;
            if (line) {
                EXPECT_TRUE(logged(line));
            }
        }
    }
}

TEST_F(TurnStepsTest, TheEnemysCapStopsAtMaxManaWhereThePlayersGoesOn) {
    for (bool is_player : {true, false}) {
        duel(2, 3);
        fields({26});
        // At 10 a single step of growth tells the sides apart, 11 against 10; from 9 both would
        // end at 10.
        core.side(is_player).mana_cap = 10;
        turn_start(is_player);
        EXPECT_EQ(core.side(is_player).mana_cap, is_player ? 11 : 10);
    }
}

}  // namespace
}  // namespace cp
