// The duel screen over its core: what it shows, what presses do.
#include "game/battle/Battle.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/battle/Card.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

class BattleScreenTest : public test::ScreenFixture {
protected:
    Battle* open_battle() {
        auto* battle = open_as<Battle>("Battle");
        for (int i = 0; i < 600 && battle && !battle->is_opening_done(); ++i) advance(1.0 / 60);
        advance(0.5);
        return battle;
    }
    std::string text(const char* path) { return find<Label>(path)->get_text(); }
};

TEST_F(BattleScreenTest, OpensShowingWhatTheCoreHolds) {
    Battle* battle = open_battle();
    ASSERT_TRUE(battle && battle->is_opening_done());
    BattleCore& core = *battle->core();
    EXPECT_EQ(text("PlayerHero/PetName"), core.player.pet_name);
    EXPECT_EQ(text("EnemyHero/PetName"), core.enemy.pet_name);
    EXPECT_EQ(text("PlayerHero/HP"), "HP: " + std::to_string(core.player.hp));
    EXPECT_EQ(text("PlayerMana"),
              "行动力 " + std::to_string(core.player.mana) + "/" + std::to_string(core.player.mana_cap));
    EXPECT_EQ(text("PlayerDrawLabel"),
              "牌库 " + std::to_string(core.player.draw_pile.size()) + "/" + std::to_string(core.player.total_cards));
    EXPECT_EQ(battle->hand_widgets(true).size(), core.player.hand.size());
    screenshot("battle_opening.png", "Battle", "opening hand");
}

}  // namespace
}  // namespace cp
namespace cp {
namespace {
TEST_F(BattleScreenTest, TapCardThenEnemyPlaysIt) {
    Battle* battle = open_battle();
    ASSERT_TRUE(battle);
    BattleCore& core = *battle->core();
    CardHandle attack;
    for (const CardHandle& c : core.player.hand)
        if (BattleCore::is_attack_card(c.card_data()) && c.card_data().get_int("cost", 0) <= core.player.mana)
            attack = c;
    ASSERT_TRUE(attack);
    Card* w = battle->card_widget(attack);
    tap(w->get_global_rect().center());
    advance(0.3);
    EXPECT_EQ(core.selected_card, attack);
    int64_t hp = core.enemy.hp;
    tap(find<Control>("EnemyHero")->get_global_rect().center());
    advance(2.0);
    EXPECT_LT(core.enemy.hp, hp);
    EXPECT_EQ(text("EnemyHero/HP"), "HP: " + std::to_string(core.enemy.hp));
    screenshot("battle_attack.png", "Battle", "attack");
}
}  // namespace
}  // namespace cp
