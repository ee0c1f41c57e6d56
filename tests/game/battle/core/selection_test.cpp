/*
 * Drives card taps and target presses against a battle core and checks what the player sees: the
 * selected card, the log lines, the mana and the hand. A tap decides whether a card may be
 * selected, and a press on a target decides whether the selected card is played. Both stages have
 * refusals of their own, so most tests tap first and press second. Table tests start each row with
 * a new duel and clear the view before the step under test, because the log is compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

using E = CardDatabase::Effect;

class SelectionTest : public PlayFixture {};

// The enemy card is tapped while the claw is selected, so the empty selection afterwards is the
// result of that tap. Neither way of losing the selection may write to the log.
TEST_F(SelectionTest, SecondTapDeselectsAndAnEnemyCardOnlyClearsTheSelection) {
    CardHandle claw = in_hand(card("爪击"));
    CardHandle foe = give(false, card("爪击"));
    tap(claw);
    EXPECT_EQ(core.selected_card, claw);
    tap(claw);
    EXPECT_FALSE(core.selected_card);
    tap(claw);
    tap(foe);
    EXPECT_FALSE(core.selected_card);
    EXPECT_TRUE(logs().empty());
}

// Covers refusals made at the tap, before a target is known. The two results are independent: the
// frozen player gets a message and still has the card selected, while the other rows with a
// message leave it unselected.
TEST_F(SelectionTest, RefusalsBeforeATargetIsKnown) {
    struct Case {
        const char* what;
        std::function<void(BattleCore&)> setup;
        Dictionary record;
        const char* log;  // nullptr: the card is selected without a word
        bool selected;
    } cases[] = {
        {"frozen player can still read", [](BattleCore& c) { c.player.frozen = true; }, card("爪击"),
         "你被冻结，无法行动", true},
        {"passive skill card", [](BattleCore&) {},
         Dictionary{{"name", "涅槃"}, {"is_skill", true}, {"is_passive", true}, {"cost", 0}}, nullptr, true},
        {"needs a frozen enemy", [](BattleCore&) {}, card("冰爆术"), "需要敌方冻结才能使用", false},
        {"frozen enemy allows it",
         [](BattleCore& c) {
             // The mana is raised together with the freeze because this row expects an empty log,
             // and a shortage of mana can add a message.
             c.enemy.frozen = true;
             c.player.mana = 5;
         },
         card("冰爆术"), nullptr, true},
        {"corroded: a barrier card", [](BattleCore& c) { c.player.corroded = true; }, plain(1, {{"gain_barrier", 1}}),
         "你被腐蚀，无法使用治疗或护盾！", false},
        {"corroded: a heal that also hits", [](BattleCore& c) { c.player.corroded = true; }, card("55开"), nullptr,
         true},
        {"corroded: a shield", [](BattleCore& c) { c.player.corroded = true; }, card("守护"),
         "你被腐蚀，无法使用治疗或护盾！", false},
        {"36: a shield takes the heal message", [](BattleCore&) {}, card("守护"), "治疗封锁：你无法使用治疗卡", false},
        {"36: a pure heal", [](BattleCore&) {}, card("舔伤"), "治疗封锁：你无法使用治疗卡", false},
        {"36: 55开 hits and is allowed", [](BattleCore&) {}, card("55开"), nullptr, true},
        {"36: a per-level heal", [](BattleCore&) {}, card("再生"), "治疗封锁：你无法使用治疗卡", false},
        {"equipment of another pet", [](BattleCore&) {}, card("点了"), "该装备无法被你的卡宠使用！", false},
        {"equipment of this pet", [](BattleCore&) {}, card("猴刀左葬"), nullptr, true},
    };
    for (Case& c : cases) {
        duel(4, 2);
        // The text of a row is also a switch: a name starting with 36 turns that field effect on,
        // so renaming a row can change what it tests.
        if (std::string(c.what).starts_with("36")) fields({36});
        c.setup(core);
        // Clearing comes after the duel, the fields and the row's setup, so that only the tap can
        // contribute to the log compared below.
        view.clear();
        CardHandle handle = in_hand(c.record);
        tap(handle);
        EXPECT_EQ(core.selected_card == handle, c.selected) << c.what;
        // A null log leaves this vector empty, which makes the comparison demand silence instead
        // of skipping the check.
        std::vector<std::string> expected;
        if (c.log) expected.push_back(c.log);
        EXPECT_EQ(logs(), expected) << c.what;
    }
}

// Field 37 refuses the shield with an armour message and leaves the pure heal selectable. Under
// field 36 the same shield gets the heal message.
TEST_F(SelectionTest, ArmourBlockOnlyRefusesTheShield) {
    fields({37});
    tap(in_hand(card("守护")));
    EXPECT_EQ(logs(), std::vector<std::string>{"护甲封锁：你无法使用护甲卡"});
    CardHandle lick = in_hand(card("舔伤"));
    tap(lick);
    EXPECT_EQ(core.selected_card, lick);
}

TEST_F(SelectionTest, ShortOfManaFlashesThenWarnsAndThePlayRefuses) {
    view.virtual_time = true;
    core.player.mana = 2;
    CardHandle whirl = in_hand(card("旋风击-"));  // cost 4
    // The click handler is called directly so the state before the delayed message can be seen:
    // the card is already selected and the log is still empty.
    core._on_card_clicked(whirl);
    EXPECT_EQ(core.selected_card, whirl);
    EXPECT_TRUE(logs().empty());  // the message follows the 0.2 s flash
    tree.run_until_idle(600.0);
    EXPECT_EQ(logs(), std::vector<std::string>{"行动力不足"});
    // Selecting an unaffordable card is allowed, so the press has to check the cost again. With 2
    // mana against a cost of 4 it repeats the message, takes no mana and leaves the card in hand.
    press(Target::ENEMY_HERO);
    EXPECT_EQ(logs().back(), "行动力不足");
    EXPECT_EQ(core.player.mana, 2);
    EXPECT_TRUE(hand_has(true, "旋风击-"));
}

// A refused press must leave the card live and selected, so the player can choose another target.
// The stealth rows include a press on the player's own hero, so that refusal does not depend on
// pressing the enemy.
TEST_F(SelectionTest, PressRefusalsKeepTheCardSelectedAndInHand) {
    struct Case {
        const char* what;
        std::function<void(BattleCore&)> setup;
        Dictionary record;
        Target target;
        const char* log;
    } cases[] = {
        {"frozen, any target", [](BattleCore&) {}, card("爪击"), Target::ENEMY_HERO, "你被冻结，无法行动"},
        {"passive skill card", [](BattleCore&) {},
         Dictionary{{"name", "涅槃"}, {"is_skill", true}, {"is_passive", true}, {"cost", 0}}, Target::PLAYER_HERO,
         "这是一张被动卡，无法主动打出"},
        {"weapon on the armour slot", [](BattleCore&) {}, card("银匕首"), Target::PLAYER_ARMOR_SLOT,
         "请点击对应的装备槽"},
        {"armour on the enemy hero", [](BattleCore&) {}, card("圆盾"), Target::ENEMY_HERO, "请点击对应的装备槽"},
        {"attack on a stealthed enemy", [](BattleCore& c) { c.enemy.stealth = true; }, card("爪击"), Target::ENEMY_HERO,
         "敌人潜行中，无法攻击！"},
        {"enemy effect on a stealthed enemy", [](BattleCore& c) { c.enemy.stealth = true; }, card("千里冰封"),
         Target::PLAYER_HERO, "敌人潜行中，无法攻击！"},
        {"execution on a stealthed enemy", [](BattleCore& c) { c.enemy.stealth = true; },
         Dictionary{{"name", "斩首"}, {"is_skill", true}, {"skill_effect", "execute_chance"}, {"cost", 2}},
         Target::ENEMY_HERO, "敌人潜行中，无法攻击！"},
    };
    for (Case& c : cases) {
        duel(4, 2);
        CardHandle handle = in_hand(c.record);
        tap(handle);
        // The freeze starts after the tap, so the card is selected by an unfrozen player and the
        // message checked below belongs to the press.
        if (std::string(c.what).starts_with("frozen")) core.player.frozen = true;
        c.setup(core);
        view.clear();
        press(c.target);
        EXPECT_EQ(logs(), std::vector<std::string>{c.log}) << c.what;
        EXPECT_EQ(core.selected_card, handle) << c.what;
        EXPECT_TRUE(handle.is_live()) << c.what;
    }
}

// A wrong side is ignored at no cost: the attack on the own hero and the heal on the enemy leave
// both cards live and the mana at 3. The claw then still works on the enemy.
TEST_F(SelectionTest, APressOffTheTargetDoesNothing) {
    CardHandle claw = in_hand(card("爪击"));
    play(claw, Target::PLAYER_HERO);
    CardHandle lick = in_hand(card("舔伤"));
    play(lick, Target::ENEMY_HERO);
    EXPECT_TRUE(claw.is_live());
    EXPECT_TRUE(lick.is_live());
    EXPECT_EQ(core.player.mana, 3);
    play(claw, Target::ENEMY_HERO);
    EXPECT_FALSE(claw.is_live());
    EXPECT_EQ(core.enemy.hp, 27);
}

TEST_F(SelectionTest, NothingCountsOutsideTheActiveTurn) {
    CardHandle claw = in_hand(card("爪击"));
    core.turn_active = false;
    tap(claw);
    EXPECT_FALSE(core.selected_card);
    core.turn_active = true;
    tap(claw);
    // Only this flag changes while turn_active stays true and the claw stays selected, so it alone
    // has to stop the press.
    core.is_player_turn = false;
    press(Target::ENEMY_HERO);
    EXPECT_TRUE(claw.is_live());
}

// During the redraw choice a tap marks or unmarks a card. The marked counts run 1, 2, 1, which is
// why the hint for one card is expected twice.
TEST_F(SelectionTest, RedrawChoiceTogglesMarksAndSwallowsPresses) {
    CardHandle a = in_hand(card("爪击"));
    CardHandle b = in_hand(card("舔伤"));
    core._fb_recycle_active = true;
    tap(a);
    tap(b);
    // Searching backwards from position 0 can match only at the start, so npos means the latest
    // view call is something other than a hint.
    EXPECT_EQ(view.calls.back().rfind("overflow_hint:", 0), std::string::npos);
    EXPECT_EQ(core._fb_recycle_selected.size(), 2u);
    EXPECT_EQ(core.selected_card, b);
    tap(b);
    EXPECT_EQ(core._fb_recycle_selected, std::vector<CardHandle>{a});
    EXPECT_FALSE(core.selected_card);
    EXPECT_EQ(view.count("overflow_hint:选择要重抽的卡牌（已选 1 张）"), 2);
    // Unmarking the second card emptied the selection, so one is set by hand; otherwise the press
    // would have nothing to play and would prove nothing.
    core.selected_card = a;
    press(Target::ENEMY_HERO);
    EXPECT_TRUE(a.is_live());
}

// The classes overlap. 55开 is both attack and heal, and 守护 is both heal and armour, in line with
// the heal message it gets under field 36. The plain freeze card with 2 damage counts as an attack
// and not as an enemy effect.
TEST_F(SelectionTest, Classifiers) {
    struct Case {
        Dictionary record;
        bool attack, enemy_effect, heal, armour, equipment;
        const char* slot;
    } cases[] = {
        {card("爪击"), true, false, false, false, false, ""},
        {card("守护"), false, false, true, true, false, ""},
        {card("55开"), true, false, true, false, false, ""},
        {card("裂魂一击-"), true, false, false, false, false, ""},
        {card("虚空裂隙"), true, false, false, false, false, ""},
        {card("洪流"), true, true, false, false, false, ""},
        {card("暗涌"), true, true, false, false, false, ""},
        {card("缴械"), false, true, false, false, false, ""},
        {card("千里冰封"), false, true, false, false, false, ""},
        {plain(1, {{"effect", int(E::FREEZE)}, {"damage", 2}}), true, false, false, false, false, ""},
        {card("偷师学艺"), false, true, false, false, false, ""},
        {card("灾厄"), false, true, false, false, false, ""},
        {card("沉重音符"), false, true, false, false, false, ""},
        {card("甜蜜陷阱"), false, true, false, false, false, ""},
        {card("水之灵域"), false, true, false, false, false, ""},
        {card("生命涟漪"), false, false, true, false, false, ""},
        {card("相依"), false, false, true, false, false, ""},
        {card("摆烂"), false, false, true, false, false, ""},
        {card("银匕首"), false, false, false, false, true, "weapon"},
        {card("圆盾"), false, false, false, false, true, "equipment"},
        {Dictionary{{"is_skill", true}, {"skill_effect", "execute_chance"}}, false, true, false, false, false, ""},
        {Dictionary{{"is_skill", true}, {"skill_effect", "guiyuan"}}, false, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        std::string name = c.record.get_string("name", "skill");
        EXPECT_EQ(BattleCore::is_attack_card(c.record), c.attack) << name;
        EXPECT_EQ(BattleCore::is_enemy_target_effect(c.record), c.enemy_effect) << name;
        EXPECT_EQ(BattleCore::_is_heal_card(c.record), c.heal) << name;
        EXPECT_EQ(BattleCore::_is_armor_card(c.record), c.armour) << name;
        // Both armour checks share one column, so they have to agree on each row.
        EXPECT_EQ(BattleCore::is_shield_card(c.record), c.armour) << name;
        EXPECT_EQ(BattleCore::is_equipment_card(c.record), c.equipment) << name;
        EXPECT_EQ(BattleCore::get_slot_type(c.record), c.slot) << name;
    }
}

}  // namespace
}  // namespace cp
