// Drag play: where a dropped card goes, each refusal with its line, a play
// or an equip refused after the drop sending the card back; the overdraft of
// field effect 16.
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

using Zone = BattleCore::DropZone;

// Builds on the play fixture with a helper that drops a card and settles the outcome, so the tests
// compare finished states.
class DragPlayTest : public PlayFixture {
protected:
    // Drops the card and runs what it started; true when it goes back.
    bool drop(const CardHandle& card, Zone zone) {
        // The answer is taken as soon as the drop returns. The play or equip it started goes on in
        // the tree, so HP, slots and card handles are final only after the next line.
        bool back = core._on_card_dropped(card, zone);
        tree.run_until_idle(600.0);
        return back;
    }
};

// Each row starts a new duel, breaks one condition and expects the card to stay live, the enemy's
// HP to hold and both item slots to stay empty. The stealth row drops an attack on the player's
// own hero: that drop is silent otherwise, so the stealth check must come before the zone check.
TEST_F(DragPlayTest, EachRefusalSendsTheCardBackWithItsLine) {
    struct Case {
        const char* what;
        std::function<void(BattleCore&)> setup;
        int64_t field_effect;  // 0: none
        const char* card;
        Zone zone;
        const char* log;  // nullptr: back without a word
    } cases[] = {
        {"frozen", [](BattleCore& c) { c.player.frozen = true; }, 0, "爪击", Zone::ENEMY_HERO, "你被冻结，无法行动"},
        {"another pet's item", [](BattleCore&) {}, 0, "点了", Zone::PLAYER_WEAPON_SLOT, "该装备无法被你的卡宠使用！"},
        {"a weapon on the armour slot", [](BattleCore&) {}, 0, "板砖", Zone::PLAYER_ARMOR_SLOT, "请拖到对应的装备槽"},
        {"an item on a hero", [](BattleCore&) {}, 0, "圆盾", Zone::PLAYER_HERO, "请拖到对应的装备槽"},
        {"needs a frozen enemy", [](BattleCore&) {}, 0, "冰爆术", Zone::ENEMY_HERO, "需要敌方冻结才能使用"},
        {"corroded", [](BattleCore& c) { c.player.corroded = true; }, 0, "守护", Zone::PLAYER_HERO,
         "你被腐蚀，无法使用治疗或护盾！"},
        {"36: a heal", [](BattleCore&) {}, 36, "舔伤", Zone::PLAYER_HERO, "治疗封锁：你无法使用治疗卡"},
        {"37: a shield", [](BattleCore&) {}, 37, "守护", Zone::PLAYER_HERO, "护甲封锁：你无法使用护甲卡"},
        {"stealth", [](BattleCore& c) { c.enemy.stealth = true; }, 0, "爪击", Zone::PLAYER_HERO,
         "敌人潜行中，无法攻击！"},
        {"an attack on the own hero", [](BattleCore&) {}, 0, "爪击", Zone::PLAYER_HERO, nullptr},
        {"a heal on the enemy", [](BattleCore&) {}, 0, "舔伤", Zone::ENEMY_HERO, nullptr},
        {"nowhere", [](BattleCore&) {}, 0, "爪击", Zone::ELSEWHERE, nullptr},
        {"the enemy's turn", [](BattleCore& c) { c.is_player_turn = false; }, 0, "爪击", Zone::ENEMY_HERO, nullptr},
        {"too little mana", [](BattleCore& c) { c.player.mana = 0; }, 0, "爪击", Zone::ENEMY_HERO, "行动力不足"},
        {"an item too dear", [](BattleCore& c) { c.player.mana = 0; }, 0, "板砖", Zone::PLAYER_WEAPON_SLOT,
         "行动力不足！"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel(4, 2);
        // 0 stands for no field effect and must not be passed on as an id.
        if (c.field_effect) fields({c.field_effect});
        c.setup(core);
        // Removes lines shown during the setup, since the log is compared whole below.
        view.clear();
        // The new variable is already in scope in its own initialiser and hides the fixture's
        // card(), so the call has to be qualified.
        CardHandle card = in_hand(BattleFixture::card(c.card));
        int64_t enemy_hp = core.enemy.hp;
        EXPECT_TRUE(drop(card, c.zone));
        // An empty list makes the silent rows strict: one unexpected line fails them. The other
        // rows allow exactly one line.
        std::vector<std::string> expected;
        if (c.log) expected.push_back(c.log);
        EXPECT_EQ(logs(), expected);
        EXPECT_TRUE(card.is_live());
        EXPECT_EQ(core.enemy.hp, enemy_hp);
        EXPECT_TRUE(core.player.weapon_data.empty() && core.player.equip_data.empty());
    }
}

// An accepted drop returns false. For a played card the handle is then dead, so code that keeps
// one has to ask is_live() first.
TEST_F(DragPlayTest, DropsOnTheirZonesPlayAndEquip) {
    CardHandle claw = in_hand(card("爪击"));
    EXPECT_FALSE(drop(claw, Zone::ENEMY_HERO));
    EXPECT_LT(core.enemy.hp, 30);
    EXPECT_FALSE(claw.is_live());

    duel(4, 2);
    CardHandle lick = in_hand(card("舔伤"));
    // Below the maximum, so that the heal has room to show.
    core.player.hp = 20;
    EXPECT_FALSE(drop(lick, Zone::PLAYER_HERO));
    EXPECT_GT(core.player.hp, 20);

    duel(4, 2);
    CardHandle brick = in_hand(card("板砖"));
    EXPECT_FALSE(drop(brick, Zone::PLAYER_WEAPON_SLOT));
    EXPECT_EQ(core.player.weapon_data.get_string("name"), "板砖");
    CardHandle shield = in_hand(card("圆盾"));
    // The brick costs mana, so mana is set again to keep its price from deciding the second equip.
    core.player.mana = 3;
    EXPECT_FALSE(drop(shield, Zone::PLAYER_ARMOR_SLOT));
    EXPECT_EQ(core.player.equip_data.get_string("name"), "圆盾");
}

// Seven cards are over the hand limit, so ending the turn opens the discard phase. An attack that
// could normally be played on the enemy hero now goes back, and the same live handle can still be
// dropped on the discard zone.
TEST_F(DragPlayTest, DuringTheHandLimitDiscardOnlyTheZoneTakesADrop) {
    for (int i = 0; i < 7; ++i) in_hand(card("爪击"));
    core._on_end_turn_pressed();
    ASSERT_TRUE(core.is_overflowing);
    CardHandle first = core.player.hand.front();
    EXPECT_TRUE(drop(first, Zone::ENEMY_HERO));
    EXPECT_TRUE(first.is_live());
    EXPECT_FALSE(drop(first, Zone::PLAYER_DISCARD_ZONE));
    EXPECT_FALSE(first.is_live());
    EXPECT_EQ(core.player.discard_pile.size(), 1);
}

TEST_F(DragPlayTest, ADragTakesTheSelectionFromAnotherCardAndKeepsItsOwn) {
    CardHandle claw = in_hand(card("爪击"));
    CardHandle other = in_hand(card("爪击"));
    tap(claw);
    ASSERT_EQ(core.selected_card, claw);
    // Starting the drag clears the old selection but does not select the dragged card; selecting
    // takes the tap below.
    core._on_card_drag_started(other);
    EXPECT_FALSE(core.selected_card);
    tap(other);
    view.clear();
    core._on_card_drag_started(other);
    EXPECT_EQ(core.selected_card, other) << "stays selected, lifted in the hand";
}

// The price is 5 % of the maximum HP, rounded down and at least 1: 30 gives 1, 40 gives 2, 100
// gives 5. It may not take the last HP, so 1 HP is refused with nothing changed, while 2 HP may go
// down to 1.
TEST_F(DragPlayTest, TheOverdraftSpendsLifeForMana) {
    struct Case {
        int64_t max_hp, hp, mana;
        const char* log;
        int64_t hp_after, mana_after;
    } cases[] = {
        {30, 1, 3, "生命不足，无法透支", 1, 3},
        {30, 2, 3, "透支未来：-1 生命，+1 行动力", 1, 4},
        {40, 10, 5, "透支未来：-2 生命，+1 行动力", 8, 6},
        {100, 50, 10, "透支未来：-5 生命，+1 行动力", 45, 11},
    };
    for (const Case& c : cases) {
        // Joins maximum HP and HP into one number to tell the rows apart: 30 and 1 read as 3001.
        SCOPED_TRACE(c.max_hp * 100 + c.hp);
        duel(4, 2, c.max_hp);
        fields({16});
        core.player.hp = c.hp;
        core.player.mana = c.mana;
        // Two rows start at or above this cap, at 5 and 10 mana, and still gain 1.
        core.player.mana_cap = 5;
        view.clear();
        core._on_overdraft_pressed();
        EXPECT_EQ(logs(), std::vector<std::string>{c.log});
        EXPECT_EQ(core.player.hp, c.hp_after);
        EXPECT_EQ(core.player.mana, c.mana_after) << "no ceiling";
    }
    // A new duel starts without the field effect set in the loop, so the button does nothing here.
    duel(4, 2);
    view.clear();
    core._on_overdraft_pressed();
    EXPECT_TRUE(logs().empty()) << "nothing without field effect 16";
    fields({16});
    core.turn_active = false;
    core._on_overdraft_pressed();
    EXPECT_EQ(core.player.hp, 30) << "nor outside the player's active turn";
}

}  // namespace
}  // namespace cp
