// God events on the main menu: the starts by code and by chance, the
// dialogue box and its buttons, and waits that outlive their event.
#include <gtest/gtest.h>

#include "MenuScreenFixture.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/Button.h"
#include "game/data/GodDatabase.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/ui/GamePicture.h"

namespace cp {
namespace {

// Drives the god events of an open main menu, both through its buttons and by calling the runner
// directly. start_god() begins a god's own event, play() puts a hand-made one in its place, and
// choose() answers the box on screen. Much of the checking is about time: the steps given to
// advance() are picked to fall just before or after a wait ends.
class MainMenuGodTest : public test::MenuScreenTest {
protected:
    void SetUp() override {
        // Portraits exist for each mood before the menu opens, so a god shows a picture and not
        // the fallback. Their 300 by 400 size is what the positions checked below are worked out
        // from.
        for (const Variant& god : GodDatabase::get_all_god_ids())
            for (const auto& [mood, path] : GodDatabase::get_portraits(god.as_string()))
                assets().write_picture(path.as_string(), 300, 400, Color(0.8f, 0.75f, 0.95f));
        returning_player();
        menu = open_menu();
    }
    GodEventRunner& god() { return *menu->god_events(); }
    void start_god(const char* id) {
        // The call comes from the test and not from the menu, so the menu is named as the owner of
        // the tasks it starts.
        TaskOwnerScope scope(*menu);
        god()._start_specific_god_event(id);
    }
    // God mode with that god, its own first event begun.
    void enter_god(const char* id) {
        start_god(id);
        // Long enough to pass the wait between taking the portrait and showing the first box.
        advance(0.35);
    }
    void play(const Dictionary& event) {
        TaskOwnerScope scope(*menu);
        god()._play_event(event);
        advance(0.02);
    }
    Control* box() { return menu->get_speed_dialogue(); }
    std::string box_text() { return box() ? box()->get_node_as<Label>("Text")->get_text() : "<no box>"; }
    int buttons() {
        Node* row = box() ? box()->get_node("Buttons") : nullptr;
        return row ? int(row->get_child_count()) : 0;
    }
    Control* portrait() { return find<Control>("PetPortrait"); }
    // Presses answer `n` (from 1) of the box up now, as a player would.
    bool choose(int n) {
        Node* row = box() ? box()->get_node("Buttons") : nullptr;
        auto* b = row ? dynamic_cast<Button*>(row->get_child(n - 1)) : nullptr;
        if (!b) {
            ADD_FAILURE() << "no answer " << n;
            return false;
        }
        // The button is checked first and then tapped at its centre on the screen, so an answer
        // that a player could not press fails here with the reason.
        std::string why = why_not_pressable(b);
        if (!why.empty()) {
            ADD_FAILURE() << "cannot press answer " << n << ": " << why;
            return false;
        }
        tap(b->get_global_rect().center());
        return true;
    }
    // Adds up the counts of every god in the save, so a second event shows up whichever god it
    // belongs to.
    int64_t events_counted() {
        int64_t n = 0;
        ConfigFile cfg = read_save();
        for (const Variant& g : GodDatabase::get_all_god_ids())
            for (const auto& [id, count] : cfg.get_dict("god_log_" + g.as_string(), "event_counts"))
                n += count.as_int();
        return n;
    }
    // An event of a single node, "start", for tests that need just one line.
    static Dictionary event_of(Dictionary start) {
        return Dictionary{{"id", "screen_test"}, {"nodes", Dictionary{{"start", start}}}};
    }

    MainMenu* menu = nullptr;
};

TEST_F(MainMenuGodTest, ACodeTakesThePortraitAtOnceAndPlaysAnEventToItsEnd) {
    ASSERT_TRUE(press("RedeemBtn"));
    ASSERT_TRUE(type_text("CodeInput", "暮鼓"));
    ASSERT_TRUE(press("ConfirmBtn"));
    EXPECT_EQ(label("PetNameLabel"), "暮鼓");
    EXPECT_TRUE(has_toast("兑换成功！正在唤起 暮鼓……"));
    auto* picture = find<GamePicture>("PetPortrait");
    EXPECT_FALSE(picture->is_fallback());
    // 300 by 400 at 1.5 gives 450 by 600, centred on x 960 with its foot at y 1030, so the top is
    // at 430.
    EXPECT_EQ(picture->get_rect(), Rect2(960 - 225, 1030 - 600, 450, 600));  // 1.5 × on the anchor
    EXPECT_FALSE(box());
    ASSERT_TRUE(press("CloseBtn"));
    advance(0.3);
    ASSERT_TRUE(box());

    Rect2 r = box()->get_rect();
    EXPECT_FLOAT_EQ(r.size.x, 460);
    // The box is centred on the same x: 960 - 460 / 2 = 730. Its lower edge stays 60 above the
    // portrait, at 370 here.
    EXPECT_FLOAT_EQ(r.position.x, 730);
    EXPECT_FLOAT_EQ(r.position.y + r.size.y, portrait()->get_position().y - 60);
    EXPECT_GE(r.size.y, 126);
    // Kept now because the event is cleared at its end, and the log is compared with it
    // afterwards.
    std::string event = god()._speed_current_event.get_string("id");
    // The limit of 10 steps turns an event that does not end into a failed check instead of an
    // endless loop.
    for (int step = 0; step < 10 && box(); ++step) {
        advance(0.5);
        ASSERT_TRUE(choose(1));
    }
    advance(0.35);
    EXPECT_FALSE(box());  // faded and removed
    // Together with the 0.35 s above this passes the 0.4 s after which the finished event is
    // cleared.
    advance(0.1);
    EXPECT_FALSE(god().has_event());
    EXPECT_TRUE(god()._speed_mode);  // the god stays until the menu closes
    EXPECT_EQ(god()._speed_current_portrait_key, "normal");
    EXPECT_EQ(read_save().get_array("god_log_duidui", "seen_events"), (Array{event}));
    EXPECT_EQ(read_save().get_dict("god_log_duidui", "event_counts").get_int(event), 1);

    // A refresh of the display keeps the god's name; a tap shows one of its lines.
    menu->load_display();
    EXPECT_EQ(label("PetNameLabel"), "暮鼓");
    ASSERT_TRUE(press("PetPortrait"));
    // The line is drawn at random, so the bubble only has to show one of the god's lines.
    Array texts;
    for (const Variant& line : GodDatabase::get_random_lines("duidui")) texts.push_back(line.as_dict().get("text"));
    EXPECT_TRUE(texts.has(find<Control>("PetBubble")->get_node_as<Label>("Text")->get_text()));
}

// A portrait as tall as the screen: the box stays whole on the screen, in
// front of the portrait, and its answer can be pressed to the event's end.
TEST_F(MainMenuGodTest, ABoxAboveATallPortraitStaysOnTheScreen) {
    // The pictures must be replaced before the god appears. At 1.5 a height of 900 becomes 1350,
    // which puts the top at 1030 - 1350 = -320, and a box 60 above that would be out of sight.
    for (const auto& [mood, path] : GodDatabase::get_portraits("duidui"))
        assets().write_picture(path.as_string(), 400, 900, Color(0.8f, 0.75f, 0.95f));
    enter_god("duidui");
    ASSERT_TRUE(box());
    Rect2 r = box()->get_rect();
    EXPECT_GE(r.position.y, 0);
    EXPECT_LT(portrait()->get_position().y, 0);  // the portrait itself runs off the top
    for (int step = 0; step < 10 && box(); ++step) {
        advance(0.5);
        ASSERT_TRUE(choose(1));
    }
    advance(0.5);
    EXPECT_FALSE(god().has_event());
}

TEST_F(MainMenuGodTest, APressedAnswerDisablesItsRowSoOnlyOneTargetIsHandedOn) {
    enter_god("duidui");
    play(GodDatabase::get_event_pool("duidui")[1].as_dict());  // 称呼: four answers after its pages
    // Pages before the question have a single button; they are pressed through, three at most,
    // until the four answers show.
    for (int page = 0; page < 3 && buttons() == 1; ++page) {
        ASSERT_TRUE(choose(1));
        advance(0.05);
    }
    ASSERT_EQ(buttons(), 4);
    // The old box is kept to look at its row after the press. No time passes in between, so it has
    // not faded away yet, while box() no longer returns it.
    Control* first = box();
    ASSERT_TRUE(choose(2));
    // The answers not chosen must be disabled too, or a second tap during the fade could hand on
    // another target.
    for (Node* b : first->get_node("Buttons")->get_children()) EXPECT_TRUE(dynamic_cast<Button*>(b)->is_disabled());
    EXPECT_NE(box(), first);
    advance(0.05);
    EXPECT_EQ(buttons(), 1);
}

TEST_F(MainMenuGodTest, AStaleEndWaitLeavesANewerEventAlone) {
    enter_god("speed");
    play(event_of(Dictionary{{"text", "再见。"}, {"end", true}}));
    ASSERT_TRUE(choose(1));  // 结束: the box fades, the event clears 0.4 s later
    advance(0.05);
    start_god("qiandai");
    // 0.05 + 0.32 = 0.37 s after the press, just before the old event's 0.4 s are over. The next
    // step takes it to 0.47 s, and the old wait must then not clear the event that has replaced
    // its own.
    advance(0.32);  // the new event is up before the old wait ends
    ASSERT_TRUE(box());
    std::string id = god()._speed_current_event.get_string("id");
    advance(0.1);  // the old wait is over
    EXPECT_TRUE(god().has_event());
    EXPECT_EQ(god()._speed_current_event.get_string("id"), id);
    // Having an event is not enough: the new one must also still react to its answer.
    ASSERT_TRUE(choose(1));
    advance(0.05);
    EXPECT_TRUE(box()) << "the event went on to its next line";
}

TEST_F(MainMenuGodTest, ACodeDuringTheChanceStartsWaitsStartsOneEventOnly) {
    {
        TaskOwnerScope scope(*menu);
        god()._try_start_speed_event();
    }
    advance(0.5);
    EXPECT_FALSE(god()._speed_mode);
    // Comes while the chance start is in its first wait. The 2 s that follow outlast both of its
    // waits, so a start that was not dropped would count a second event or change the god.
    start_god("speed");
    advance(2.0);
    EXPECT_EQ(events_counted(), 1);
    EXPECT_EQ(god()._current_god_id, "speed");
    EXPECT_EQ(label("PetNameLabel"), "晨钟");
}

TEST_F(MainMenuGodTest, TheChanceStartWaitsBeforeTakingThePortraitAndAgainBeforeTheEvent) {
    {
        TaskOwnerScope scope(*menu);
        god()._try_start_speed_event();
    }
    // The portrait is taken between 0.75 and 0.85 s, and the event follows by 1.25 s. In between,
    // the god is shown without an event.
    advance(0.75);
    EXPECT_FALSE(god()._speed_mode);
    EXPECT_EQ(label("PetNameLabel"), "卡宠：何木子");
    advance(0.1);
    EXPECT_TRUE(god()._speed_mode);
    // Which god comes is left to chance, so the expected name is looked up from the id.
    EXPECT_EQ(label("PetNameLabel"), GodDatabase::get_god_name(god()._current_god_id));
    EXPECT_FALSE(god().has_event());
    advance(0.4);
    EXPECT_TRUE(god().has_event());
    EXPECT_TRUE(box());
}

TEST_F(MainMenuGodTest, ThePlayersNameShowsAsTypedAndAnEmptyLineStillHasItsBox) {
    // The name carries markup and a format mark. It takes the place of "xx" in the line and must
    // appear unchanged, neither styled nor formatted.
    edit_save([](ConfigFile& c) { c.set_value("player", "name", "[b]阿宁[/b]%s"); });
    enter_god("qiandai");
    play(event_of(Dictionary{{"text", "你好，xx"}}));
    EXPECT_EQ(box_text(), "你好，[b]阿宁[/b]%s");
    play(event_of(Dictionary{{"text", ""}}));
    // The sum is 126, the same least height as for a line with text. The one button lets the
    // player get past the empty line.
    EXPECT_GE(box()->get_size().y, 34 + 36 + 56);
    EXPECT_EQ(buttons(), 1);
}

TEST_F(MainMenuGodTest, Screenshots) {
    enter_god("duidui");
    play(event_of(Dictionary{
        {"portrait", "mocking"},
        {"text", "你叫本神什么？"},
        {"choices", Array{Dictionary{{"text", "暮鼓大人"}, {"next", "a"}}, Dictionary{{"text", "怼怼"}, {"next", "b"}},
                          Dictionary{{"text", "暮鼓酱"}, {"next", "c"}}}}}));
    // Gives the box time to appear fully before the picture is taken.
    advance(0.5);
    EXPECT_EQ(buttons(), 3);
    screenshot("menu_god_three_choices.png", "MainMenu", "a god's line with three answers");

    enter_god("speed");
    play(event_of(Dictionary{
        {"text",
         "很久很久以前，星塔还没有建起来的时候，大陆上到处都是游荡的卡宠，它们在山谷和河流之间寻找愿意喊出自己名字的"
         "契约者，一找就是好几百年喵。后来的事嘛，下次再说！"}}));
    advance(0.5);
    // The text is too long for one page, so the first page offers to go on although the event has
    // only one node.
    EXPECT_EQ(box()->get_node_as<Button>("Buttons/Choice1")->get_text(), "继续 ▶");
    screenshot("menu_god_long_line.png", "MainMenu", "the first page of a long line split into sentences");
}

}  // namespace
}  // namespace cp
