/*
 * Checks what putting an item on does to a side and what taking it off undoes: the price, the
 * bonuses to health and attack, the skill card that comes with the item, and the log. The first
 * test goes through play with a chosen slot, while the others call equip_card straight on the
 * core. Replacement is tested by equipping a second item for the same slot, because that is what
 * removes the first. Cases that need an untouched battle call duel before they set health, souls
 * or field effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"

namespace cp {
namespace {

class EquipmentTest : public PlayFixture {
protected:
    // Puts an item on through the core directly, with mana enough.
    void put_on(bool is_player, const std::string& item) {
        // The refill comes before every equip, so a price shows as 10 minus the mana left and
        // earlier prices never add up.
        core.side(is_player).mana = 10;
        core.equip_card(give(is_player, card(item)), is_player);
    }
    // The hand can still hold handles of cards that are gone, so is_live is asked before the
    // record is read. Names come back in hand order.
    std::vector<std::string> skill_cards(bool is_player) const {
        std::vector<std::string> names;
        for (const CardHandle& c : core.side(is_player).hand)
            if (c.is_live() && c.card_data().get_bool("is_skill", false))
                names.push_back(c.card_data().get_string("name"));
        return names;
    }
};

TEST_F(EquipmentTest, TheSlotIsChosenByTapAndPress) {
    CardHandle brick = in_hand(card("板砖"));
    play(brick, Target::PLAYER_WEAPON_SLOT);
    EXPECT_EQ(core.player.weapon_data.get_string("name"), "板砖");
    // The brick costs 3 and uses up all the mana, which is what makes the shield fail further
    // down.
    EXPECT_EQ(core.player.mana, 0);
    EXPECT_EQ(core.player.equip_attack, 6);
    EXPECT_FALSE(brick.is_live());
    EXPECT_TRUE(core.player._fb_turn_played);
    EXPECT_TRUE(core.current_turn_played);
    EXPECT_EQ(core._equip_slot_ignore_until, 300);
    EXPECT_TRUE(logged("猕猴桃 装备了 板砖"));
    EXPECT_TRUE(services.calls.empty()) << "an equip is not a daily card use";

    CardHandle shield = in_hand(card("圆盾"));
    play(shield, Target::PLAYER_ARMOR_SLOT);
    EXPECT_EQ(logs().back(), "行动力不足！");
    // A refused equip leaves the card in hand and playable.
    EXPECT_TRUE(shield.is_live());
}

TEST_F(EquipmentTest, TheFirstCardOfTheTurnIsFreeUnderFieldEffect15) {
    fields({15});
    put_on(true, "板砖");
    EXPECT_EQ(core.player.mana, 10);
    EXPECT_TRUE(logged("首卡免费：本回合第一张卡（装备）费用全免（原费 3）"));
    // The second item pays its full price: mana was refilled to 10 and the shield costs 2, so 8
    // remain.
    put_on(true, "圆盾");
    EXPECT_EQ(core.player.mana, 8);

    duel(4, 2);
    fields({15});
    put_on(false, "板砖");
    EXPECT_TRUE(logged("敌方首卡免费：本回合第一张卡（装备）费用全免（原费 3）"));
}

// Each row equips an item, checks the worn values, then replaces it with the dagger. Losing
// maximum health only caps current health: 25 of 30 becomes 35 of 40, and afterwards 30 of 30, not
// 25.
TEST_F(EquipmentTest, BonusesOnAndOff) {
    struct Case {
        int64_t pet, souls_on, souls_off;
        const char* item;
        const char* replacement;
        int64_t hp_before;
        int64_t max_worn, hp_worn, attack_worn;
        int64_t max_after, hp_after, attack_after;
    } cases[] = {
        {0, 1, 1, "点了", "银匕首", 25, 40, 35, 0, 30, 30, 1},
        {1, 3, 5, "灵魂锁链", "银匕首", 30, 33, 33, 0, 28, 28, 1},
        {4, 1, 1, "板砖", "银匕首", 30, 30, 30, 6, 30, 30, 1},
    };
    for (const Case& c : cases) {
        duel(c.pet, 2);
        core.player.hp = c.hp_before;
        core.player.souls = c.souls_on;
        put_on(true, c.item);
        EXPECT_EQ(core.player.max_hp, c.max_worn) << c.item;
        EXPECT_EQ(core.player.hp, c.hp_worn) << c.item;
        EXPECT_EQ(core.player.equip_attack, c.attack_worn) << c.item;
        core.player.souls = c.souls_off;
        put_on(true, c.replacement);
        EXPECT_EQ(core.player.max_hp, c.max_after) << c.item;
        EXPECT_EQ(core.player.hp, c.hp_after) << c.item;
        // The dagger's own attack of 1 stands alone here, so the brick's 6 must be gone and not
        // added to.
        EXPECT_EQ(core.player.equip_attack, c.attack_after) << c.item;
        EXPECT_TRUE(logged(core.player.pet_name + " 卸下了 " + c.item)) << c.item;
        EXPECT_EQ(pile_count(core.player.discard_pile, c.item), 1) << c.item;
    }
}

// Removal takes 10 health and stops at 0. From 12 the player keeps 2; from 10 the battle ends
// without the warning; from 8 the warning appears too, as it needs less than 10.
TEST_F(EquipmentTest, ReplacingThePhoenixStoneCostsTenHp) {
    struct Case {
        int64_t hp, hp_after;
        bool warned, over;
    } cases[] = {{8, 0, true, true}, {12, 2, false, false}, {10, 0, false, true}};
    for (const Case& c : cases) {
        duel(4, 2);
        put_on(true, "凤凰石");
        EXPECT_EQ(core.player.max_hp, 40);
        core.player.hp = c.hp;
        // Clears the log of the first equip, so the checks below see only what the replacement
        // wrote.
        view.clear();
        put_on(true, "圆盾");
        EXPECT_EQ(core.player.max_hp, 30) << c.hp;
        EXPECT_EQ(core.player.hp, c.hp_after) << c.hp;
        EXPECT_EQ(logged("失去了凤凰石的庇护！"), c.warned) << c.hp;
        EXPECT_EQ(core.battle_over, c.over) << c.hp;
        // The stone still goes to the discard pile, but without the usual line about taking an
        // item off.
        EXPECT_FALSE(logged("猕猴桃 卸下了 凤凰石"));
        EXPECT_EQ(pile_count(core.player.discard_pile, "凤凰石"), 1);
        EXPECT_EQ(skill_cards(true), std::vector<std::string>{}) << "涅槃 left with the stone";
    }
}

TEST_F(EquipmentTest, TheBoundWeaponStaysForTheBattle) {
    put_on(true, "猴刀左葬");
    EXPECT_TRUE(core.player.bound_weapon);
    EXPECT_TRUE(logged("猕猴桃 与猴刀左葬绑定！无法再更换武器"));
    view.clear();
    // Given by hand instead of through put_on, because the handle is needed afterwards to show
    // that the refused dagger was not used up.
    CardHandle dagger = give(true, card("银匕首"));
    core.equip_card(dagger, true);
    EXPECT_EQ(logs(), std::vector<std::string>{"已绑定猴刀左葬，无法更换武器！"});
    EXPECT_TRUE(dagger.is_live());
    EXPECT_EQ(core.player.weapon_data.get_string("name"), "猴刀左葬");
    // The binding covers the weapon slot alone; armour can still be changed.
    put_on(true, "圆盾");
    EXPECT_EQ(core.player.equip_data.get_string("name"), "圆盾");
}

TEST_F(EquipmentTest, TheSunglassesLeaveTheBattleWhenReplaced) {
    // Spare copies are placed in both piles because the removal has to reach those as well as the
    // worn pair. The claw is the control that must survive the sweep.
    core.player.draw_pile.push_back(card("猫猫墨镜"));
    core.player.discard_pile.push_back(card("猫猫墨镜"));
    core.player.discard_pile.push_back(card("爪击"));
    put_on(true, "猫猫墨镜");
    EXPECT_EQ(skill_cards(true), std::vector<std::string>{"炫目"});
    put_on(true, "圆盾");
    EXPECT_EQ(pile_count(core.player.draw_pile, "猫猫墨镜"), 0);
    EXPECT_EQ(pile_count(core.player.discard_pile, "猫猫墨镜"), 0);
    EXPECT_EQ(pile_count(core.player.discard_pile, "爪击"), 1);
    EXPECT_EQ(skill_cards(true), std::vector<std::string>{});
    EXPECT_TRUE(logged("猕猴桃 卸下了 猫猫墨镜"));
    // Searched from the end, since putting the glasses on may have recorded an earlier call with
    // the same prefix and only the latest one shows the final portrait.
    auto last_glasses = std::find_if(view.calls.rbegin(), view.calls.rend(),
                                     [](const std::string& c) { return c.starts_with("glasses:player"); });
    ASSERT_NE(last_glasses, view.calls.rend());
    EXPECT_EQ(*last_glasses, "glasses:player:") << "the glasses come off the portrait";
}

TEST_F(EquipmentTest, OneSkillCardPerSlotAndBattle) {
    duel(2, 4);
    put_on(true, "木之星纹");  // passive: the slot's skill is spent at once
    EXPECT_TRUE(core.player.weapon_skill_used);
    // The dagger comes between the two so that the passive skill card has left the hand. The next
    // weapon then brings none, because the flag outlives the item that set it.
    put_on(true, "银匕首");
    put_on(true, "自然纹理");
    EXPECT_EQ(skill_cards(true), std::vector<std::string>{});

    duel(2, 4);
    put_on(true, "自然纹理");  // active: the flag waits for the skill's use
    EXPECT_FALSE(core.player.weapon_skill_used);
    EXPECT_EQ(skill_cards(true), std::vector<std::string>{"生命之光"});
    // A copy in the discard pile stands for a skill card that was discarded earlier. Replacing the
    // weapon must remove it there too, or it could be drawn without its item.
    core.player.discard_pile.push_back(core.player.hand.back().card_data().duplicate());
    put_on(true, "木之星纹");
    EXPECT_EQ(skill_cards(true), std::vector<std::string>{"阴阳互调"});
    EXPECT_EQ(pile_count(core.player.discard_pile, "生命之光"), 0);
}

// The first half reads the record made from a catalogue weapon, the second builds items by hand to
// test how the description is chosen.
TEST_F(EquipmentTest, TheSkillCardRecord) {
    put_on(false, "猴刀左葬");
    Dictionary skill = core.enemy.hand.back().card_data();
    EXPECT_EQ(skill.get_string("name"), "斩首");
    // The fallbacks passed here and below differ from the expected values, so a missing key fails
    // the test instead of passing by default.
    EXPECT_EQ(skill.get_int("cost", -1), 2);
    EXPECT_EQ(skill.get_string("skill_effect"), "execute_chance");
    EXPECT_TRUE(skill.get_bool("is_skill", false));
    EXPECT_FALSE(skill.get_bool("is_passive", true));
    EXPECT_EQ(skill.get_string("slot_type"), "weapon");
    EXPECT_TRUE(skill.get_bool("skill_returnable", false));
    EXPECT_EQ(skill.get_string("front_texture"), "assets/cards/skill_weapon.png");
    EXPECT_EQ(skill.get_string("short_desc"), "+2攻 斩首");
    EXPECT_EQ(skill.get_string("description"),
              "技能·斩首\n2费，概率秒杀（首回合7%，低血2%，其余1%），使用后返回手牌并+1费");
    EXPECT_TRUE(logged("何木子 装备了 猴刀左葬"));

    struct Case {
        const char* effect;
        bool passive;
        const char* description;
    } cases[] = {
        {"guiyuan", false,
         "主动\n扣除当前一半生命并获得1层屏障，进入蛇珠形态2回合。2回合后恢复扣除的生命；若期间受到致命伤害，立即恢复并"
         "抵挡"},
        {"attack_boost_5", true, "被动\n攻击力永久+5"},
        {"unknown", true, "被动\n短句"},
    };
    // The first line of the text follows skill_passive. Below it comes the text belonging to the
    // effect, or the item's short_desc when the effect is not known, as in the last row. The
    // item's own description is not carried over in any row.
    for (const Case& c : cases) {
        duel(4, 2);
        Dictionary item{{"name", "无名"},         {"card_type", "equipment"},           {"cost", 0},
                        {"skill_name", "无名技"}, {"skill_effect", c.effect},           {"skill_passive", c.passive},
                        {"short_desc", "短句"},   {"description", "主动\n没有技能标记"}};
        // With a cost of 0 the equip works on whatever mana the new duel gives.
        core.equip_card(give(true, item), true);
        Dictionary made = core.player.hand.back().card_data();
        EXPECT_EQ(made.get_string("description"), c.description) << c.effect;
        EXPECT_EQ(made.get_string("front_texture"), "assets/cards/skill_equip.png");
    }
}

TEST_F(EquipmentTest, TheEnemyFailsSilentlyWithoutMana) {
    CardHandle brick = give(false, card("板砖"));
    // One less than the brick's price of 3. The player's refused shield wrote a log line; the
    // enemy's refusal writes none and does not count as a card played this turn.
    core.enemy.mana = 2;
    core.equip_card(brick, false);
    EXPECT_TRUE(logs().empty());
    EXPECT_TRUE(brick.is_live());
    EXPECT_FALSE(core.current_turn_played);
}

}  // namespace
}  // namespace cp
