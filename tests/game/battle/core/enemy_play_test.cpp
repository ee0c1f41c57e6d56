// How a card the enemy plays resolves: each branch with its log line and
// where the card ends, the enemy's special talents and its card copy.
#include <algorithm>

#include "BattleFixture.h"

namespace cp {
namespace {

// Each test plays one enemy card at a time, without the choice of cards that a whole turn would
// make.
class EnemyPlayTest : public BattleFixture {
protected:
    void SetUp() override { duel(2, 3, 30, 30); }

    // The enemy plays the record as its loop would: out of the hand, paid.
    CardHandle play(const Dictionary& record) {
        // The card enters the hand and leaves it again before it resolves, so effects that count
        // the hand do not see it. No mana is taken here, so tests compare mana without the card's
        // cost.
        CardHandle card = give(false, record);
        core._remove_from_hand(card);
        Task<> t = core._enemy_play_card(card);
        run(t);
        return card;
    }
    static Dictionary idle_card() { return plain(20, {{"name", "闲置"}}); }
    // Reads the current enemy's name, so it has to be called after the duel whose log it is
    // compared with.
    std::string p(const std::string& card_name) const { return core.enemy.pet_name + " 使用了 " + card_name + "！"; }
    std::vector<std::string> hand_names(bool is_player) const {
        std::vector<std::string> out;
        for (const CardHandle& c : core.side(is_player).hand)
            if (c.is_live()) out.push_back(c.card_data().get_string("name"));
        return out;
    }
    // Discard piles store plain records, not handles, so there is no liveness to check here.
    bool in_discard_pile(bool is_player, const std::string& name) const {
        for (const Variant& v : core.side(is_player).discard_pile)
            if (v.as_dict().get_string("name") == name) return true;
        return false;
    }
};

TEST_F(EnemyPlayTest, ShieldGivesArmourOnly) {
    core.enemy.hp = 20;
    play(card("守护+"));
    EXPECT_EQ(core.enemy.temp_defense, 5);
    EXPECT_EQ(core.enemy.hp, 20);
    EXPECT_TRUE(logged(p("守护+") + "获得 5 点临时护甲！"));

    // One heavy stack takes one point from the armour gained: 5 - 1 = 4.
    core.enemy.temp_defense = 0;
    core.enemy.heavy_stacks = 1;
    play(card("守护+"));
    EXPECT_EQ(core.enemy.temp_defense, 4);

    core.enemy.temp_defense = core.enemy.heavy_stacks = 0;
    // With armour blocked by this field effect, the shield's 5 points go into HP instead, 20 to
    // 25.
    fields({37});
    play(card("守护+"));
    EXPECT_TRUE(logged("护甲封锁：敌方无法获得护甲"));
    EXPECT_EQ(core.enemy.temp_defense, 0);
    EXPECT_EQ(core.enemy.hp, 25);
}

TEST_F(EnemyPlayTest, RandomHeartCards) {
    play(card("灾厄+"));
    EXPECT_TRUE(logged(p("灾厄+") + "你获得 2 张心魔卡"));
    EXPECT_EQ(hand_names(true).size(), 2u);
    EXPECT_TRUE(hand_names(false).empty());

    // The demons of the first play are still in the player's hand and would make it differ from
    // the enemy's.
    core.player.hand.clear();
    play(card("灾厄"));
    EXPECT_TRUE(logged(p("灾厄") + "双方各获得 2 张心魔卡"));
    EXPECT_EQ(hand_names(true), hand_names(false));
    EXPECT_EQ(hand_names(true).size(), 2u);
    // Even the consumable card itself goes to the enemy's discard pile.
    EXPECT_TRUE(in_discard_pile(false, "灾厄"));
}

TEST_F(EnemyPlayTest, DiscardAllWithCold) {
    struct Row {
        std::vector<int64_t> fields;
        bool silk;
        int64_t cold;
    };
    // The usual 2 cold drops to 1 with the worn silk or under field effect 21, and doubles to 4
    // under 51.
    for (Row row : {Row{{}, false, 2}, Row{{}, true, 1}, Row{{51}, false, 4}, Row{{21}, false, 1}}) {
        duel(2, 7);
        view.clear();
        core.player.hand.clear();
        core.player.cold_stacks = 0;
        core.player.discard_pile.clear();
        core.player.equip_data = Dictionary();
        fields(std::initializer_list<int64_t>{});
        // Effect ids start at 1 while the pool is indexed from 0, so id 51 sits at index 50.
        for (int64_t f : row.fields) core.active_field_buffs.push_back(BattleCore::field_buff_pool()[f - 1]);
        // Both variants end with three attacks and two skills in hand. Skills are not discarded,
        // hence the count of 3 in the log and the two cards left over.
        for (int i = 0; i < 3; ++i) give(true, card("爪击"));
        give(true, Dictionary{{"name", "技能"}, {"is_skill", true}, {"slot_type", "weapon"}, {"cost", 0}});
        if (row.silk) {
            wear(true, "冰丝袖");
            give_passive(true, "equipment");
        } else {
            give(true, Dictionary{{"name", "技能"}, {"is_skill", true}, {"slot_type", "weapon"}, {"cost", 0}});
        }
        play(card("水之灵域"));
        EXPECT_EQ(core.player.cold_stacks, row.cold) << row.silk;
        EXPECT_TRUE(logged(p("水之灵域") + "玩家弃了 3 张牌，+" + std::to_string(row.cold) + " 寒冷"));
        EXPECT_EQ(hand_names(true).size(), 2u);
        EXPECT_EQ(core.player.discard_pile.size(), 3);
    }
}

TEST_F(EnemyPlayTest, DiscardFeedsTheTidalBacklash) {
    core.player_pet_level = 25;
    // The weapon is worn and its passive skill is given as well before the discard that is meant
    // to set it off.
    wear(false, "听潮");
    give_passive(false, "weapon");
    for (int i = 0; i < 3; ++i) give(true, card("爪击"));
    // Three cards are held but two are picked, so the backlash is 2 x 3 = 6 and the player falls
    // from 30 to 24.
    play(card("缴械"));  // two picks
    EXPECT_TRUE(logged(p("缴械") + "玩家丢弃了 2 张手牌"));
    EXPECT_TRUE(logged("敌方听潮反噬：2 张弃牌 × 3 = 6 伤害"));
    EXPECT_EQ(core.player.hp, 24);
}

TEST_F(EnemyPlayTest, FreezeCardFreezesOneTurnUnlessThePetIsImmune) {
    // Immunity does not keep the freeze out: the player is frozen although the flag is set.
    core.player.immune = true;
    play(card("千里冰封"));
    EXPECT_TRUE(core.player.frozen);
    EXPECT_EQ(core.player.frozen_turns, 1);
    EXPECT_TRUE(logged(p("千里冰封") + "你被冻结了"));

    duel(0, 3);  // 乌黔 cannot be frozen
    core.player.frozen = false;
    play(card("千里冰封"));
    EXPECT_FALSE(core.player.frozen);
    EXPECT_TRUE(logged("乌鹞免疫冰冻"));
    EXPECT_TRUE(services.has_unlock("专业对口"));
}

TEST_F(EnemyPlayTest, ForcedDrawPenaltyIsTripledForTheFeather) {
    core.player.draw_pile.push_back(card("爪击"));
    // The flag is set by hand, so the pet in this duel stays one that does not dodge. The penalty
    // of 1 then becomes 3.
    core._enemy_turn_values.is_player_feather = true;  // as against 羽毛, who might dodge the card here
    play(card("甜蜜陷阱-"));
    EXPECT_EQ(hand_names(true), std::vector<std::string>{"爪击"});
    EXPECT_EQ(core.player.mana_penalty_next, 3);
    EXPECT_TRUE(logged(p("甜蜜陷阱-") + "玩家下回合行动力-3"));
}

TEST_F(EnemyPlayTest, AttackAgainstArmourHealsTheSurplus) {
    core.player.hp = 20;
    // Armour 6 against a hit of 4 leaves 2, which heals 20 to 22. The rest of the armour is lost,
    // and the player still counts as hit.
    core.player.temp_defense = 6;
    play(plain(0, {{"name", "四伤"}, {"damage", 4}}));
    EXPECT_EQ(core.player.hp, 22);
    EXPECT_EQ(core.player.temp_defense, 0);
    EXPECT_TRUE(logged(p("四伤") + " 护甲抵挡！恢复 2 生命"));
    EXPECT_TRUE(core.player.got_hit);

    // A hit of zero has its own log line and is not reported as stopped by armour.
    play(plain(0, {{"name", "零伤"}, {"damage", 0}, {"damage_formula", "none"}}));
    EXPECT_TRUE(logged(p("零伤") + " 但没有造成伤害"));
}

TEST_F(EnemyPlayTest, ImmunityStopsTheHitAndTheDebuffButNotTheLifeSteal) {
    duel(2, 3, 30, 200);  // 有白 steals 1 % of its max HP on every attack
    core.enemy.hp = 100;
    core.player.immune = true;
    // The armour is cleared although the immunity took the hit, so both defences go in one attack.
    // The steal is 1 % of 200, so the enemy gains 2.
    core.player.temp_defense = 3;
    play(card("寒气侵袭"));
    EXPECT_FALSE(core.player.immune);
    EXPECT_EQ(core.player.temp_defense, 0);
    EXPECT_EQ(core.player.cold_stacks, 0);
    EXPECT_EQ(core.player.hp, 30);
    EXPECT_TRUE(core.player.got_hit);
    EXPECT_EQ(core.enemy.hp, 102);
    EXPECT_TRUE(logged("攻击被免疫！"));
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{"免疫"});
}

// As on the player's side, the label shows what the steal is worth, also
// when the enemy is at full HP and nothing was healed.
TEST_F(EnemyPlayTest, LifeStealLabelShowsItsAmountAlsoAtFullHp) {
    for (int64_t hp : {100, 200}) {
        duel(2, 3, 30, 200);
        view.clear();
        core.enemy.hp = hp;
        play(card("爪击"));
        EXPECT_EQ(core.enemy.hp, std::min<int64_t>(hp + 2, 200));
        EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"+2"}) << hp;
    }
}

TEST_F(EnemyPlayTest, AttackDamageAndDebuffs) {
    // Pet 0 replaces the life-stealing pet, so the enemy's HP stays at 47, from which the first
    // card's damage is worked out.
    duel(2, 0, 30, 50);
    core.enemy.hp = 47;
    play(card("虚空裂隙"));  // 3 + int(47 x 5 %) = 5
    EXPECT_EQ(core.player.hp, 25);
    EXPECT_EQ(core.player.cost_up, 1);
    EXPECT_TRUE(logged(p("虚空裂隙") + " 造成 5 伤害"));

    // The hit is 9, from 25 HP to 16. The boost and the multiplier are spent by this attack; the
    // permanent bonus remains for later ones.
    core.enemy.damage_boost = 2;
    core.enemy.permanent_attack = 1;
    core.enemy.next_damage_mult = 1.5;
    play(card("爪击"));  // (3 + 3) x 1.5
    EXPECT_EQ(core.player.hp, 16);
    EXPECT_EQ(core.enemy.damage_boost, 0);
    EXPECT_EQ(core.enemy.permanent_attack, 1);
    EXPECT_DOUBLE_EQ(core.enemy.next_damage_mult, 1.0);

    // The corrosion lands even when immunity stops the damage.
    core.player.immune = true;
    play(card("吞噬"));
    EXPECT_TRUE(core.player.corroded);
}

// 10 x 1.10 = 11 leaves 19 HP. 10 x 0.75 = 7.5 is cut to 7 and leaves 23.
TEST_F(EnemyPlayTest, FirstAttackFieldEffects) {
    for (auto [field, line, hp_after] :
         {std::tuple<int64_t, const char*, int64_t>{29, "狭路相逢：敌方首攻伤害 ×1.10", 19},
          {43, "首攻削弱：敌方首攻伤害 ×0.75", 23}}) {
        duel(2, 3);
        fields({field});
        // Marks the enemy's first attack as still to come; the second attack then deals the plain
        // 10.
        core.enemy._fb_first_attack_done = false;
        play(plain(0, {{"name", "十伤"}, {"damage", 10}}));
        EXPECT_TRUE(logged(line));
        EXPECT_EQ(core.player.hp, hp_after) << field;
        play(plain(0, {{"name", "十伤"}, {"damage", 10}}));  // only the first attack of the turn
        EXPECT_EQ(core.player.hp, hp_after - 10) << field;
    }
}

TEST_F(EnemyPlayTest, DamageByHandAndByMaxHp) {
    // Four other cards give 4 damage, as the played one has already left the hand.
    for (int i = 0; i < 4; ++i) give(false, idle_card());
    play(card("暗涌"));
    EXPECT_EQ(core.player.hp, 26);
    EXPECT_TRUE(logged(p("暗涌") + " 造成 4 伤害"));
    EXPECT_TRUE(in_discard_pile(false, "暗涌"));

    // The player's maximum is raised to 50 so that a tenth is 5. The first copy spends the
    // immunity, the second takes 50 down to 45.
    duel(2, 3, 50, 30);
    core.player.immune = true;
    play(card("洪流"));  // 10 % of 50, stopped by immunity
    EXPECT_EQ(core.player.hp, 50);
    EXPECT_TRUE(core.player.got_hit);
    play(card("洪流"));
    EXPECT_EQ(core.player.hp, 45);
}

// The consumable flag is not treated alike in each branch: the discard card still lands in the
// pile, while the attack vanishes from it although the view is told to move it there.
TEST_F(EnemyPlayTest, WhereConsumableCardsEnd) {
    play(card("缴械", {{"consumable", true}}));
    EXPECT_TRUE(in_discard_pile(false, "缴械"));
    play(card("爪击", {{"consumable", true}}));
    EXPECT_FALSE(in_discard_pile(false, "爪击"));
    EXPECT_EQ(view.count("card_to_pile:爪击"), 1);
}

TEST_F(EnemyPlayTest, GeneralBranchHealsWithoutAMinimumAndCorrosionWastesTheCard) {
    // 3 % of 30 is 0.9 and is cut to 0, with no minimum of 1, so the enemy stays at 20.
    core.enemy.hp = 20;
    play(card("生命回流-"));  // int(30 x 3 %) = 0
    EXPECT_EQ(core.enemy.hp, 20);
    EXPECT_TRUE(logged(p("生命回流-")));
    play(card("舔伤+"));  // 有白 heals a tenth more: 5 -> 5
    EXPECT_TRUE(logged(p("舔伤+") + " 回复 5 点生命！"));
    EXPECT_EQ(core.enemy.hp, 25);
    // Corrosion stops the heal but not the disposal: the card is used up and goes to the discard
    // pile.
    core.enemy.corroded = true;
    play(card("舔伤+"));
    EXPECT_TRUE(logged("敌方被腐蚀，无法使用治疗或护盾！"));
    EXPECT_EQ(core.enemy.hp, 25);
    EXPECT_TRUE(in_discard_pile(false, "舔伤+"));

    play(card("借两步"));
    EXPECT_EQ(core.enemy.mana, 3 + 3);
    EXPECT_EQ(core.enemy.mana_penalty_next, 3);
    EXPECT_EQ(core.enemy.overdraw, 3);
}

TEST_F(EnemyPlayTest, SoulCards) {
    duel(2, 1, 30, 60);
    core.enemy.hp = 40;
    // Nine souls heal 27. The enemy stops at its maximum of 60, yet the log names the full 27 and
    // not the 20 gained.
    core.enemy.souls = 9;
    for (int i = 0; i < 10; ++i) core.enemy.draw_pile.push_back(idle_card());
    play(card("相依"));
    EXPECT_EQ(core.enemy.hp, 60);
    EXPECT_EQ(hand_names(false).size(), 7u);
    EXPECT_TRUE(logged(core.enemy.pet_name + " 使用了相依，回复27生命，抽取7张牌"));
    EXPECT_TRUE(in_discard_pile(false, "相依"));

    // Armour 30 against 26 heals 4, and equal armour heals 0 but still counts as a block. Two
    // points of vulnerability get through armour 30 as 2 damage. Immunity does not stop this card
    // and is not spent by it.
    struct Row {
        int64_t armour, vulnerable;
        bool immune;
        int64_t hp_after;
        const char* label;
    };
    core.player_pet_level = 20;
    core.enemy.souls = 3;  // 2 x 3 + 20 = 26
    for (Row row : {Row{30, 0, false, 34, "+4"}, Row{26, 0, false, 30, "+0"}, Row{30, 2, false, 28, "-2"},
                    Row{0, 0, true, 4, "-26"}}) {
        // HP, armour and flags are reset for each row, but the souls are not: the card does not
        // consume them, so the hit stays 26.
        core.player.max_hp = 40;
        core.player.hp = 30;
        core.player.temp_defense = row.armour;
        core.player.vulnerable = row.vulnerable;
        core.player.immune = row.immune;
        view.clear();
        play(card("亡语"));
        EXPECT_EQ(core.player.hp, row.hp_after) << row.armour;
        EXPECT_EQ(view.labels_at(ViewPoint::Anchor::PLAYER_HERO), std::vector<std::string>{row.label});
        EXPECT_EQ(core.player.temp_defense, 0);
        EXPECT_EQ(core.player.immune, row.immune);
        // The armour line is expected exactly when the label starts with a plus sign, including
        // "+0". This relies on the view being cleared for each row.
        EXPECT_EQ(logged("护甲抵挡！"), row.label[0] == '+');
    }
}

TEST_F(EnemyPlayTest, BaiLanHealsByTheManaLeft) {
    struct Row {
        int64_t mana, max_hp, heal;
    };
    for (Row row : {Row{0, 50, 0}, Row{10, 50, 20}, Row{3, 45, 10}}) {
        duel(2, 3, 30, row.max_hp);
        // Starting at 1 HP leaves room for the largest heal, 1 + 20 of 50. Without mana nothing is
        // healed, yet stealth is still gained.
        core.enemy.hp = 1;
        core.enemy.mana = row.mana;
        play(card("摆烂"));
        EXPECT_EQ(core.enemy.hp, 1 + row.heal);
        EXPECT_EQ(core.enemy.mana, 0);
        EXPECT_TRUE(core.enemy.stealth);
        EXPECT_TRUE(logged(core.enemy.pet_name + " 使用了摆烂，回复" + std::to_string(row.heal) + "生命，获得潜行"));
    }
}

TEST_F(EnemyPlayTest, ShengSiHangsAPrayerForArmour) {
    play(card("生死一念"));
    EXPECT_TRUE(core.enemy.stealth);
    EXPECT_EQ(core.enemy.damage_boost, 2);
    // The heavy stack is added after the card but before the prayer is answered, so the armour it
    // brings is reduced by 1, from 4 to 3. An answered prayer leaves the list.
    core.enemy.heavy_stacks = 1;
    core._process_prayers(false);
    EXPECT_EQ(core.enemy.temp_defense, 3);
    EXPECT_TRUE(core.prayer_list.empty());
}

TEST_F(EnemyPlayTest, DodgedWangYuIsPutAwayOnce) {
    // 1000 HP lets the player outlast twelve hits. The dodge count must lie strictly between 0 and
    // 12 so that both outcomes occur, and the pile of 12 then shows that neither puts a card away
    // twice.
    duel(5, 1, 1000, 30);  // 羽毛 dodges half the attacks
    for (int i = 0; i < 12; ++i) play(card("亡语"));
    int dodges = static_cast<int>(std::count(view.log_lines.begin(), view.log_lines.end(), "羽毛闪避了 亡语 ！"));
    EXPECT_GT(dodges, 0);
    EXPECT_LT(dodges, 12);
    EXPECT_EQ(core.enemy.discard_pile.size(), 12);
}

TEST_F(EnemyPlayTest, CopyCardTakesALevelCappedConsumableCopy) {
    struct Row {
        const char* copy_card;
        const char* source;
        const char* result;
    };
    // The copy takes the lower of the two levels: a weak copy card brings a strong source down,
    // but a strong one does not raise a weak source.
    for (Row row :
         {Row{"偷师学艺-", "爪击+", "爪击-"}, Row{"偷师学艺+", "爪击-", "爪击-"}, Row{"偷师学艺", "爪击+", "爪击"}}) {
        core.player.hand.clear();
        core.enemy.hand.clear();
        give(true, card(row.source));
        core.enemy_copy_card(card(row.copy_card));
        // ASSERT and not EXPECT, because the next check reads the last card of the hand, which
        // must exist.
        ASSERT_EQ(hand_names(false), std::vector<std::string>{row.result}) << row.copy_card;
        EXPECT_TRUE(core.enemy.hand.back().card_data().get_bool("consumable", false));
        EXPECT_TRUE(logged(std::string("敌方复制了 ") + row.result));
    }
}

TEST_F(EnemyPlayTest, CopyCardCandidates) {
    // A skill is no candidate. With nothing else to copy, the call adds no card and writes no log
    // line.
    give(true, Dictionary{{"name", "技能"}, {"is_skill", true}, {"cost", 0}});
    view.clear();
    core.enemy_copy_card(card("偷师学艺"));
    EXPECT_TRUE(core.enemy.hand.empty());
    EXPECT_TRUE(view.log_lines.empty());

    // A weapon tied to pet 3 is passed over by pet 4, and copied once the enemy is pet 3 itself.
    duel(2, 4);
    give(true, card("镇魂铃"));  // pet 3's own weapon
    core.enemy_copy_card(card("偷师学艺"));
    EXPECT_TRUE(core.enemy.hand.empty());
    duel(2, 3);
    give(true, card("镇魂铃"));
    core.enemy_copy_card(card("偷师学艺"));
    EXPECT_EQ(hand_names(false), std::vector<std::string>{"镇魂铃"});

    core.enemy.hand.clear();
    core.player.hand.clear();
    // The player's card has a face of its own. The copy must show the face from the card database,
    // not the player's skin.
    give(true, card("撞击", {{"front_texture", "assets/cards/skin_face.png"}}));
    core.enemy_copy_card(card("偷师学艺"));
    ASSERT_EQ(hand_names(false), std::vector<std::string>{"撞击"});
    Dictionary copy = core.enemy.hand.back().card_data();
    EXPECT_EQ(copy.get_string("front_texture"), CardDatabase::get_card_by_name("撞击").get_string("front_texture"));
    EXPECT_TRUE(copy.get_bool("consumable", false));
    EXPECT_TRUE(logged("敌方复制了天赋卡 撞击"));
}

}  // namespace
}  // namespace cp
