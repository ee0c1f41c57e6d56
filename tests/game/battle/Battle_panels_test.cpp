// The duel screen's bars, panels and popups: the status bars and their
// popups, the settings and drag play, the log panel, the 邪魂 choice, the
// redraw dialog and the equipment popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleScreenFixture.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/core/RecordingBattleServices.h"
#include "game/ui/ModalPanel.h"

namespace cp {
namespace {

// Puts a duel screen into a chosen state and checks what its bars, popups and panels then show.
// Tests write the core's fields directly or press controls, let simulated time run, and read label
// texts and rectangles back from the node tree. Fields written past the core do not show by
// themselves, so the matching display call has to come before the check. The screen and its core
// are shared through plain pointers set up before each test, along with a services object that
// records what the battle reports.
class BattlePanelsTest : public BattleScreenFixture {
protected:
    // The save is written first, so the screen opens on known data. A failed assertion here also
    // keeps the test body from running, so tests can use both pointers without checking them.
    void SetUp() override {
        write_fixed_save();
        battle = open_battle(&services);
        ASSERT_TRUE(battle);
        core = battle->core();
    }

    // The cells of a status column, top to bottom.
    std::vector<Control*> cells(const char* column) {
        std::vector<Control*> out;
        // A redraw can leave replaced cells in the child list until they are freed, so those
        // queued for deletion are skipped. The returned pointers go stale at the next redraw,
        // which is why the tests call this again instead of keeping them.
        for (Node* n : find<Control>(column)->get_children())
            if (auto* c = dynamic_cast<Control*>(n); c && !n->is_queued_for_deletion()) out.push_back(c);
        return out;
    }
    // A cell without a "Text" label gives an empty string, so a wrong layout shows up as a failed
    // comparison and not as a null access.
    std::string cell_text(Control* cell) {
        auto* l = cell->get_node_as<Label>("Text");
        return l ? l->get_text() : "";
    }
    // Draws the player's bar (true) and the enemy's (false), then lets a moment pass. Needed after
    // a direct write to a status field, which does not touch the screen.
    void redraw_bars() {
        battle->update_buff_display(true);
        battle->update_buff_display(false);
        advance(0.05);
    }
    // Collects label texts parent before child and siblings in order, so results can be compared
    // as a list from top to bottom. The name works as a prefix: "Name" also takes "Name2", and an
    // empty name takes every label. A missing root gives an empty list, so a panel that did not
    // open fails the comparison without ending the test.
    std::vector<std::string> texts_in(const char* node, const char* name = "") {
        std::vector<std::string> out;
        // The lambda calls itself by name, which needs a declared std::function type; auto could
        // not refer to itself here.
        std::function<void(Node*)> walk = [&](Node* n) {
            // Siblings of one name are numbered: "Name", "Name2"...
            if (auto* l = dynamic_cast<Label*>(n); l && (!*name || l->get_name().rfind(name, 0) == 0))
                out.push_back(l->get_text());
            for (Node* c : n->get_children()) walk(c);
        };
        if (Node* root = find_optional<Node>(node)) walk(root);
        return out;
    }
    // Puts the item in the weapon slot by writing its record, without playing a card, then has the
    // core make the skill card for it. The new card is the last one in the hand, and
    // open_zhenhun_choice relies on that.
    void give_skill_of(const char* item) {
        Dictionary record = CardDatabase::get_card_by_name(item);
        core->player.weapon_data = record;
        // The core is called from the test and not from the screen's own code, so the battle is
        // named as task owner for the rest of this function.
        TaskOwnerScope scope(*battle);
        core->create_skill_card(record, "weapon", true);
        settle(battle);
    }

    // The player uses 邪魂 of 镇魂铃 on itself and the choice opens.
    void open_zhenhun_choice() {
        give_skill_of("镇魂铃");
        // Enough for the skill, whose cost the equipment popup gives as 8. It is set on each call,
        // so the helper can be used again after an earlier use has spent it.
        core->player.mana = 10;
        // The first tap picks the skill card and the second names the player's own hero as target.
        // On return the choice is still waiting, and the caller has to answer it or end the
        // battle.
        CardHandle skill = core->player.hand.back();
        tap(battle->card_widget(skill)->get_global_rect().center());
        settle(battle);
        tap(find<Control>("PlayerHero")->get_global_rect().center());
        advance(0.5);
    }

    // Passed to the screen by address in SetUp. The achievement test reads the unlock calls
    // collected here.
    RecordingBattleServices services;
    // Not owned by the fixture. Once a test leaves the screen this pointer and the core's must not
    // be used again; the settings test works with a new one from then on.
    Battle* battle = nullptr;
    BattleCore* core = nullptr;
};

// Five cells is the most the bar shows. Five statuses fill it exactly; with six, the first four
// stay and the fifth cell stands for the rest, 6 - 4 = 2, hence "+2".
TEST_F(BattlePanelsTest, FiveStatusesShowAndASixthFoldsIntoAMoreCell) {
    struct Case {
        int statuses;
        std::vector<std::string> shown;
    } cases[] = {
        {4, {"免疫", "潜行", "反伤", "灼烧 2"}},
        {5, {"免疫", "潜行", "反伤", "灼烧 2", "中毒 3"}},
        {6, {"免疫", "潜行", "反伤", "灼烧 2", "+2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statuses);
        Side& p = core->player;
        // These three are flags and show as a bare name, while the stacked statuses add their
        // count. The cases only ever add statuses, so nothing needs resetting between passes, and
        // the six-status state is still there for the popup checks below.
        p.immune = p.stealth = p.reflect = true;
        p.burn_stacks = 2;
        p.poison_stacks = c.statuses >= 5 ? 3 : 0;
        p.cold_stacks = c.statuses >= 6 ? 4 : 0;
        redraw_bars();
        std::vector<std::string> shown;
        for (Control* cell : cells("PlayerBuffContainer")) shown.push_back(cell_text(cell));
        EXPECT_EQ(shown, c.shown);
    }
    // The more cell lists the fifth and sixth entries.
    tap(cells("PlayerBuffContainer").back()->get_global_rect().center());
    advance(0.2);
    std::vector<std::string> list = texts_in("BuffDetailPopup", "Name");
    EXPECT_EQ(list, (std::vector<std::string>{"中毒 ×3", "寒冷 ×4"})) << ::testing::PrintToString(list);
    // The header counts the folded entries, not the total: two of the six.
    EXPECT_EQ(texts_in("BuffDetailPopup", "Header"), std::vector<std::string>{"状态效果（额外 2 个）"});

    // A cell's own popup: the status's name and description, not its count.
    tap(cells("PlayerBuffContainer")[3]->get_global_rect().center());  // closes the list
    EXPECT_FALSE(find_optional<Node>("BuffDetailPopup"));
    // The same cell is tapped twice in a row. The first press was used up in closing the list, so
    // it takes a second one to open this cell's popup.
    tap(cells("PlayerBuffContainer")[3]->get_global_rect().center());
    advance(0.2);
    EXPECT_EQ(texts_in("BuffDetailPopup", "Name"), std::vector<std::string>{"灼烧"});
    EXPECT_EQ(texts_in("BuffDetailPopup", "Description"),
              std::vector<std::string>{"回合开始时受到等于层数的伤害，之后层数减半。"});
    Rect2 popup = find<Control>("BuffDetailPopup")->get_global_rect();
    Rect2 cell = cells("PlayerBuffContainer")[3]->get_global_rect();
    // The popup stands 8 px to the right of its cell with their tops level: a cell ending at x =
    // 300 puts it at 308. This is the normal place, when there is room on the right.
    EXPECT_NEAR(popup.position.x, cell.end().x + 8, 1.0);
    EXPECT_NEAR(popup.position.y, cell.position.y, 1.0);
    screenshot("battle_status_popup.png", "Battle", "a status bar with 6 entries and an open detail popup");
}

TEST_F(BattlePanelsTest, TheTowerOfFieldEffect53ShowsItsCutAndItsOwnName) {
    // The pool is indexed from zero, so effect 53 is entry 52.
    core->active_field_buffs.push_back(BattleCore::field_buff_pool()[52]);
    // Seven points make two full steps of three, and 2 x 2% gives the 4% shown. The seventh point
    // adds nothing until two more are spent.
    core->player._fb_tower_spent = 7;
    redraw_bars();
    std::vector<Control*> shown = cells("PlayerBuffContainer");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(cell_text(shown[0]), "通天塔 -4%");
    tap(shown[0]->get_global_rect().center());
    advance(0.2);
    EXPECT_EQ(texts_in("BuffDetailPopup", "Name"), std::vector<std::string>{"通天塔"});
    // The description gives all 7 points spent, while the cut beside it counts full steps only.
    EXPECT_EQ(texts_in("BuffDetailPopup", "Description"),
              std::vector<std::string>{"每消耗 3 点行动力，造成伤害永久 -2%。已消耗 7 点，当前减伤 4%。"});
}

// The press that closes a popup is the popup's own: it selects no card.
// A popup whose cell goes away while it waits to be placed closes.
TEST_F(BattlePanelsTest, PopupsTakeThePressThatClosesThemAndCloseWithoutTheirCell) {
    core->player.burn_stacks = 3;
    redraw_bars();
    tap(cells("PlayerBuffContainer")[0]->get_global_rect().center());
    advance(0.2);
    ASSERT_TRUE(find_optional<Node>("BuffDetailPopup"));
    // Any card in the hand would do; a press on it would normally select it, which makes an
    // unwanted pass-through visible in the core.
    Card* card = battle->hand_widgets(true).front();
    tap(card->get_global_rect().center());
    EXPECT_FALSE(find_optional<Node>("BuffDetailPopup"));
    EXPECT_FALSE(core->selected_card) << "the closing press selected nothing";

    advance(0.2);
    // Press and release are sent separately with no time between them, so the bar can be redrawn
    // while the popup is still waiting for its place. The cell is looked up anew for the release,
    // as the redraw replaced the pressed one.
    pointer_down(cells("PlayerBuffContainer")[0]->get_global_rect().center());
    core->player.burn_stacks = 4;  // the bar is drawn again within the frame
    battle->update_buff_display(true);
    pointer_up(cells("PlayerBuffContainer")[0]->get_global_rect().center());
    advance(0.2);
    EXPECT_FALSE(find_optional<Node>("BuffDetailPopup"));
    // Checked apart from the popup, because either node could be left behind without the other.
    EXPECT_FALSE(find_optional<Node>("BuffDetailCatcher"));
}

TEST_F(BattlePanelsTest, ArmourOfAHundredUnlocksItsAchievementOnce) {
    // Neither value reaches a hundred alone; 60 + 40 does, so the sum of both kinds of armour is
    // what counts. The second redraw sees the same total and must not report it again.
    core->player.temp_defense = 60;
    core->player.equip_defense = 40;
    redraw_bars();
    redraw_bars();
    // The services object keeps a list of calls, so a repeated unlock would show up as a count of
    // 2.
    EXPECT_EQ(std::count_if(services.unlocks.begin(), services.unlocks.end(),
                            [](const auto& u) { return u.name == "打我不痛啊"; }),
              1);
    core->enemy.temp_defense = 200;
    redraw_bars();
    // The whole list is counted here, so an unlock under any other name would fail as well.
    EXPECT_EQ(services.unlocks.size(), 1u) << "the enemy's armour never does";
}

// Goes through three stages: a change in the panel acts at once and reaches the save, leaving the
// battle restores normal speed, and a newly opened battle takes its settings from the save.
TEST_F(BattlePanelsTest, SettingsAreSavedAndReadBackAndTheSpeedEndsWithTheScreen) {
    ASSERT_TRUE(press("SettingsButton"));
    advance(0.1);
    ASSERT_TRUE(find_optional<Node>("SettingsPanel"));
    EXPECT_EQ(texts_in("SettingsPanel", "ModeHint"),
              std::vector<std::string>{"点击手牌选中，再点目标（敌方 / 自己 / 装备槽）出牌"});
    screenshot("battle_settings.png", "Battle", "the settings panel");
    ASSERT_TRUE(press("Speed2x"));
    EXPECT_EQ(tree().time_scale, 2.0);
    ASSERT_TRUE(press("ModeDrag"));
    // The switch has to reach cards already in the hand, not just those drawn later.
    for (Card* c : battle->hand_widgets(true)) EXPECT_TRUE(c->drag_enabled);
    EXPECT_EQ(texts_in("SettingsPanel", "ModeHint"),
              std::vector<std::string>{"按住手牌拖到目标（敌方 / 自己 / 装备槽）上松手出牌"});
    ConfigFile saved = read_save();
    // The fallback is an empty Variant, so a key that was never written cannot pass for the
    // expected value.
    EXPECT_EQ(saved.get_value("settings", "battle_speed", Variant()), Variant(2.0));
    EXPECT_EQ(saved.get_value("settings", "drag_to_play", Variant()), Variant(true));
    ASSERT_TRUE(press("SettingsClose"));
    advance(0.1);
    EXPECT_FALSE(find_optional<Node>("SettingsPanel"));

    // From here on the fixture's battle pointer is out of use, as its screen is being left.
    press("RunButton");
    ASSERT_TRUE(wait_for_scene("MainMenu"));
    EXPECT_EQ(tree().time_scale, 1.0) << "every other screen runs at normal speed";

    // A stored speed and the scale the battle should run at. Double speed is accepted as 2.0 or as
    // the integer 2; 1.5 and the text "2.0" fall back to 1.0.
    struct Stored {
        Variant speed;
        double scale;
    } stored[] = {{2.0, 2.0}, {1.5, 1.0}, {2, 2.0}, {"2.0", 1.0}};
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.speed.to_string());
        // The save is changed before the screen opens, since the setting is read on opening. Drag
        // play is not touched, so the value saved through the panel above still holds in each
        // pass.
        save_store().update([&](ConfigFile& cfg) { cfg.set_value("settings", "battle_speed", s.speed); });
        Battle* b = open_battle();
        // The accepted and the refused values alternate, so a scale left over from the previous
        // pass would be noticed.
        EXPECT_EQ(tree().time_scale, s.scale);
        EXPECT_EQ(b->_battle_speed, s.scale);
        EXPECT_TRUE(b->_drag_to_play);
    }
}

TEST_F(BattlePanelsTest, DraggedCardsPlayOnTheirZoneAndComeBackWhenRefused) {
    press_button("SettingsButton");
    press("ModeDrag");
    press("SettingsClose");
    advance(0.3);
    CardHandle attack;
    // Runs through the whole hand without stopping, so the last affordable attack is the one used.
    // With none, the handle stays empty and the assertion below ends the test.
    for (const CardHandle& c : core->player.hand)
        if (BattleCore::is_attack_card(c.card_data()) &&
            core->_get_dynamic_cost(c.card_data(), true) <= core->player.mana)
            attack = c;
    ASSERT_TRUE(attack);
    Card* w = battle->card_widget(attack);
    // Read after the wait, with the hand at rest. The comparisons below are exact, so a refused
    // card has to land precisely here.
    Vector2 rest = w->get_position();

    // Refused by the play itself (no mana): back where it was.
    int64_t mana = core->player.mana;
    // Set to zero after the card was chosen by cost, so the drag reaches a valid target and only
    // the price stands in its way.
    core->player.mana = 0;
    drag(w->get_global_rect().center(), find<Control>("EnemyHero")->get_global_rect().center());
    EXPECT_EQ(log_column(battle).back(), "行动力不足");
    advance(0.25);
    EXPECT_EQ(w->get_position(), rest);
    EXPECT_EQ(w->state, Card::CardState::IN_HAND);

    // An attack on the own hero goes back without a word.
    core->player.mana = mana;
    // The number of lines is compared, not the last text, because the refusal from the previous
    // step is still in the column.
    size_t lines = log_column(battle).size();
    drag(w->get_global_rect().center(), find<Control>("PlayerHero")->get_global_rect().center());
    advance(0.25);
    EXPECT_EQ(log_column(battle).size(), lines);
    EXPECT_EQ(w->get_position(), rest);

    // A weapon on the armour slot: its line, and back.
    core->_add_card_to_hand(true, CardDatabase::get_card_by_name("板砖"));
    // Adding a card moves the fan, so the weapon's resting place is read after the hand has
    // settled, and the attack's earlier one is not used again.
    settle(battle);
    Card* brick = battle->card_widget(core->player.hand.back());
    Vector2 brick_rest = brick->get_position();
    drag(brick->get_global_rect().center(), find<Control>("PlayerArmorSlot")->get_global_rect().center());
    EXPECT_EQ(log_column(battle).back(), "请拖到对应的装备槽");
    advance(0.25);
    EXPECT_EQ(brick->get_position(), brick_rest);
    // The same card dropped on the right slot is equipped, which shows that the refusal left it
    // playable.
    drag(brick->get_global_rect().center(), find<Control>("PlayerWeaponSlot")->get_global_rect().center());
    settle(battle);
    EXPECT_EQ(core->player.weapon_data.get_string("name"), "板砖");

    // The attack on the enemy plays.
    core->player.mana = mana;
    // Mana was put back above because a weapon has been played since. The damage is not fixed by
    // the test, so the check is only that health went down.
    int64_t hp = core->enemy.hp;
    drag(w->get_global_rect().center(), find<Control>("EnemyHero")->get_global_rect().center());
    settle(battle);
    advance(1.0);
    EXPECT_LT(core->enemy.hp, hp);
}

TEST_F(BattlePanelsTest, TheLogPanelGroupsTheLinesByTurn) {
    // Opening the battle may already have logged lines; they are removed so that the empty-list
    // text can show.
    core->full_battle_log.clear();
    press_button("LogButton");
    advance(0.1);
    EXPECT_EQ(texts_in("LogList"), std::vector<std::string>{"暂无日志"});
    // Over the open panel a press on the log button lands on its backdrop and closes it too.
    tap(find<Control>("LogButton")->get_global_rect().center());
    // The press went through tap at the button's position and not through press_button, as the
    // open panel lies over the button.
    advance(0.4);
    EXPECT_FALSE(find_optional<Node>("BattleLogPanel"));

    // An entry is a turn number and a text. A heading is due where the turn changes: two lines of
    // turn 1 and one of turn 2 give two headings.
    core->full_battle_log.push_back(BattleCore::LogEntry{1, "甲"});
    core->full_battle_log.push_back(BattleCore::LogEntry{1, "乙"});
    core->full_battle_log.push_back(BattleCore::LogEntry{2, "丙"});
    press_button("LogButton");
    advance(0.1);
    EXPECT_EQ(texts_in("LogList"),
              (std::vector<std::string>{"— 第 1 回合 —", "  甲", "  乙", "— 第 2 回合 —", "  丙"}));
    std::vector<Node*> rows = find<Node>("LogList")->get_children();
    // Heading, two lines, gap, heading, line: six nodes with the gap at index 3. The text list
    // above has five entries because the gap is not a label.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3]->get_name(), "Gap") << "a 16 px gap before the second heading only";
    ASSERT_TRUE(find_optional<Node>("LogClose"));
    screenshot("battle_log_panel.png", "Battle", "the battle log panel");
    press("LogClose");
    advance(0.1);
    EXPECT_FALSE(find_optional<Node>("BattleLogPanel"));

    // A long log opens scrolled to its end.
    for (int i = 0; i < 80; ++i) core->full_battle_log.push_back(BattleCore::LogEntry{3, "一行日志"});
    press_button("LogButton");
    advance(0.1);
    auto* scroll = find<ScrollContainer>("LogScroll");
    // The offset has to be above zero as well, since a list short enough to fit would pass the
    // second check with 0 equal to 0.
    EXPECT_GT(scroll->get_v_scroll(), 0);
    EXPECT_EQ(scroll->get_v_scroll(), scroll->get_v_scroll_max());
    tap({40, 1040});  // the backdrop
    advance(0.1);
    EXPECT_FALSE(find_optional<Node>("BattleLogPanel"));
}

// Opens the choice once for each button and follows the answer to the log, then opens it a last
// time and ends the battle with the question unanswered.
TEST_F(BattlePanelsTest, TheZhenhunChoiceTakesEachAnswerAndTheEndOfTheBattle) {
    struct Case {
        const char* button;
        const char* log_start;
    } cases[] = {
        {"ZhenhunVulBtn", " 使用了邪魂！复制所有数值效果并+1攻，"},
        {"ZhenhunBloodBtn", " 使用了邪魂！复制所有数值效果并+1攻，浊血回复"},
        {"ZhenhunCancelBtn", " 取消了邪魂"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Gives the enemy a numeric status for the skill to copy. It is set again for each pass.
        core->enemy.burn_stacks = 10;
        open_zhenhun_choice();
        ASSERT_TRUE(core->_zhenhun_choice_active);
        EXPECT_EQ(text("OverflowHint"), "请选择邪魂转化方向");
        // The turn cannot be ended while the question is open, which would otherwise leave the
        // skill half done.
        EXPECT_TRUE(find<Button>("EndTurnButton")->is_disabled());
        if (std::string(c.button) == "ZhenhunVulBtn") screenshot("battle_zhenhun.png", "Battle", "the 邪魂 choice");
        // Nothing else can be pressed meanwhile.
        tap(find<Control>("EnemyHero")->get_global_rect().center());
        EXPECT_TRUE(core->_zhenhun_choice_active);
        press_button(c.button);
        settle(battle);
        EXPECT_FALSE(core->_zhenhun_choice_active);
        EXPECT_FALSE(find<Control>("OverflowPanel")->is_visible());
        // The choice, the redraw dialog and the discard share this panel and its hint, so the hint
        // must return to its standard text for the next user.
        EXPECT_EQ(text("OverflowHint"), "手牌超过上限，请丢弃手牌至 6 张以内");
        bool found = false;
        // The expected text is looked for anywhere in a line, as it begins with a space and
        // follows other words in the log.
        for (const std::string& line : log_column(battle)) found |= line.find(c.log_start) != std::string::npos;
        EXPECT_TRUE(found);
        advance(1.0);
        // The skill is marked as used after an answer; clearing the mark lets the next pass use it
        // again.
        core->player.weapon_skill_used = false;
    }

    // The battle ends while the panel waits: the wait answers "cancel" and
    // the result panel can be pressed.
    open_zhenhun_choice();
    ASSERT_TRUE(core->_zhenhun_choice_active);
    // Nothing is pressed here. The pending choice has to end by itself and take its panel away, or
    // that panel would keep covering the result.
    core->end_battle(false);
    advance(0.6);
    EXPECT_FALSE(core->_zhenhun_choice_active);
    EXPECT_FALSE(find<Control>("OverflowPanel")->is_visible());
    EXPECT_TRUE(press("MenuBtn"));
    EXPECT_TRUE(wait_for_scene("MainMenu"));
}

TEST_F(BattlePanelsTest, TheRedrawDialogWithNoneAndWithTwoCards) {
    // The task owner scope lasts through the wait as well, so it is in force for the whole time
    // the dialog is opening.
    auto open_dialog = [&] {
        TaskOwnerScope scope(*battle);
        core->_start_recycle_ui();
        advance(0.1);
    };
    open_dialog();
    ASSERT_TRUE(find_optional<Node>("RecycleConfirmBtn"));
    EXPECT_EQ(text("OverflowHint"), "选择要重抽的卡牌（已选 0 张）");
    // Confirming with nothing selected counts as skipping, and the log says so.
    press_button("RecycleConfirmBtn");
    settle(battle);
    EXPECT_EQ(log_column(battle).back(), "微观调控：跳过了重抽");
    EXPECT_FALSE(find<Control>("OverflowPanel")->is_visible());
    ASSERT_TRUE(find_optional<Node>("FinishOverflowBtn")) << "the standard content is back";

    open_dialog();
    size_t hand = core->player.hand.size();
    // The hand widgets are taken once and reused for all the taps; selecting cards does not
    // replace them.
    std::vector<Card*> cards = battle->hand_widgets(true);
    tap(cards[0]->get_global_rect().center());
    advance(0.15);
    tap(cards[1]->get_global_rect().center());
    advance(0.15);
    EXPECT_EQ(text("OverflowHint"), "选择要重抽的卡牌（已选 2 张）");
    // A second tap takes the card out again, so the count goes 2, 1 and, after a third tap, back
    // to 2.
    tap(cards[1]->get_global_rect().center());
    advance(0.15);
    EXPECT_EQ(text("OverflowHint"), "选择要重抽的卡牌（已选 1 张）");
    tap(cards[1]->get_global_rect().center());
    advance(0.15);
    press_button("RecycleConfirmBtn");
    settle(battle);
    advance(1.5);
    EXPECT_EQ(log_column(battle).back(), "微观调控：重抽了 2 张手牌");
    // Two cards leave and two arrive, so the hand keeps its size. The long wait before this lets
    // the replacements come in.
    EXPECT_EQ(core->player.hand.size(), hand);
}

// The captions of the duel screen, each checked where the screen shows it:
// the turn and corner buttons, the settings and log panels, the redraw
// dialog, the 邪魂 choice and the hand-limit discard.
TEST_F(BattlePanelsTest, CaptionsOfTheScreenAndItsPanels) {
    // The empty root name looks for the captions on the whole screen; the later calls look inside
    // one named panel.
    expect_captions(
        "",
        {{"RunButton", "逃跑"}, {"EndTurnButton", "结束回合"}, {"SettingsButton", "设置"}, {"LogButton", " 日志 "}});
    EXPECT_EQ(find<Control>("OverdraftButton")->get_tooltip_text(), "花费 5% 最大生命，获得 1 行动力");

    press_button("SettingsButton");
    expect_captions("SettingsPanel", {{"Title", "设置"},
                                      {"SpeedHeading", "战斗倍速"},
                                      {"Speed1x", "1x"},
                                      {"Speed2x", "2x"},
                                      {"SpeedHint", "战斗中所有动画、AI 思考的速度"},
                                      {"ModeHeading", "出牌方式"},
                                      {"ModeClick", "点选"},
                                      {"ModeDrag", "拖动"},
                                      {"SettingsClose", "关闭"}});
    ASSERT_TRUE(press("SettingsClose"));
    advance(0.1);

    press_button("LogButton");
    expect_captions("BattleLogPanel", {{"Title", "战斗日志"}, {"LogClose", "关闭"}});
    ASSERT_TRUE(press("LogClose"));
    advance(0.1);

    {
        // The braces end the task owner scope as soon as the dialog has been started.
        TaskOwnerScope scope(*battle);
        core->_start_recycle_ui();
    }
    advance(0.1);
    expect_captions("OverflowPanel", {{"RecycleConfirmBtn", "确认重抽"}, {"RecycleSkipBtn", "跳过"}});
    // The dialog is closed before the choice opens, because both put their buttons into the same
    // panel.
    press_button("RecycleSkipBtn");
    settle(battle);

    open_zhenhun_choice();
    expect_captions(
        "OverflowPanel",
        {{"ZhenhunVulBtn", "转化为易伤"}, {"ZhenhunBloodBtn", "浊血（回复生命）"}, {"ZhenhunCancelBtn", "取消"}});
    press_button("ZhenhunCancelBtn");
    settle(battle);

    core->player.mana = 0;
    // Stops one card above the limit: with a limit of 6 the loop ends at 7. Skill cards are left
    // out of the count, so the one from the choice above does not matter.
    while (core->_count_non_skill_cards(true) <= core->_get_max_hand_size(true))
        core->_add_card_to_hand(true, CardDatabase::get_card_by_name("爪击"));
    settle(battle);
    press_button("EndTurnButton");
    ASSERT_TRUE(core->is_overflowing);
    expect_captions("OverflowPanel", {{"FinishOverflowBtn", "完成弃牌并结束回合"}});
}

TEST_F(BattlePanelsTest, TheEquipmentPopupOfAnActiveAndAPassiveItem) {
    // The records are written straight into the slots, so each slot has to be redrawn by hand.
    // Only the player's weapon and the enemy's equipment are filled, which leaves the player's
    // armour slot empty for the last check.
    core->player.weapon_data = CardDatabase::get_card_by_name("镇魂铃");
    core->enemy.equip_data = CardDatabase::get_card_by_name("猫猫墨镜");
    battle->update_equip_slot_display("weapon", true);
    battle->update_equip_slot_display("equipment", false);
    advance(0.1);
    tap(find<Control>("PlayerWeaponSlot")->get_global_rect().center());
    advance(0.2);
    EXPECT_EQ(
        texts_in("EquipDetailPopup"),
        (std::vector<std::string>{"我方 · 武器", "镇魂铃", "装备防御 +2", "【主动·8费】邪魂",
                                  "复制敌方所有数值状态到自己身上，攻击力+1，然后选择将30%转化为敌方易伤或自身回复"}));
    screenshot("battle_equip_popup.png", "Battle", "the equipment popup");
    tap({960, 1040});
    tap(find<Control>("EnemyArmorSlot")->get_global_rect().center());
    advance(0.2);
    // A passive item's skill line has no cost, and this item has no defence line, so its popup is
    // one line shorter than the weapon's.
    EXPECT_EQ(texts_in("EquipDetailPopup"),
              (std::vector<std::string>{"敌方 · 装备", "猫猫墨镜", "【被动】炫目",
                                        "每回合结束时+1结算点数。\n卸下后本局无法再抽到此卡。"}));
    // A press away from the popup closes it. Without it the next tap on a slot would be spent on
    // closing.
    tap({960, 1040});
    EXPECT_FALSE(find_optional<Node>("EquipDetailPopup"));

    // Within 300 ms of an equip a press on the slot opens nothing.
    core->_equip_slot_ignore_until = battle->ticks_msec() + 300;
    tap(find<Control>("PlayerWeaponSlot")->get_global_rect().center());
    advance(0.2);
    EXPECT_FALSE(find_optional<Node>("EquipDetailPopup"));
    // Nor does a right-button press, or an empty slot.
    advance(0.3);
    // By now 0.2 s and 0.3 s have passed since the equip time was set, 500 ms against a window of
    // 300. A refusal from here on is due to the button or the empty slot, not to the window.
    Vector2 slot = find<Control>("PlayerWeaponSlot")->get_global_rect().center();
    pointer_down(slot, test::Pointer::MOUSE, MOUSE_BUTTON_RIGHT);
    pointer_up(slot, test::Pointer::MOUSE, MOUSE_BUTTON_RIGHT);
    advance(0.2);
    EXPECT_FALSE(find_optional<Node>("EquipDetailPopup"));
    tap(find<Control>("PlayerArmorSlot")->get_global_rect().center());
    advance(0.2);
    EXPECT_FALSE(find_optional<Node>("EquipDetailPopup"));
}

TEST_F(BattlePanelsTest, TheFieldEffectTooltipListsTheActiveEffects) {
    tap(find<Control>("FieldBuffLabel")->get_global_rect().center());
    advance(0.2);
    EXPECT_FALSE(find_optional<Node>("FieldBuffTooltip")) << "nothing opens without a field effect";
    core->active_field_buffs.push_back(BattleCore::field_buff_pool()[0]);
    core->active_field_buffs.push_back(BattleCore::field_buff_pool()[15]);
    // The effects were added to the core's list directly, so the label is given its new text by
    // hand.
    battle->update_field_buff_label(core->_field_buff_label_text());
    advance(0.1);
    tap(find<Control>("FieldBuffLabel")->get_global_rect().center());
    advance(0.2);
    std::vector<std::string> lines = texts_in("FieldBuffTooltip", "Name");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "【透支未来】");
    Rect2 tip = find<Control>("FieldBuffTooltip")->get_global_rect();
    Rect2 label = find<Control>("FieldBuffLabel")->get_global_rect();
    // The tooltip's right edge lines up with the label's, and it hangs 8 px below.
    EXPECT_NEAR(tip.end().x, label.end().x, 1.0);
    EXPECT_NEAR(tip.position.y, label.end().y + 8, 1.0);
}

}  // namespace
}  // namespace cp

namespace cp {
namespace {

// Near the edges a popup moves to stay whole on the screen: the tooltip
// opens above its label near the bottom, a status popup left of its cell
// near the right edge.
TEST_F(BattlePanelsTest, PopupsStayOnTheScreenNearItsEdges) {
    const Rect2 screen(Vector2(), SceneTree::CANVAS_SIZE);
    // Joining a rectangle with the screen gives the screen back only if the rectangle lies inside
    // it; one reaching 5 px past the right edge would make the result 5 px wider.
    auto on_screen = [&](Rect2 r) { return screen.merge(r) == screen; };
    core->active_field_buffs.push_back(BattleCore::field_buff_pool()[0]);
    battle->update_field_buff_label(core->_field_buff_label_text());
    advance(0.1);
    auto* label = find<Control>("FieldBuffLabel");
    // The lower left corner tests both directions. There is no room below, so the tooltip's bottom
    // goes to 1040 - 8 = 1032. Lining up the right edges at x = 120 would push a wide tooltip off
    // the left side, so it stops at x = 8.
    label->set_rect(Rect2(0, 1040, 120, 30));
    tap(label->get_global_rect().center());
    advance(0.2);
    Rect2 tip = find<Control>("FieldBuffTooltip")->get_global_rect();
    EXPECT_TRUE(on_screen(tip));
    EXPECT_NEAR(tip.end().y, 1040 - 8, 1.0) << "above the label";
    EXPECT_NEAR(tip.position.x, 8, 1.0);
    tap({960, 540});
    EXPECT_FALSE(find_optional<Node>("FieldBuffTooltip"));

    core->enemy.burn_stacks = 3;
    auto* hero = find<Control>("EnemyHero");
    // The hero takes its status bar along to the right edge. The move comes before the redraw, and
    // the cell's rectangle is read after both.
    hero->set_position({screen.size.x - hero->get_size().x, hero->get_position().y});
    redraw_bars();
    Rect2 cell = cells("EnemyBuffContainer")[0]->get_global_rect();
    tap(cell.center());
    advance(0.2);
    Rect2 popup = find<Control>("BuffDetailPopup")->get_global_rect();
    EXPECT_TRUE(on_screen(popup));
    EXPECT_NEAR(popup.end().x, cell.position.x - 8, 1.0) << "left of the cell";
}

TEST_F(BattlePanelsTest, TheDiscardHintNamesTheHandLimitOfTheBattle) {
    core->active_field_buffs.push_back(BattleCore::field_buff_pool()[18]);  // 19: the limit is 8
    core->player.mana = 0;
    // Ends at ten cards, two above the limit of 8. The hint has to name the limit in force, not
    // the usual 6.
    while (core->_count_non_skill_cards(true) <= 9)
        core->_add_card_to_hand(true, CardDatabase::get_card_by_name("爪击"));
    settle(battle);
    press_button("EndTurnButton");
    ASSERT_TRUE(core->is_overflowing);
    EXPECT_EQ(text("OverflowHint"), "手牌超过上限\n请丢弃手牌至 8 张以内");
}

// The dodging pet leaves a pale ghost where it stood and darts 70 px aside
// and back.
TEST_F(BattlePanelsTest, TheFeatherDodgeDartsAsideAndBack) {
    // The resting place is kept to compare with at the end, where the match must be exact.
    auto* portrait = find<Control>("EnemyHero/Portrait");
    Vector2 rest = portrait->get_position();
    battle->play_feather_dodge(false);
    ASSERT_TRUE(find_optional<Control>("EnemyHero/DodgeGhost"));
    // At 0.07 s the portrait is at the far point of its dart. The distance is compared without its
    // sign, so either side will do.
    advance(0.07);
    EXPECT_NEAR(std::abs(portrait->get_position().x - rest.x), 70.0f, 0.5f);
    advance(0.4);
    EXPECT_EQ(portrait->get_position(), rest);
    EXPECT_FALSE(find_optional<Control>("EnemyHero/DodgeGhost"));
}

}  // namespace
}  // namespace cp
