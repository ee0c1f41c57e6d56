// The enemy's turn: skips, mana and draws, the quick heal, the skill pass,
// the play loop's stop rules and limits, and the hand-limit discard.
#include <algorithm>

#include "BattleFixture.h"

namespace cp {
namespace {

class EnemyTurnTest : public BattleFixture {
protected:
    void SetUp() override { duel(2, 3, 30, 30); }

    void enemy_turn() {
        Task<> t = core.enemy_turn();
        run(t);
    }
    // A card the enemy can never afford, so the play loop leaves it alone.
    static Dictionary idle() { return plain(20, {{"name", "闲置"}}); }
    void stock_draw_pile(bool is_player, int n) {
        for (int i = 0; i < n; ++i) core.side(is_player).draw_pile.push_back(idle());
    }
    int count_logs_containing(const std::string& part) const {
        return static_cast<int>(std::count_if(view.log_lines.begin(), view.log_lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    size_t log_index(const std::string& part) const {
        for (size_t i = 0; i < view.log_lines.size(); ++i)
            if (view.log_lines[i].find(part) != std::string::npos) return i;
        return view.log_lines.size();
    }
};

TEST_F(EnemyTurnTest, SilencedTurnRefillsPlainlyAndTrimsTheHand) {
    duel(2, 0);  // 乌黔 would carry its mana over
    Side& e = core.enemy;
    e.first_turn = false;
    e.stored_mana = 4;
    e.skip_next_turn = true;
    e.immune = e.stealth = e.reflect = true;
    for (int i = 0; i < 7; ++i) give(false, idle());
    enemy_turn();
    EXPECT_TRUE(logged("敌方被沉默笼罩，跳过本回合！"));
    EXPECT_EQ(e.mana_cap, 4);
    EXPECT_EQ(e.mana, 4);
    EXPECT_EQ(e.stored_mana, 0);
    EXPECT_FALSE(e.immune || e.stealth || e.reflect || e.skip_next_turn);
    EXPECT_TRUE(logged("敌方手牌超过上限，丢弃了 1 张牌"));
    EXPECT_EQ(e.hand.size(), 6u);
}

TEST_F(EnemyTurnTest, FrozenTurnKeepsFlagsStoresManaThenThaws) {
    duel(2, 0);
    Side& e = core.enemy;
    e.first_turn = false;
    e.frozen = true;
    e.frozen_turns = 1;
    e.immune = e.stealth = e.reflect = true;
    stock_draw_pile(false, 5);
    enemy_turn();
    EXPECT_TRUE(logged("敌人被冻结，跳过回合！"));
    EXPECT_TRUE(e.frozen);
    EXPECT_TRUE(e.immune && e.stealth && e.reflect);
    EXPECT_EQ(e.mana, 4);
    EXPECT_EQ(e.stored_mana, 4);
    EXPECT_TRUE(e.hand.empty());

    enemy_turn();
    EXPECT_TRUE(logged("敌方冻结解除了"));
    EXPECT_FALSE(e.frozen);
    EXPECT_EQ(e.mana_cap, 5);
    EXPECT_EQ(e.mana, 5 + 4);
    EXPECT_EQ(e.hand.size(), 1u);
}

TEST_F(EnemyTurnTest, ManaCapAndTurnDraws) {
    struct Row {
        bool first_turn;
        int64_t cap, turn;
        int64_t cap_after, mana_after;
        size_t drawn;
    };
    for (Row row : {Row{true, 3, 1, 3, 3, 1}, Row{true, 10, 1, 10, 10, 2}, Row{false, 8, 4, 9, 9, 1},
                    Row{false, 3, 5, 4, 4, 2}}) {
        duel(2, 3);
        core.enemy.hand.clear();
        core.enemy.first_turn = row.first_turn;
        core.enemy.mana_cap = row.cap;
        core.turn_count = row.turn;
        core.enemy.draw_pile.clear();
        stock_draw_pile(false, 4);
        enemy_turn();
        EXPECT_EQ(core.enemy.mana_cap, row.cap_after) << row.cap;
        EXPECT_EQ(core.enemy.mana, row.mana_after) << row.cap;
        EXPECT_EQ(core.enemy.hand.size(), row.drawn) << row.cap;
    }
}

TEST_F(EnemyTurnTest, MiliPlaysOneRegenBeforeItsDraws) {
    struct Row {
        int regens;
        int64_t hp;
        bool quick;
    };
    for (Row row : {Row{3, 89, true}, Row{3, 90, false}, Row{2, 89, false}}) {
        duel(2, 6, 30, 100);
        view.clear();
        core.enemy.hand.clear();
        core.enemy.hp = row.hp;
        for (int i = 0; i < row.regens; ++i) give(false, card("再生"));
        enemy_turn();
        EXPECT_EQ(logged("米粒：清理再生 ×1（+11血）"), row.quick) << row.regens << " " << row.hp;
    }
}

// The enemy holds its execution back while the player is in stealth, and
// while pet 5 holds 不死不灭: the skill is never fired, so neither the
// skill's own refusal nor the immunity is ever logged, no mana is spent and
// the player's HP stays. The same hand without either guard fires it.
TEST_F(EnemyTurnTest, ExecutionSkillIsNeverAimedAtStealthOrTheUndying) {
    Dictionary skill{
        {"name", "斩首"}, {"is_skill", true}, {"skill_effect", "execute_chance"}, {"cost", 2}, {"slot_type", "weapon"}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "stealth" : "不死不灭");
        duel(round == 0 ? 2 : 5, 3);
        view.clear();
        core.player.stealth = round == 0;
        if (round == 1) give(true, card("不死不灭"));
        CardHandle s = give(false, skill);
        for (int i = 0; i < 10; ++i) {
            enemy_turn();
            ASSERT_TRUE(s.is_live());
            EXPECT_EQ(core.player.hp, 30);
            EXPECT_EQ(core.enemy.mana, core.enemy.mana_cap) << "turn " << i;
        }
        EXPECT_EQ(count_logs_containing("斩首"), 0);
    }
    duel(2, 3);
    view.clear();
    give(false, skill);
    for (int i = 0; i < 10 && count_logs_containing("斩首") == 0; ++i) enemy_turn();
    EXPECT_GT(count_logs_containing("斩首"), 0) << "the unguarded enemy never fired its execution";
}

TEST_F(EnemyTurnTest, HeartDemonsAreDumpedByPriorityAndCountForNoLimit) {
    fields({20});
    core.enemy.mana = core.enemy.mana_cap = 10;
    give(false, card("力量污染"));
    give(false, card("缄默无言"));
    for (int i = 0; i < 3; ++i) give(false, card("爪击"));
    enemy_turn();
    size_t silence = log_index("打出了心魔「缄默无言」");
    size_t pollution = log_index("打出了心魔「力量污染」");
    ASSERT_LT(silence, view.log_lines.size());
    EXPECT_LT(silence, pollution);
    EXPECT_LT(pollution, view.log_lines.size());
    EXPECT_EQ(count_logs_containing("使用了 爪击！"), 2);  // field effect 20: two cards
    EXPECT_EQ(core.enemy._fb_cards_this_turn, 2);
}

// The player's reflect kills the enemy with the enemy's own attack: the
// battle ends there, and the heal the enemy still holds cannot undo it.
TEST_F(EnemyTurnTest, AReflectedKillEndsTheBattleInTheEnemysTurn) {
    duel(2, 1, 30, 7);
    core.enemy.hp = 4;
    core.player.reflect = true;
    core.player.vulnerable = 4;  // the hit is 8, the reflection 4
    give(false, plain(1, {{CardKey::name, "四伤"}, {CardKey::damage, 4}}));
    CardHandle heal = give(false, plain(1, {{CardKey::name, "回三"}, {CardKey::heal, 3}}));
    enemy_turn();
    EXPECT_TRUE(logged("反伤触发！反弹 4 点伤害"));
    EXPECT_TRUE(core.battle_over);
    EXPECT_TRUE(core._last_battle_win);
    EXPECT_EQ(core.enemy.hp, 0);
    EXPECT_TRUE(heal.is_live()) << "the enemy played on at 0 HP";
}

TEST_F(EnemyTurnTest, PlayLimitsOfFieldEffects) {
    for (auto [field, limit] : {std::pair<int64_t, int>{20, 2}, {55, 3}}) {
        duel(2, 3, 200, 30);
        view.clear();
        fields({field});
        for (int i = 0; i < 5; ++i) give(false, card("爪击"));
        enemy_turn();
        EXPECT_EQ(count_logs_containing("使用了 爪击！"), limit) << field;
    }
}

TEST_F(EnemyTurnTest, WeightZeroIsPlayedNegativeIsNot) {
    core.enemy.mana = core.enemy.mana_cap = 3;
    give(false, plain(0, {{"name", "免费卡"}}));
    give(false, plain(1, {{"name", "一费卡"}}));
    enemy_turn();
    EXPECT_EQ(count_logs_containing("使用了 免费卡！"), 1);
    EXPECT_EQ(count_logs_containing("一费卡"), 0);
}

TEST_F(EnemyTurnTest, LowHpDiscountOfShengSi) {
    duel(2, 4, 30, 30);
    core.enemy.hp = 5;  // below 20 %
    core.enemy.mana_cap = 2;
    give(false, card("生死一念"));
    for (int i = 0; i < 8; ++i) give(false, idle());  // a crowded hand lifts the card's weight above 0
    EXPECT_EQ(core.enemy.hand.front().card_data().get_int("cost", -1), 4);
    enemy_turn();
    EXPECT_TRUE(logged(core.enemy.pet_name + " 使用了生死一念：潜行，+2攻，挂祷告"));
    EXPECT_EQ(core.enemy.mana, 0);
    EXPECT_TRUE(core.enemy.stealth);
    EXPECT_EQ(core.enemy.damage_boost, 2);
    ASSERT_EQ(core.prayer_list.size(), 1);
    EXPECT_EQ(core.prayer_list[0].as_dict().get_int("owner", -1), 1);
}

TEST_F(EnemyTurnTest, DiscardExcessDropsTheLowestScoredNonSkillCards) {
    give(false, card("缄默无言"));                                    // scores 5
    give(false, plain(0, {{"name", "次低"}, {"consumable", true}}));  // 50
    give(false, plain(20, {{"name", "最低"}}));                       // 50 - 10 - 15
    for (int i = 0; i < 6; ++i) give(false, plain(0, {{"name", "好牌"}, {"damage", 5}}));
    give(false, Dictionary{{"name", "技能"}, {"is_skill", true}, {"cost", 0}});
    give(false, Dictionary{{"name", "技能"}, {"is_skill", true}, {"cost", 0}});
    core.enemy.mana_cap = 1;
    core.enemy.mana = 0;
    Task<> t = core.enemy_discard_excess();
    run(t);
    EXPECT_TRUE(logged("敌方手牌超过上限，丢弃了 3 张牌"));
    ASSERT_EQ(core.enemy.hand.size(), 8u);
    for (const CardHandle& c : core.enemy.hand) {
        std::string name = c.card_data().get_string("name");
        EXPECT_TRUE(name == "好牌" || name == "技能") << name;
    }
    // Consumables (the heart demon is one) vanish; the other waits in the discard pile.
    ASSERT_EQ(core.enemy.discard_pile.size(), 1);
    EXPECT_EQ(core.enemy.discard_pile[0].as_dict().get_string("name"), "最低");
}

// Two free cards that draw: each play reshuffles the other back into the
// draw pile, so without the cap the turn would never end.
TEST_F(EnemyTurnTest, SafetyCapEndsAnEndlessTurn) {
    for (int i = 0; i < 2; ++i) give(false, plain(0, {{"name", "无尽抽"}, {"draw", 1}}));
    enemy_turn();
    EXPECT_EQ(count_logs_containing("使用了 无尽抽！"), BattleCore::ENEMY_PLAY_SAFETY_CAP);
}

// A skill the enemy starts keeps acting for the enemy after the turn has
// passed to the player, and stops once the battle is over.
TEST_F(EnemyTurnTest, EnemySkillActsForItsSideAndStopsAtTheEnd) {
    view.virtual_time = true;
    Dictionary skill{{"name", "生命之光"},
                     {"is_skill", true},
                     {"skill_effect", "heal_percent_20"},
                     {"cost", 0},
                     {"slot_type", "equipment"}};
    core.enemy.hp = 10;
    core.is_player_turn = false;
    Task<> use = core.execute_skill(give(false, skill));
    core.is_player_turn = true;  // the player's turn starts while the card flies
    tree.run_until_idle(10.0);
    ASSERT_TRUE(use.done());
    EXPECT_EQ(core.enemy.hp, 16);
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"+6"});
    EXPECT_TRUE(view.labels_at(ViewPoint::Anchor::PLAYER_HERO).empty());

    view.clear();
    core.is_player_turn = false;
    Task<> late = core.execute_skill(give(false, skill));
    core.end_battle(true);
    tree.run_until_idle(10.0);
    ASSERT_TRUE(late.done());
    EXPECT_TRUE(view.labels_at(ViewPoint::Anchor::ENEMY_HERO).empty());
    EXPECT_EQ(view.count("remove_card:生命之光"), 1);
}

}  // namespace
}  // namespace cp
