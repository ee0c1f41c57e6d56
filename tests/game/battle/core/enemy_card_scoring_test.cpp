// The enemy's card scoring (calc_weight, evaluate_card_ai) and its choice of
// strategy, pinned to exact numbers.
#include "BattleFixture.h"

namespace cp {
namespace {

// Calls the scoring functions directly, without running an enemy turn, so the values a turn would
// prepare are set by hand where a test needs them.
class EnemyAiTest : public BattleFixture {
protected:
    void SetUp() override { duel(0, 2, 30, 30); }

    // The strategy is stored in the shared turn values and stays there after the call. A later
    // call without the argument puts "normal" back.
    double weight(const Dictionary& card, const std::string& strategy = "normal") {
        core._enemy_turn_values.strategy = strategy;
        return core.enemy_scoring.calc_weight(card, CardHandle());
    }
    void fill_enemy_hand(int n) {
        for (int i = 0; i < n; ++i) give(false, plain(9));
    }
};

// Each point of cost weighs -1.2, so cost 2 gives -2.4. Eight cards in hand add 10, which lifts
// the same card to 7.6.
TEST_F(EnemyAiTest, CostAloneDecidesAPlainCard) {
    EXPECT_DOUBLE_EQ(weight(plain(2)), -2.4);
    EXPECT_DOUBLE_EQ(weight(plain(0)), 0.0);
    fill_enemy_hand(8);
    EXPECT_DOUBLE_EQ(weight(plain(2)), 7.6);  // crowded hand
}

TEST_F(EnemyAiTest, AttackWeights) {
    // Armour 2 lets 1 of the 3 damage through, worth 8, and adds 5 for the armour itself. Without
    // armour, 3 x 8 = 24. The 12 stays even when immunity lets nothing through.
    core.player.temp_defense = 2;
    EXPECT_DOUBLE_EQ(weight(card("爪击")), -1.2 + 8 + 12 + 5);

    core.player.temp_defense = 0;
    core.player.hp = 3;  // 爪击 kills: +500, doubled under "execute"
    EXPECT_DOUBLE_EQ(weight(card("爪击")), -1.2 + 24 + 12 + 500);
    EXPECT_DOUBLE_EQ(weight(card("爪击"), "execute"), 2 * (-1.2 + 24 + 12 + 500));

    core.player.hp = 30;
    core.player.immune = true;  // nothing gets through
    EXPECT_DOUBLE_EQ(weight(card("爪击")), -1.2 + 12);
}

// Reflection returns half of the hit. 15 + 5 = 20 sends back 10, which would kill the enemy at 10
// HP, so the card is ruled out; 14 + 5 = 19 sends back 9 and merely cuts the weight to a fifth.
TEST_F(EnemyAiTest, ReflectGuard) {
    core.player.reflect = true;
    core.enemy.hp = 10;
    core._enemy_turn_values.enemy_atk_bonus = 5;
    EXPECT_DOUBLE_EQ(weight(plain(0, {{"damage", 15}})), -999);
    core.player.reflect = false;
    double open = weight(plain(0, {{"damage", 14}}));
    core.player.reflect = true;
    EXPECT_DOUBLE_EQ(weight(plain(0, {{"damage", 14}})), 0.2 * open);
}

TEST_F(EnemyAiTest, ControlCards) {
    Dictionary freeze = card("千里冰封");  // cost 9
    core.player.immune = true;
    // The fixed weights for a wasted freeze replace the whole sum: under "execute" the 5 is not
    // doubled, and the cost of 9 does not show.
    EXPECT_DOUBLE_EQ(weight(freeze, "execute"), 5);
    core.player.immune = false;
    core._enemy_turn_values.is_player_wu_qian = true;
    EXPECT_DOUBLE_EQ(weight(freeze), 1);
    core._enemy_turn_values.is_player_wu_qian = false;
    core.player.frozen = true;
    EXPECT_DOUBLE_EQ(weight(freeze), 2);
    core.player.frozen = false;
    EXPECT_DOUBLE_EQ(weight(freeze), -1.2 * 9 + 30 + 60);
    give(false, card("冰爆术"));  // a card that needs the player frozen
    EXPECT_DOUBLE_EQ(weight(freeze), -1.2 * 9 + 30 + 60 + 100);
    // 缴械 weighs the player's hand: 10 per card, 5 with at most one.
    give(true, plain(1));
    EXPECT_DOUBLE_EQ(weight(card("缴械")), -1.2 * 3 + 30 + 5);
    give(true, plain(1));
    give(true, plain(1));
    EXPECT_DOUBLE_EQ(weight(card("缴械")), -1.2 * 3 + 30 + 30);
}

TEST_F(EnemyAiTest, HealCards) {
    Dictionary heal = plain(0, {{"heal", 10}});
    core.player.temp_defense = 0;  // estimated damage 0: danger 0
    core.enemy.hp = 24;            // 80 %
    // Each point of healing is worth 3. At 80 % HP that 30 shrinks to 30 %, while at 23 % it is
    // kept whole and 80 is added.
    EXPECT_DOUBLE_EQ(weight(heal), 30 * 0.3);
    core.enemy.hp = 7;  // 23 %: the danger term is 0 as well
    EXPECT_DOUBLE_EQ(weight(heal), 30 + 80);
    core.enemy.corroded = true;
    EXPECT_DOUBLE_EQ(weight(heal), -100);
    // "survive" triples even the negative weight, so a corroded enemy is pushed further away from
    // healing.
    EXPECT_DOUBLE_EQ(weight(heal, "survive"), -300);
    // A shield card adds at least 15.
    core.enemy.corroded = false;
    core.enemy.hp = 20;
    EXPECT_DOUBLE_EQ(weight(card("守护")), -1.2 + 9 + 15);
}

TEST_F(EnemyAiTest, SlimeHealsByHowHurtItIs) {
    duel(0, 6, 30, 100);
    struct Row {
        int64_t hp;
        double term;
    };
    double base = -1.2 * 0 + 3 * 5 * (1 + 2.5 * 0);  // heal 5, no threat
    // With 100 maximum HP the row's HP is also its percentage. At 96 the weight is 15 - 60 = -45,
    // so a nearly healthy slime avoids healing.
    for (Row row : {Row{25, 100 + 80}, Row{40, 55}, Row{60, 0}, Row{96, -60}}) {
        core.enemy.hp = row.hp;
        double danger_free = base + row.term;
        EXPECT_DOUBLE_EQ(weight(plain(0, {{"heal", 5}})), danger_free) << row.hp;
    }
}

TEST_F(EnemyAiTest, EvaluateCardScores) {
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("缄默无言")), 5);
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("冰丝袖")), 80);
    // A piece tied to pet 3 scores 0 for this enemy, which is pet 2; one tied to pet 2 gets the
    // full 80.
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(plain(1, {{"card_type", "equipment"}, {"exclusive_pet", 3}})), 0);
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(plain(1, {{"card_type", "weapon"}, {"exclusive_pet", 2}})), 80);
    // An attack scores 50 plus 3 per damage, as the 59 for a hit of 3 shows. Damage 20 would come
    // to 110, so the score stops at 100.
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(plain(1, {{"damage", 20}})), 100);
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("爪击")), 59);
    core.enemy.max_hp = 40;
    core.enemy.hp = 10;  // a quarter of its HP: heals score (1 - h) x 60
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("舔伤")), 50 + 45);
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("守护")), 50 + 45 + 5);
    core.enemy.hp = 20;
    // At half HP the healing part falls to 5, so the (1 - h) x 60 formula, which would give 30, no
    // longer applies.
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("舔伤")), 50 + 5);
    core.enemy.mana = 1;
    core.enemy.mana_cap = 2;
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("佯攻")), 50 + 20);            // cost 1, draws 2
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("潜伏")), 50 + 25 - 10 - 15);  // cost 2: dear and unaffordable
    fields({1, 13});
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("佯攻")), 50 + 20 + 20);
    EXPECT_EQ(core.enemy_scoring.evaluate_card_ai(card("爪击")), 59 + 10);
}

TEST_F(EnemyAiTest, StrategyTable) {
    struct Row {
        int64_t player_hp, enemy_hp;
        bool reflect;
        const char* expected;
    };
    // The enemy holds an attack of 5 and a +3 boost card: its burst is 5 + 3.
    give(false, plain(1, {{"damage", 5}}));
    give(false, plain(1, {{"boost", 3}}));
    core.player.temp_defense = 2;
    // A burst of 8 kills through 2 armour at 6 HP but not at 7. Without reflection the enemy turns
    // to survival below 10 HP; with it, 15 HP already counts as low, and that wins over a possible
    // kill.
    for (Row row : {Row{6, 30, false, "execute"}, Row{7, 30, false, "aggressive"}, Row{11, 30, false, "normal"},
                    Row{11, 9, false, "survive"}, Row{11, 10, false, "normal"}, Row{6, 15, true, "survive"},
                    Row{11, 16, true, "normal"}}) {
        core.player.hp = row.player_hp;
        core.enemy.hp = row.enemy_hp;
        core.player.reflect = row.reflect;
        EXPECT_EQ(core._choose_enemy_strategy(), row.expected) << row.player_hp << "/" << row.enemy_hp;
    }
    EXPECT_EQ(core._enemy_turn_values.enemy_atk_bonus, 0);
    EXPECT_EQ(core._enemy_turn_values.player_estimated_damage, 0);
}

}  // namespace
}  // namespace cp
