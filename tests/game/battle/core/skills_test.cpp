/*
 * Plays the skill cards that items give and checks what they do to HP, mana, statuses, the hand,
 * the log and the view. skill_of puts an item's skill card into a hand; the player's cards then
 * mostly go through play with a target, while the enemy's are handed straight to
 * core.execute_skill after enemy_turn has set the turn flags. Where a result hangs on chance,
 * seed_rng takes a predicate over the coming draws, so whatever runs between it and the skill must
 * not draw from that generator. SoulBellTest reuses the helpers on a duel that already carries
 * statuses.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

class SkillsTest : public PlayFixture {
protected:
    // The skill card an item gives its owner.
    CardHandle skill_of(const std::string& item, bool is_player = true) {
        Dictionary record = card(item);
        // An item whose card_type is not "weapon" is treated as equipment.
        core.create_skill_card(record, record.get_string("card_type") == "weapon" ? "weapon" : "equipment", is_player);
        // Relies on the new card being appended, so take the handle before adding anything else to
        // that hand.
        return core.side(is_player).hand.back();
    }
    CardHandle find(bool is_player, const std::string& name) const {
        // A hand can hold handles whose card is gone, so liveness is tested before the data is
        // read. The first match wins, and an empty handle means there was none.
        for (const CardHandle& c : core.side(is_player).hand)
            if (c.is_live() && c.card_data().get_string("name") == name) return c;
        return CardHandle();
    }
    void enemy_turn() {
        // Only the flags change: no enemy turn is run, so its draws and turn-start effects do not
        // mix into the checks.
        core.is_player_turn = false;
        core.turn_active = false;
    }
    void use_as_enemy(const CardHandle& card) {
        core.execute_skill(card);
        // The skill may still be suspended when execute_skill returns; running the tree lets it
        // finish before the caller checks anything.
        tree.run_until_idle(600.0);
    }
};

TEST_F(SkillsTest, APassiveSkillCardChangesNothing) {
    CardHandle passive = skill_of("板砖");
    core.execute_skill(passive);
    tree.run_until_idle(600.0);
    EXPECT_TRUE(passive.is_live());
    EXPECT_FALSE(core.current_turn_played);
    EXPECT_EQ(core.player.mana, 3);
}

TEST_F(SkillsTest, TheFirstSkillOfTheTurnIsFreeUnderFieldEffect15) {
    duel(5, 2, 40);
    fields({15});
    core.player.hp = 10;
    // The card's own cost of 10 is far above the 3 mana at hand, so this play can succeed only
    // because it is free. The second skill then pays the full 3.
    play(skill_of("生命树之叶"), Target::PLAYER_HERO);
    EXPECT_EQ(core.player.mana, 3);
    EXPECT_TRUE(logged("首卡免费：本回合第一张卡（技能）费用全免（原费 10）"));
    EXPECT_TRUE(core.player.weapon_skill_used);
    play(skill_of("自然纹理"), Target::PLAYER_HERO);
    EXPECT_EQ(core.player.mana, 0);
    EXPECT_EQ(services.calls.size(), 2u) << "each paid use is reported";
}

TEST_F(SkillsTest, TheExecutionChance) {
    // The first draw of the Rng falls in [low, high); the chance is 0.07 on
    // the first turn, 0.02 against a target below 20 % (which wins), else 0.01.
    struct Case {
        int64_t turn, enemy_hp;
        double low, high;
        bool kills;
    } cases[] = {
        {1, 30, 0.02, 0.07, true}, {1, 30, 0.07, 1.0, false}, {2, 30, 0.0, 0.01, true},  {2, 30, 0.01, 1.0, false},
        {1, 5, 0.01, 0.02, true},  {1, 5, 0.02, 0.07, false}, {3, 6, 0.01, 0.02, false},
    };
    // Two rows pin the order of the rules. At 5 of 30 HP on turn 1, a draw in [0.02, 0.07) misses,
    // because the low-HP chance replaces the better first-turn one. At 6 of 30, exactly 20 %, a
    // draw in [0.01, 0.02) misses too, since the target has to be below that share.
    for (const Case& c : cases) {
        duel(4, 2);
        // Without this, a log line or label left by an earlier row could satisfy the checks of a
        // later one.
        view.clear();
        core.turn_count = c.turn;
        core.enemy.hp = c.enemy_hp;
        seed_rng([&](Rng& r) {
            double x = r.randf();
            return x >= c.low && x < c.high;
        });
        play(skill_of("猴刀左葬"), Target::ENEMY_HERO);
        SCOPED_TRACE(std::to_string(c.turn) + " / " + std::to_string(c.enemy_hp) + " / " + std::to_string(c.low));
        EXPECT_EQ(core.enemy.hp == 0, c.kills);
        EXPECT_EQ(core.battle_over, c.kills);
        if (c.kills) {
            EXPECT_TRUE(logged("猕猴桃 使用了斩首！秒杀！"));
            // A kill counts the HP the enemy still had, 30 or 5 here, as damage dealt.
            EXPECT_EQ(core.battle_total_damage, c.enemy_hp);
            EXPECT_TRUE(services.has_unlock("猕猴桃过敏"));
            EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"秒杀"});
        } else {
            EXPECT_TRUE(logged("猕猴桃 使用了斩首，未触发"));
            EXPECT_EQ(find(true, "斩首").card_data().get_int("cost", 0), 3);
        }
    }
}

// The draw is below the first-turn chance of 0.07, so the execution succeeds. Barrier, armour and
// the snake form, which does catch a lethal burn at turn start, all fail to stop it.
TEST_F(SkillsTest, ASuccessfulExecutionIgnoresEveryProtection) {
    seed_rng([](Rng& r) { return r.randf() < 0.07; });
    core.enemy.barrier = 2;
    core.enemy.temp_defense = 50;
    core.enemy.snake_active = true;
    core.enemy.snake_turns_left = 2;
    core.player.mana = 10;
    play(skill_of("猴刀左葬"), Target::ENEMY_HERO);
    EXPECT_EQ(core.enemy.hp, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_TRUE(core._last_battle_win);
}

TEST_F(SkillsTest, TheLuckyCoinRollsTwice) {
    for (bool passive_card : {true, false}) {
        duel(4, 2);
        view.clear();
        // Past the first turn the chance is 0.01. On turn 1 a first draw between 0.01 and 0.07
        // would already kill, and the second roll would not be tested.
        core.turn_count = 2;
        wear(true, "幸运硬币");
        if (passive_card) give_passive(true, "equipment");
        // The && fixes the order of the draws: the first must miss and the second must hit.
        // Wearing the coin without its passive card leaves the miss standing.
        seed_rng([](Rng& r) { return r.randf() >= 0.01 && r.randf() < 0.01; });
        play(skill_of("猴刀左葬"), Target::ENEMY_HERO);
        EXPECT_EQ(core.enemy.hp == 0, passive_card);
        EXPECT_EQ(logged("幸运硬币发动！斩首重判成功"), passive_card);
    }
}

TEST_F(SkillsTest, AFailedExecutionComesBackDearer) {
    // A failed card returns costing one more, with 10 as the ceiling: 9 becomes 10, 10 stays 10, 2
    // becomes 3.
    for (auto [price, back] : {std::pair<int64_t, int64_t>{9, 10}, {10, 10}, {2, 3}}) {
        duel(4, 2);
        core.turn_count = 2;
        // A draw of 0.5 or more lies above every execution chance, so the failure is certain.
        seed_rng([](Rng& r) { return r.randf() >= 0.5; });
        CardHandle chop = skill_of("猴刀左葬");
        chop.card_data().set("cost", price);
        core.player.mana = 10;
        play(chop, Target::ENEMY_HERO);
        CardHandle returned = find(true, "斩首");
        ASSERT_TRUE(returned) << price;
        EXPECT_EQ(returned.card_data().get_int("cost", 0), back);
        // Both cost fields carry the raised price, while the mana paid is the old one: a price of
        // 9 leaves 1 of 10. The card that comes back is a new one, as the played handle is dead.
        EXPECT_EQ(returned.card_data().get_int("_orig_cost", 0), back);
        EXPECT_EQ(core.player.mana, 10 - price);
        EXPECT_FALSE(chop.is_live());
    }
}

TEST_F(SkillsTest, TheEnemysExecutionAgainstStealthAndTheAntiExecuteTalent) {
    enemy_turn();
    CardHandle chop = skill_of("猴刀左葬", false);
    core.enemy.mana = 5;
    core.player.stealth = true;
    // Against stealth the attempt costs no mana and the card stays in hand, yet weapon_skill_used
    // is set. That flag does not block the second use below, which calls execute_skill directly.
    use_as_enemy(chop);
    EXPECT_EQ(logs(), std::vector<std::string>{"目标潜行中，斩首无效"});
    EXPECT_EQ(core.enemy.mana, 5);
    EXPECT_EQ(core.enemy.hand.back(), chop);
    EXPECT_TRUE(core.enemy.weapon_skill_used);

    core.player.stealth = false;
    give(true, card("不死不灭"));
    use_as_enemy(chop);
    EXPECT_TRUE(logged("不死不灭免疫了斩首！"));
    EXPECT_EQ(find(false, "斩首").card_data().get_int("cost", 0), 3);
    EXPECT_EQ(core.player.hp, 30);
}

TEST_F(SkillsTest, TheEnemysSuccessfulExecutionEndsTheBattle) {
    enemy_turn();
    seed_rng([](Rng& r) { return r.randf() < 0.07; });
    core.enemy.mana = 5;
    use_as_enemy(skill_of("猴刀左葬", false));
    EXPECT_EQ(core.player.hp, 0);
    EXPECT_TRUE(core.battle_over);
    EXPECT_TRUE(logged("何木子 使用了斩首！秒杀！"));
    EXPECT_FALSE(services.has_unlock("猕猴桃过敏"));
    // Damage by the enemy is not added to this total, and the unlock granted for the player's kill
    // is withheld.
    EXPECT_EQ(core.battle_total_damage, 0);
}

TEST_F(SkillsTest, SelfHarmForArmourBreaking) {
    // The self-damage can come out as 0, as at 4 HP, and the attack and shield bonuses are still
    // granted.
    for (auto [hp, loss] : {std::pair<int64_t, int64_t>{7, 1}, {4, 0}}) {
        duel(4, 2);
        view.clear();
        core.ach_self_hp_loss = 0;
        core.player.hp = hp;
        // Starting from 1 shows that the charges are set to 3, not added, which would give 4.
        core.player.double_vs_shield = 1;
        play(skill_of("猕剑右生"), Target::PLAYER_HERO);
        EXPECT_EQ(core.player.hp, hp - loss);
        EXPECT_EQ(core.ach_self_hp_loss, loss);
        EXPECT_EQ(core.player.damage_boost, 1);
        EXPECT_EQ(core.player.double_vs_shield, 3);
        EXPECT_EQ(logs(), std::vector<std::string>{"猕猴桃 使用了断生！自扣" + std::to_string(loss) +
                                                   "血，+1攻，接下来3次攻击对护盾伤害翻倍"});
        EXPECT_EQ(view.count("fly_card:断生"), 0);
    }
}

TEST_F(SkillsTest, HealingSkills) {
    duel(5, 2, 40);
    core.player.poison_stacks = 5;
    core.player.hp = 12;
    core.player.mana = 10;
    play(skill_of("生命树之叶"), Target::PLAYER_HERO);
    // Five poison stacks lower the ceiling from 40 to 35. The total and the label show 35, not the
    // 23 HP really gained from 12.
    EXPECT_EQ(core.player.hp, 35);
    EXPECT_EQ(core.player.vulnerable, 10);
    EXPECT_EQ(core.battle_total_heal, 35);
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"+35"});
    EXPECT_TRUE(logged("羽毛 使用了生命树之叶：回满血，永久易伤+10"));

    duel(2, 4, 45);
    view.clear();
    core.battle_total_heal = 0;
    core.player.hp = 43;
    play(skill_of("自然纹理"), Target::PLAYER_HERO);
    // 43 + 9 would be 52, so HP stops at 45, while the counter and label keep the full 9.
    EXPECT_EQ(core.player.hp, 45);
    EXPECT_EQ(core.battle_total_heal, 9);
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"+9"});
    EXPECT_TRUE(logged("何木子 使用了生命之光，恢复了9生命"));
    EXPECT_EQ(pile_count(core.player.discard_pile, "生命之光"), 0) << "a used skill card leaves the battle";
}

TEST_F(SkillsTest, ReturnToTheSource) {
    duel(0, 2);
    core.player.hp = 7;
    core.player.mana = 5;
    play(skill_of("点了"), Target::PLAYER_HERO);
    EXPECT_EQ(core.player.hp, 4);
    EXPECT_EQ(core.player.barrier, 1);
    EXPECT_TRUE(core.player.snake_active);
    EXPECT_EQ(core.player.snake_turns_left, 2);
    // The 3 HP paid are recorded; when the form later catches a lethal hit, the recorded amount is
    // added back to HP.
    EXPECT_EQ(core.player.snake_record_hp, 3);
    EXPECT_TRUE(logged("乌黔 使用了归源！扣除3生命，获得1层屏障"));
}

class SoulBellTest : public SkillsTest {
protected:
    void SetUp() override {
        duel(3, 2);
        core.player.mana = 8;
        core.player.hp = 20;
        core.enemy.burn_stacks = 3;
        core.enemy.poison_stacks = 2;
        core.enemy.damage_boost = 2;  // the nine values sum to 7
    }
};

TEST_F(SoulBellTest, VulnerableOrBlood) {
    view.zhenhun_answers = {"vulnerable"};
    play(skill_of("镇魂铃"), Target::PLAYER_HERO);
    EXPECT_EQ(core.enemy.vulnerable, 2);
    EXPECT_EQ(core.player.burn_stacks, 3);
    EXPECT_EQ(core.player.poison_stacks, 2);
    // The enemy's 2 is copied and the skill's own 1 added. From the same sum of 7, this answer
    // gives 2 vulnerable and the other heals 6.
    EXPECT_EQ(core.player.damage_boost, 3);
    EXPECT_TRUE(logged("有白 使用了邪魂！复制所有数值效果并+1攻，2易伤施加给敌方"));
    EXPECT_FALSE(core._zhenhun_choice_active);

    // Called by hand to rebuild the duel, so the second answer does not start from statuses copied
    // by the first.
    SetUp();
    view.clear();
    view.zhenhun_answers = {"blood"};
    play(skill_of("镇魂铃"), Target::PLAYER_HERO);
    EXPECT_EQ(core.player.hp, 26);
    EXPECT_EQ(core.enemy.vulnerable, 0);
    EXPECT_TRUE(logged("有白 使用了邪魂！复制所有数值效果并+1攻，浊血回复6生命"));
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"+6"});
}

TEST_F(SoulBellTest, CancelledItGoesBackToItsPlace) {
    // The bell sits between two other cards, so a return to the end of the hand would be noticed.
    // Cancelling refunds everything except the used flag, which stays set.
    in_hand(card("爪击"));
    CardHandle bell = skill_of("镇魂铃");
    in_hand(card("守护"));
    view.zhenhun_answers = {"cancel"};
    play(bell, Target::PLAYER_HERO);
    ASSERT_EQ(core.player.hand.size(), 3u);
    EXPECT_EQ(core.player.hand[1], bell);
    EXPECT_EQ(core.player.mana, 8);
    EXPECT_EQ(core.player.burn_stacks, 0);
    EXPECT_TRUE(logged("有白 取消了邪魂"));
    EXPECT_TRUE(core.player.weapon_skill_used);
    EXPECT_TRUE(core.turn_active);
}

TEST_F(SoulBellTest, TheEnemyChoosesAtRandom) {
    enemy_turn();
    core.player.vulnerable = 7;  // the player's values now sum to 7
    core.enemy.burn_stacks = core.enemy.poison_stacks = core.enemy.damage_boost = 0;
    core.enemy.mana = 8;
    // The enemy is not asked: a draw below 0.5 picks the vulnerable branch. The player goes from 7
    // to 9, while the enemy receives the 7 as they stood before that addition.
    seed_rng([](Rng& r) { return r.randf() < 0.5; });
    use_as_enemy(skill_of("镇魂铃", false));
    EXPECT_EQ(core.player.vulnerable, 9);
    EXPECT_EQ(core.enemy.vulnerable, 7);
    EXPECT_EQ(core.enemy.damage_boost, 1);
    EXPECT_TRUE(logged("何木子 使用了邪魂！复制所有数值效果并+1攻，2易伤施加给玩家"));
}

TEST_F(SkillsTest, ASkillStopsWhenTheBattleEndsUnderIt) {
    duel(5, 2, 40);
    view.virtual_time = true;
    core.player.mana = 10;
    CardHandle leaf = skill_of("生命树之叶");
    // Tap and target are sent separately instead of through play, so that end_battle can fall
    // while the skill is still under way. Its later steps must then be dropped: the card is
    // removed without going to a pile, and the hero is not shaken.
    tap(leaf);
    core.press_target(Target::PLAYER_HERO);
    core.end_battle(true);
    tree.run_until_idle(600.0);
    EXPECT_FALSE(leaf.is_live());
    EXPECT_EQ(view.count("remove_card:生命树之叶"), 1);
    EXPECT_EQ(view.count("card_to_pile:生命树之叶"), 0);
    EXPECT_EQ(view.count("shake_hero:player"), 0);
}

}  // namespace
}  // namespace cp
