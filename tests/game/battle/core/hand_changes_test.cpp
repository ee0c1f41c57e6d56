/*
 * Tests what moves cards into or out of a hand other than ordinary play: copying from the enemy,
 * forced discards and the clearing of skill cards when a slot changes. Each test fills hands and
 * piles directly, triggers one operation and counts what is left in each place. Live cards are
 * counted in the hand, while the piles hold plain records.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

class HandChangesTest : public PlayFixture {
protected:
    Dictionary skill(const std::string& slot, bool passive) {
        // The name combines slot and kind, as in weapon主动, so tests can find one exact card in a
        // hand or pile.
        return Dictionary{{"name", slot + (passive ? "被动" : "主动")},
                          {"is_skill", true},
                          {"is_passive", passive},
                          {"slot_type", slot},
                          {"cost", 1}};
    }
    // The one card the player holds after a copy.
    Dictionary copied() const {
        for (const CardHandle& c : core.player.hand)
            if (c.is_live()) return c.card_data();
        // An empty record means nothing was copied, so the name check that follows fails instead
        // of reading a dead handle.
        return Dictionary();
    }
};

TEST_F(HandChangesTest, ACopyNeedsAFittingEnemyCard) {
    // The enemy's hand is not empty: it holds one skill card and one item tied to a pet, and
    // neither may be copied.
    give(false, skill("weapon", false));
    give(false, card("点了"));  // 乌黔's own item
    play(card("偷师学艺"));
    EXPECT_TRUE(logged("敌方无合适手牌"));
    EXPECT_EQ(live_cards(true), 0);
    EXPECT_EQ(pile_count(core.player.discard_pile, "偷师学艺"), 1) << "the copying card is still spent";
}

// The copy takes the lower level of copier and source: a minus copier turns 爪击+ into 爪击-, while a
// plus copier does not improve a plain 爪击.
TEST_F(HandChangesTest, CopiesTakeTheLowerLevelOrTheCatalogueRow) {
    struct Case {
        const char* copier;
        Dictionary source;
        const char* copy_name;
        const char* log;
    } cases[] = {
        {"偷师学艺-", card("爪击+"), "爪击-", "复制了 爪击-"},
        {"偷师学艺+", card("爪击"), "爪击", "复制了 爪击"},
        {"偷师学艺", card("叶绿素", {{"cost", 1}, {"front_texture", "x.png"}}), "叶绿素", "复制了天赋卡 叶绿素"},
        {"偷师学艺", card("银匕首"), "银匕首", "复制了 银匕首"},
    };
    for (const Case& c : cases) {
        duel(4, 2);
        give(false, c.source);
        play(card(c.copier));
        Dictionary copy = copied();
        EXPECT_EQ(copy.get_string("name"), c.copy_name);
        EXPECT_TRUE(copy.get_bool("consumable", false)) << c.copy_name;
        EXPECT_TRUE(logged(c.log)) << c.log;
        if (copy.get_bool("is_talent", false)) {
            // The source was given a cost of 1 and another picture, so 5 and the insect texture
            // show that the catalogue's values were used and not the source's.
            EXPECT_EQ(copy.get_int("cost", 0), 5);
            EXPECT_EQ(copy.get_string("front_texture"), "assets/cards/talent_insect.png");
        }
        EXPECT_EQ(live_cards(false), 1) << "the enemy keeps its card";
    }
}

TEST_F(HandChangesTest, ForcedDiscardWithTheTideBacklash) {
    core.player_pet_level = 25;
    wear(true, "听潮");
    give_passive(true, "weapon");
    give(false, card("爪击"));
    give(false, card("守护"));
    // Three are asked for but only two are held. The backlash counts cards really discarded, 2 × 3
    // = 6, and takes 30 down to 24.
    core.discard_enemy_cards(3);
    EXPECT_EQ(live_cards(false), 0);
    EXPECT_EQ(core.enemy.discard_pile.size(), 2);
    EXPECT_EQ(core.enemy.hp, 24);
    EXPECT_EQ(logs(), std::vector<std::string>{"听潮反噬：2 张弃牌 × 3 = 6 伤害"});
    EXPECT_EQ(view.labels_at(ViewPoint::Anchor::ENEMY_HERO), std::vector<std::string>{"-6"});

    duel(4, 2);
    view.clear();
    wear(true, "听潮");  // without its passive skill card in hand
    give(false, card("爪击"));
    core.discard_enemy_cards(1);
    EXPECT_EQ(core.enemy.hp, 30);
    // The hand is empty by now, and a discard with nothing to take stays silent.
    core.discard_enemy_cards(1);
    EXPECT_TRUE(logs().empty());
}

// An enemy skill card is not lost to a forced discard: it joins the claw in the draw pile and can
// be drawn again. The view therefore removes it instead of showing a flight to the discard pile.
TEST_F(HandChangesTest, ADiscardedEnemySkillCardGoesBackIntoItsDrawPile) {
    core.enemy.draw_pile.push_back(card("爪击"));
    give(false, skill("weapon", false));
    core.discard_enemy_cards(1);
    EXPECT_EQ(pile_count(core.enemy.draw_pile, "weapon主动"), 1);
    EXPECT_EQ(core.enemy.draw_pile.size(), 2);
    EXPECT_TRUE(core.enemy.discard_pile.empty());
    EXPECT_EQ(view.count("remove_card:weapon主动"), 1);
    EXPECT_EQ(view.count("card_to_pile:weapon主动"), 0);
}

TEST_F(HandChangesTest, AHeartDemonDiscardedByForceDoesNotAct) {
    give(false, CardDatabase::HEART_DEMON_CARDS()[1].as_dict().duplicate(true));  // 缄默无言
    core.discard_enemy_cards(1);
    EXPECT_FALSE(core.enemy.skip_next_turn);
    // It lands in the discard pile like an ordinary card; being discarded is not the same as being
    // played.
    EXPECT_EQ(pile_count(core.enemy.discard_pile, "缄默无言"), 1);
}

TEST_F(HandChangesTest, ClearingOneSlotsSkillCardsKeepsTheOthers) {
    give(true, skill("weapon", false));
    give(true, skill("weapon", true));
    give(true, skill("equipment", true));
    core.player.draw_pile.push_back(skill("weapon", false));
    core.player.draw_pile.push_back(skill("equipment", false));
    core.player.discard_pile.push_back(skill("weapon", true));
    core.player.discard_pile.push_back(card("爪击"));
    // Clears hand, draw pile and discard pile in one go, active and passive cards alike. The slot
    // decides what goes, and the claw stays because it is no skill card.
    core._clear_skill_cards("weapon", true);
    EXPECT_EQ(live_cards(true), 1);
    EXPECT_TRUE(hand_has(true, "equipment被动"));
    EXPECT_EQ(core.player.draw_pile.size(), 1);
    EXPECT_EQ(core.player.discard_pile.size(), 1);
    EXPECT_EQ(pile_count(core.player.discard_pile, "爪击"), 1);
}

TEST_F(HandChangesTest, AddedCardsIgnoreTheHandLimit) {
    // in_hand places cards directly and does not go through draw_card, so all eight must stay.
    for (int i = 0; i < 8; ++i) in_hand(card("爪击"));
    EXPECT_EQ(live_cards(true), 8);
}

}  // namespace
}  // namespace cp
