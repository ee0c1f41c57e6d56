// The duel screen over its core: what it shows, what presses do, and that
// leaving it in the middle of an animation is safe.
#include <SDL.h>
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/data/StarTowerDatabase.h"
#include "game/services/MusicService.h"
#include "game/services/core/GlobalAudio.h"
#include "game/ui/GameTheme.h"

namespace cp {
namespace {

// Plays the duel screen through mouse and touch input and compares what it shows with the state of
// its core. Tests open a battle on a fixed save, pick a card the player can pay for, press the
// card and its target, and let the animations settle before reading labels, hand widgets and
// piles. Some go further, through leaving the screen, the result panel, the music and the save.
// The pixel helpers serve the last test, which reads whole frames back from two renderers and
// compares them channel by channel.
std::vector<uint32_t> frame_of(Renderer& r) {
    Vector2 size = r.get_canvas_size();
    std::vector<uint32_t> px(size_t(size.x) * size_t(size.y));
    SDL_RenderReadPixels(r.sdl_renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), int(size.x) * 4);
    return px;
}

// Every pixel within three steps of a channel, except along the top and
// left edges: SDL places a triangle that reaches past them a pixel apart from
// one wholly inside, and a cached piece is filled wholly inside its picture.
void expect_same_look(Renderer& a, Renderer& b) {
    // Both frames are read in full first. The size check has to be fatal, because the loop uses
    // one index for both buffers.
    std::vector<uint32_t> pa = frame_of(a), pb = frame_of(b);
    ASSERT_EQ(pa.size(), pb.size());
    int width = int(a.get_canvas_size().x), worst = 0, differing = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        // The remainder is the column and the quotient the row, so columns 0 to 3 and rows 0 to 3
        // are left out.
        if (int(i) % width < 4 || int(i) / width < 4) continue;
        int d = 0;
        // The shifts pick blue, green and red from an ARGB pixel; alpha at shift 24 is not
        // compared. 0xFF102030 against 0xFF102035 differs by 5 in blue, which would be too much.
        for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((pa[i] >> shift) & 255) - int((pb[i] >> shift) & 255)));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    // The largest difference alone decides. The count also includes pixels that are off by 1 to 3
    // and is there for the failure message.
    EXPECT_LE(worst, 3) << differing << " pixels differ";
}

class BattleScreenTest : public BattleScreenFixture {
protected:
    // Writes the save and leaves opening the screen to the tests, since some change the save first
    // or start from the main menu.
    void SetUp() override { write_fixed_save(); }

    // The first attack in the player's hand whose current cost, not its printed one, fits the mana
    // left. With none it returns an empty handle, which the callers assert on before they look up
    // a widget.
    CardHandle affordable_attack(BattleCore& core) {
        for (const CardHandle& c : core.player.hand)
            if (BattleCore::is_attack_card(c.card_data()) &&
                core._get_dynamic_cost(c.card_data(), true) <= core.player.mana)
                return c;
        return {};
    }
};

TEST_F(BattleScreenTest, OpensShowingWhatTheCoreHolds) {
    Battle* battle = open_battle();
    ASSERT_TRUE(battle && battle->is_opening_done());
    BattleCore& core = *battle->core();
    EXPECT_EQ(core.player.pet_id, 0);
    // Builds the "current/maximum" form used by the mana and pile labels.
    auto ratio = [](int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); };
    EXPECT_EQ(text("PlayerHero/PetName"), core.player.pet_name);
    EXPECT_EQ(text("EnemyHero/PetName"), core.enemy.pet_name);
    EXPECT_EQ(text("PlayerHero/HP"), "HP: " + std::to_string(core.player.hp));
    EXPECT_EQ(text("EnemyHero/HP"), "HP: " + std::to_string(core.enemy.hp));
    EXPECT_EQ(text("PlayerMana"), "行动力 " + ratio(core.player.mana, core.player.mana_cap));
    EXPECT_EQ(text("EnemyMana"), "行动力 " + ratio(core.enemy.mana, core.enemy.mana_cap));
    EXPECT_EQ(text("PlayerDrawLabel"), "牌库 " + ratio(core.player.draw_pile.size(), 18));
    EXPECT_EQ(text("EnemyDiscardLabel"), "弃牌 " + ratio(core.enemy.discard_pile.size(), core.enemy.total_cards));
    EXPECT_EQ(text("TurnLabel"), "第 1 回合");
    ASSERT_EQ(battle->hand_widgets(true).size(), core.player.hand.size());
    for (Card* w : battle->hand_widgets(true)) {
        EXPECT_TRUE(w->is_player_card);
        EXPECT_EQ(w->state, Card::CardState::IN_HAND);
    }
    for (Card* w : battle->hand_widgets(false)) EXPECT_FALSE(w->is_player_card) << "the enemy's cards lie face down";
    EXPECT_TRUE(find<Button>("EndTurnButton")->is_disabled() == false);
    // The discard zone takes presses only while the hand is over its limit; the hand-limit test
    // sees it enabled.
    EXPECT_TRUE(find<Button>("PlayerDiscardZone")->is_disabled());
    EXPECT_FALSE(find<Control>("GameOverPanel")->is_visible());
    screenshot("battle_opening.png", "Battle", "opening hand");
}

TEST_F(BattleScreenTest, ShotAtTheDefaultWindowSize) {
    ASSERT_NE(open_battle(), nullptr);
    EXPECT_TRUE(window_screenshot("battle_window.png", "Battle", "opening hand"));
}

TEST_F(BattleScreenTest, ATapOnACardAndOneOnTheEnemyPlayIt) {
    // The card and then its target: the first tap only selects, and the core's selection is
    // checked before the second tap plays the card.
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    CardHandle attack = affordable_attack(core);
    ASSERT_TRUE(attack);
    tap(battle->card_widget(attack)->get_global_rect().center());
    settle(battle);
    EXPECT_EQ(core.selected_card, attack);
    EXPECT_TRUE(battle->card_widget(attack)->is_detail_visible());
    screenshot("battle_selected.png", "Battle", "a lifted card with its detail panel");

    // Read before the play, as the core takes the damage off while the animation is still running.
    int64_t hp = core.enemy.hp;
    tap(find<Control>("EnemyHero")->get_global_rect().center());
    // Steps frame by frame for at most 120 frames, two seconds, and stops once the damage number
    // exists. The picture below is thus timed from the hit and not from the press.
    for (int i = 0; i < 120 && !find_optional<Label>("FloatingNumber"); ++i) advance(1.0 / 60);
    ASSERT_TRUE(find_optional<Label>("FloatingNumber"));
    EXPECT_LT(core.enemy.hp, hp);
    advance(0.2);  // the number fades in, the sparks fly
    screenshot("battle_attack.png", "Battle", "an attack: damage label and particles");
    settle(battle);
    // The label is compared after the animations have settled, since it may trail the core's value
    // until then.
    EXPECT_EQ(text("EnemyHero/HP"), "HP: " + std::to_string(core.enemy.hp));
    advance(0.5);
    EXPECT_EQ(battle->card_widget(attack), nullptr) << "the played card has gone to its pile";
}

// A finger plays as the mouse does: a tap on the card and one on the enemy,
// and in drag mode a drag from the card onto the enemy.
TEST_F(BattleScreenTest, TouchPlaysCardsByTapAndByDrag) {
    using test::Pointer;
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    // Mana and its cap are raised together so that two attacks can be paid for, one by taps and
    // one by a drag.
    core.player.mana = core.player.mana_cap = 10;
    CardHandle attack = affordable_attack(core);
    ASSERT_TRUE(attack);
    tap(battle->card_widget(attack)->get_global_rect().center(), Pointer::TOUCH);
    settle(battle);
    EXPECT_EQ(core.selected_card, attack);
    int64_t hp = core.enemy.hp;
    tap(find<Control>("EnemyHero")->get_global_rect().center(), Pointer::TOUCH);
    settle(battle);
    advance(1.0);
    EXPECT_LT(core.enemy.hp, hp);
    EXPECT_EQ(battle->card_widget(attack), nullptr);

    ASSERT_TRUE(press("SettingsButton", Pointer::TOUCH));
    advance(0.1);
    ASSERT_TRUE(press("ModeDrag", Pointer::TOUCH));
    ASSERT_TRUE(press("SettingsClose", Pointer::TOUCH));
    advance(0.3);
    // The first attack has left the hand, so a new card is chosen and the enemy's health is read
    // again for the second comparison.
    attack = affordable_attack(core);
    ASSERT_TRUE(attack);
    hp = core.enemy.hp;
    drag(battle->card_widget(attack)->get_global_rect().center(), find<Control>("EnemyHero")->get_global_rect().center(),
         0.2, 8, Pointer::TOUCH);
    settle(battle);
    advance(1.0);
    EXPECT_LT(core.enemy.hp, hp);
    EXPECT_EQ(battle->card_widget(attack), nullptr);
}

TEST_F(BattleScreenTest, TooLittleManaFlashesTheLabelThenLogsTheRefusal) {
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    CardHandle attack = affordable_attack(core);
    ASSERT_TRUE(attack);
    // Emptied after the card was chosen; the helper looks for a card that can be paid for and
    // would skip it otherwise.
    core.player.mana = 0;
    auto* mana = find<Label>("PlayerMana");
    // Kept to check that the label returns to exactly this colour.
    Color normal = mana->get_theme_color("font_color");
    tap(battle->card_widget(attack)->get_global_rect().center());
    EXPECT_EQ(core.selected_card, attack) << "the card is selected all the same";
    EXPECT_GT(mana->get_theme_color("font_color").r, 0.9f);
    EXPECT_LT(mana->get_theme_color("font_color").g, 0.5f) << "red while the warning lasts";
    // The warning has two steps, the red label at once and the log line when the flash ends. The
    // empty check comes first because back() on an empty list is undefined.
    EXPECT_TRUE(log_column(battle).empty() || log_column(battle).back() != "行动力不足");
    advance(0.25);
    ASSERT_FALSE(log_column(battle).empty());
    EXPECT_EQ(log_column(battle).back(), "行动力不足");
    EXPECT_EQ(mana->get_theme_color("font_color"), normal);

    // The card is still selected, so this press really tries to play it.
    tap(find<Control>("EnemyHero")->get_global_rect().center());
    settle(battle);
    EXPECT_EQ(log_column(battle).back(), "行动力不足") << "the play refuses it too";
    EXPECT_TRUE(battle->card_widget(attack)) << "and the card stays in the hand";
}

TEST_F(BattleScreenTest, ThePetSpeaksInABubbleOverItsPortrait) {
    Battle* battle = open_battle();
    battle->show_pet_battle_bubble("再来一局，我一定赢回来！");
    // Past the 0.2 s fade-in, so the bubble is measured at its full size and final place.
    advance(0.3);
    auto* bubble = find<Control>("PetBattleBubble");
    Rect2 portrait = find<Control>("PlayerHero/Portrait")->get_global_rect();
    Rect2 box = bubble->get_global_rect();
    // Centred on the portrait, with its lower edge 30 px above the portrait's top.
    EXPECT_NEAR(box.center().x, portrait.center().x, 1.0);
    EXPECT_NEAR(box.end().y, portrait.position.y - 30, 1.0);
    EXPECT_GE(box.size.x, 310);
    EXPECT_EQ(bubble->get_node_as<Control>("Pointer")->get_size(), Vector2(14, 14));
    screenshot("battle_bubble.png", "Battle", "the pet's bubble");
    // This brings the total to 3.3 s, just past the 3.2 s the bubble lasts.
    advance(3.0);
    EXPECT_FALSE(find_optional<Control>("PetBattleBubble")) << "gone after 0.2 + 2.5 + 0.5 s";
}

TEST_F(BattleScreenTest, TheLogColumnKeepsFiveEntriesForFourSeconds) {
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    // All six lines arrive with no time between them, so it is the limit of five that removes the
    // first one and not its age.
    for (int i = 1; i <= 6; ++i) core.show_battle_log("第" + std::to_string(i) + "行");
    advance(0.2);
    std::vector<std::string> shown = log_column(battle);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), "第2行") << "a sixth line removes the oldest at once";
    // At 3.7 s the five lines are still inside their four seconds; the next wait takes them to 4.7
    // s, past the end of the fade.
    advance(3.5);
    EXPECT_EQ(log_column(battle).size(), 5u);
    advance(1.0);
    EXPECT_TRUE(log_column(battle).empty()) << "each faded 4 s after it appeared";
}

// Follows an over-full hand from the end-turn press through two discards to the enemy's turn.
// Ending the turn is held up until the hand is within the limit.
TEST_F(BattleScreenTest, TheHandLimitDiscardTakesTapsOnCardsAndTheZone) {
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    core.player.mana = 0;
    // Ends two cards above the limit, 8 with a limit of 6. One discard is then not enough, and the
    // refusal of the finish button can be seen.
    while (core._count_non_skill_cards(true) <= core._get_max_hand_size(true) + 1)
        core._add_card_to_hand(true, CardDatabase::get_card_by_name("爪击"));
    settle(battle);
    press_button("EndTurnButton");
    ASSERT_TRUE(core.is_overflowing);
    EXPECT_TRUE(find<Control>("OverflowPanel")->is_visible());
    EXPECT_EQ(text("OverflowHint"), "手牌超过上限\n请丢弃手牌至 6 张以内");
    EXPECT_FALSE(find<Button>("PlayerDiscardZone")->is_disabled());

    // A press on the enemy hero does nothing now, not even a refusal.
    size_t lines = core.full_battle_log.size();
    // The full log is counted and not the column, whose lines fade with time and could hide a new
    // one.
    tap(find<Control>("EnemyHero")->get_global_rect().center());
    EXPECT_EQ(core.full_battle_log.size(), lines);

    Card* first = battle->hand_widgets(true).front();
    tap(first->get_global_rect().center());
    settle(battle);
    // The widget holds its card's id, which ties the pressed widget to the core's selection.
    EXPECT_EQ(core.selected_card.id(), first->card_id);
    screenshot("battle_discard.png", "Battle", "the hand-limit discard");
    // The pile is measured just before the press, so the check sees this one discard alone.
    size_t discards = core.player.discard_pile.size();
    press_button("PlayerDiscardZone");
    settle(battle);
    EXPECT_EQ(core.player.discard_pile.size(), discards + 1);

    // One discard leaves 7 cards against a limit of 6, so the button changes nothing but the log.
    press_button("FinishOverflowBtn");
    EXPECT_TRUE(core.is_overflowing) << "still one card too many";
    EXPECT_EQ(log_column(battle).back(), "手牌仍然超过上限！请继续丢弃至 6 张以内");
    tap(battle->hand_widgets(true).front()->get_global_rect().center());
    settle(battle);
    press_button("PlayerDiscardZone");
    settle(battle);
    press_button("FinishOverflowBtn");
    EXPECT_FALSE(core.is_overflowing);
    EXPECT_FALSE(find<Control>("OverflowPanel")->is_visible());
    // The enemy's turn has to run to its end before the counter can be read as the player's second
    // turn.
    wait_for_player(battle);
    EXPECT_EQ(core.turn_count, 2);
}

// Ten and twelve cards (what the hand limit lets a hand reach) stay on the
// screen: the enemy's backs clear of the top-left buttons and the log
// column, the player's fan clear of the discard zone and the turn buttons,
// with a card selected too.
TEST_F(BattleScreenTest, BigHandsStayOnTheScreenAndOffTheControls) {
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    const Rect2 canvas({}, SceneTree::CANVAS_SIZE);
    // Checks that a card lies wholly on the canvas, as joining it with the canvas must not make
    // that larger, and that it overlaps none of the named controls. It reads the widgets' current
    // rectangles, so the hand has to be at rest.
    auto expect_clear = [&](bool is_player, std::initializer_list<const char*> controls) {
        for (Card* w : battle->hand_widgets(is_player)) {
            Rect2 box = w->get_global_rect();
            EXPECT_EQ(canvas.merge(box), canvas) << "a card leaves the screen";
            for (const char* name : controls)
                EXPECT_FALSE(box.intersects(find<Control>(name)->get_global_rect())) << "a card covers " << name;
        }
    };
    // The second pass adds two cards to the hands of ten left by the first.
    for (size_t count : {10u, 12u}) {
        SCOPED_TRACE(std::to_string(count) + " cards");
        for (bool is_player : {true, false})
            while (core.side(is_player).hand.size() < count)
                core._add_card_to_hand(is_player, CardDatabase::get_card_by_name("爪击"));
        // Cards added at once fly to the places of smaller fans; once landed
        // they take their places in the whole hand.
        advance(0.5);
        // Both hands are laid out again and given time to move before their rectangles are read.
        for (bool is_player : {true, false}) battle->arrange_hand(is_player);
        advance(0.5);
        expect_clear(false, {"SettingsButton", "LogButton", "BattleLogContainer"});
        expect_clear(true, {"PlayerDiscardZone", "RunButton", "EndTurnButton"});
        // The second card is lifted, with neighbours on both sides, and the fan is checked again
        // because selecting a card can move the others.
        tap(battle->hand_widgets(true)[1]->get_global_rect().center());
        settle(battle);
        advance(0.5);
        ASSERT_TRUE(core.selected_card);
        expect_clear(true, {"PlayerDiscardZone", "RunButton", "EndTurnButton"});
        screenshot("battle_hand_" + std::to_string(count) + ".png", "Battle",
                   std::to_string(count) + " cards in each hand, one selected");
        // A second tap on the same card puts it back, so the next pass starts without a selection.
        tap(battle->hand_widgets(true)[1]->get_global_rect().center());
        settle(battle);
    }
}

// A whole arena duel played by presses alone, to the result panel, whose
// menu button leads back to the main menu.
TEST_F(BattleScreenTest, AnArenaDuelPlayedByPressesReachesTheResultPanel) {
    Battle* battle = open_battle();
    // The duel has no fixed outcome here, so the checks that follow compare the panel with the
    // core's own result text and hold for a win or a loss.
    ASSERT_TRUE(play_until_over(battle));
    BattleCore& core = *battle->core();
    auto* panel = find<Control>("GameOverPanel");
    advance(0.5);
    ASSERT_TRUE(panel->is_visible_in_tree());
    EXPECT_EQ(find<Label>("ResultLabel")->get_text(), core.result_text);
    EXPECT_EQ(find<Button>("NewGameBtn")->get_text(), "新游戏");
    EXPECT_TRUE(find<Button>("EndTurnButton")->is_disabled());
    // Exactly one battle is recorded; counting the end twice would give 2.
    EXPECT_EQ(read_save().get_int("stats", "total_battles", 0), 1);
    press("MenuBtn");
    EXPECT_TRUE(wait_for_scene("MainMenu"));
    EXPECT_EQ(tree().time_scale, 1.0);
}

TEST_F(BattleScreenTest, TheWinPanelAndItsAgainButton) {
    Battle* battle = open_battle();
    BattleCore& core = *battle->core();
    // One point of health, so that whichever attack is found ends the battle.
    core.enemy.hp = 1;
    CardHandle attack = affordable_attack(core);
    ASSERT_TRUE(attack);
    tap(battle->card_widget(attack)->get_global_rect().center());
    settle(battle);
    tap(find<Control>("EnemyHero")->get_global_rect().center());
    settle(battle);
    advance(0.6);
    ASSERT_TRUE(core.battle_over);
    // rfind with position 0 tests whether the text starts this way. What follows the name, such as
    // the reward, is checked on its own line.
    EXPECT_EQ(text("ResultLabel").rfind("胜利！你击败了 " + core.enemy.pet_name, 0), 0u);
    EXPECT_NE(text("ResultLabel").find("\n获得 "), std::string::npos);
    // Full scale means the panel's opening animation has finished.
    EXPECT_EQ(find<Control>("GameOverPanel")->get_scale(), Vector2(1, 1));
    screenshot("battle_win.png", "Battle", "the win panel");
    press("NewGameBtn");
    // The old and the new scene have the same name, so waiting for a name would end at once. The
    // loop waits up to two seconds for the scene pointer to change.
    for (int i = 0; i < 120 && scene() == battle; ++i) advance(1.0 / 60);
    // Only the addresses are compared; the old battle may be gone by now and is not accessed.
    EXPECT_NE(scene(), static_cast<Node*>(battle)) << "a fresh screen for the next duel";
    EXPECT_EQ(scene_name(), "Battle");
}

// Takes the player's own way in and out, and follows the music type along with the scene: "battle"
// inside and "generic" after leaving.
TEST_F(BattleScreenTest, TheMenusArenaButtonOpensTheDuelAndFleeingLeadsBack) {
    open("MainMenu");
    advance(0.5);
    ASSERT_TRUE(press("BattleBtn"));
    advance(0.1);
    ASSERT_TRUE(press("ArenaBtn"));
    ASSERT_TRUE(wait_for_scene("Battle"));
    ASSERT_TRUE(dynamic_cast<Battle*>(scene()));
    advance(1.0);
    EXPECT_EQ(MusicService::get(&tree())->current_scene_type(), "battle");
    press("RunButton");
    EXPECT_TRUE(wait_for_scene("MainMenu"));
    EXPECT_EQ(MusicService::get(&tree())->current_scene_type(), "generic");
    // The fallback of -1 tells a missing entry from a streak that was really set to 0.
    EXPECT_EQ(read_save().get_int("stats", "current_win_streak", -1), 0) << "the flee was recorded";
}

TEST_F(BattleScreenTest, ATowerBattleLeadsBackToTheTower) {
    // A tower battle is announced through the save, so the entry for the first layer has to be
    // there before the screen opens. Opening the battle uses it up.
    save_store().update(
        [](ConfigFile& cfg) { StarTowerBattle::_write_pending_battle(cfg, StarTowerDatabase::get_layer(1), 0); });
    Battle* battle = open_battle();
    ASSERT_TRUE(battle->core()->star_tower._star_tower_active);
    EXPECT_EQ(read_save().get_string("pending_battle", "mode"), "");
    EXPECT_EQ(MusicService::get(&tree())->current_scene_type(), "battle");
    press("RunButton");
    // The same button that leads an arena duel back to the main menu returns to the tower here.
    EXPECT_TRUE(wait_for_scene("StarTower"));
    EXPECT_EQ(MusicService::get(&tree())->current_scene_type(), "generic");
}

// Leaving while the enemy acts and while numbers float: the screen's tasks
// and tweens die with it (the sanitizers catch a use after free).
TEST_F(BattleScreenTest, LeavingMidAnimationIsSafe) {
    Battle* battle = open_battle();
    press_button("EndTurnButton");
    advance(0.5);
    // Makes sure the screen really is left during the enemy's turn; otherwise the test would pass
    // without trying what it is for.
    ASSERT_FALSE(battle->core()->is_player_turn && battle->core()->turn_active) << "the enemy is acting";
    press("RunButton");
    // More effects are started after the run button was pressed, while the screen is on its way
    // out.
    battle->spawn_damage_label_at({960, 540}, "-5");
    battle->shake_node(find<Control>("EnemyHero"));
    EXPECT_TRUE(wait_for_scene("MainMenu"));
    // Time runs on after the change of scene, so a task or tween that outlived the screen would
    // get its chance to touch it.
    advance(3.0);

    // The second round changes the scene directly, without the run button. The bubble and the log
    // line have just begun and would normally last beyond three seconds.
    battle = open_battle();
    battle->show_pet_battle_bubble("喵");
    battle->spawn_hit_particles_at({960, 540}, GameTheme::WHITE);
    battle->core()->show_battle_log("再见");
    tree().change_scene("MainMenu");
    advance(3.0);
    EXPECT_EQ(scene_name(), "MainMenu");
}

// A renderer that has drawn the duel before draws most of it from its
// raster cache; its frame looks as a fresh renderer's, also right after the
// cost label of a card in hand changed.
TEST_F(BattleScreenTest, ARedrawFromTheRasterCacheLooksAsAFreshDrawing) {
    Battle* battle = open_battle();
    ASSERT_TRUE(battle);
    std::unique_ptr<Renderer> warm = Renderer::create_headless();
    ASSERT_NE(warm, nullptr);
    // Draws one frame of the current tree without showing it, so its pixels can be read back
    // afterwards.
    auto draw = [&] {
        warm->begin_frame();
        warm->draw_tree(tree());
    };
    // The screen does not change between the three frames, so parts that repeat can be taken from
    // the cache.
    for (int i = 0; i < 3; ++i) draw();
    // Without a filled cache the comparison below would only set two fresh drawings side by side.
    EXPECT_GT(warm->raster_cache_size(), 20u);
    expect_same_look(*warm, *render());

    Card* card = battle->hand_widgets(true).front();
    std::vector<uint32_t> before = frame_of(*warm);
    // Changes the widget's label alone, not the card's record: a cost of 1 is shown as 6.
    card->update_cost(card->card_data.get_int("cost", 0) + 5);
    draw();
    EXPECT_TRUE(frame_of(*warm) != before) << "the new cost shows";
    // A cached picture that was not renewed would still show the old cost in the warm renderer,
    // and the fresh one would differ from it.
    expect_same_look(*warm, *render());
}

}  // namespace
}  // namespace cp
