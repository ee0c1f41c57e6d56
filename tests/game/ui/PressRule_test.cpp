// The tap, long-press and drag rules, first as a plain rule fed by hand, then
// on a widget through real pointer input on either clock.
#include "game/ui/PressRule.h"

#include "engine/ui/ColorRect.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/ui/PressDetector.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

using Outcome = PressRule::Outcome;

// The numbers of three screens: the duel's card (tap under 0.35 s, drag past
// 20 px), the god log (under 300 ms and 15 px), the deck builder (0.6 s long press).
PressThresholds card() {
    PressThresholds t;
    t.tap_max_seconds = 0.35;
    t.tap_max_move = 20;
    t.drag_after = 20;
    return t;
}
PressThresholds god_log() {
    PressThresholds t;
    t.tap_max_seconds = 0.3;
    t.tap_max_move = 15;
    return t;
}
PressThresholds deck_tile() {
    PressThresholds t;
    t.long_press_seconds = 0.6;
    return t;
}

TEST(PressRuleTest, AReleaseIsATapOnlyWithinTheTimeAndDistance) {
    struct Case {
        const char* what;
        PressThresholds t;
        Vector2 release_at;
        double held;
        Outcome expected;
    };
    const Case cases[] = {
        {"card: quick and still", card(), {5, 0}, 0.2, Outcome::TAP},
        {"card: held 0.35 s", card(), {0, 0}, 0.35, Outcome::NONE},
        {"card: released 20 px away", card(), {20, 0}, 0.1, Outcome::NONE},
        {"god log: 299 ms, 14 px", god_log(), {0, 14}, 0.299, Outcome::TAP},
        {"god log: 15 px", god_log(), {0, 15}, 0.1, Outcome::NONE},
        {"deck tile: held 0.59 s", deck_tile(), {3, 3}, 0.59, Outcome::TAP},
        {"deck tile: held 0.6 s without a poll", deck_tile(), {0, 0}, 0.6, Outcome::LONG_PRESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressRule rule(c.t);
        rule.press({100, 100}, 0.0);
        EXPECT_EQ(rule.release(Vector2(100, 100) + c.release_at, c.held), c.expected);
        EXPECT_FALSE(rule.is_pressed());
    }
}

TEST(PressRuleTest, ADragOrALongPressIsNeverAlsoATap) {
    PressRule drag(card());
    drag.press({0, 0}, 0);
    EXPECT_EQ(drag.move({20, 0}, 0.05), Outcome::NONE);  // not past 20 yet
    EXPECT_EQ(drag.move({12, 17}, 0.06), Outcome::DRAG_START);
    EXPECT_EQ(drag.move({40, 40}, 0.07), Outcome::NONE);  // once
    EXPECT_TRUE(drag.is_dragging());
    EXPECT_EQ(drag.release({0, 0}, 0.1), Outcome::DRAG_END);  // back at the start, quick: still no tap

    PressRule hold(deck_tile());
    hold.press({0, 0}, 1);
    EXPECT_EQ(hold.long_press_due(), 1.6);
    EXPECT_EQ(hold.poll(1.5), Outcome::NONE);
    EXPECT_EQ(hold.poll(1.6), Outcome::LONG_PRESS);
    EXPECT_EQ(hold.poll(2.0), Outcome::NONE);  // once
    EXPECT_EQ(hold.release({0, 0}, 2.1), Outcome::NONE);

    PressRule cancelled(deck_tile());
    cancelled.press({0, 0}, 0);
    cancelled.cancel();
    EXPECT_EQ(cancelled.poll(1), Outcome::NONE);
    EXPECT_EQ(cancelled.release({0, 0}, 0.1), Outcome::NONE);
}

class PressDetectorTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        open_empty_screen();
        tile = scene()->make_child<ColorRect>("Tile");
        tile->set_rect(Rect2(100, 100, 200, 200));
    }
    PressDetector* attach(PressThresholds t) {
        PressDetector* d = PressDetector::attach(tile, t);
        d->tapped.connect([this](Vector2) { ++taps; });
        d->long_pressed.connect([this](Vector2) { ++long_presses; });
        d->drag_started.connect([this](Vector2) { ++drags; });
        return d;
    }

    ColorRect* tile = nullptr;
    int taps = 0, long_presses = 0, drags = 0;
};

TEST_F(PressDetectorTest, TapsLongPressesAndDragsThroughRealInput) {
    PressThresholds t = deck_tile();
    t.drag_after = 20;
    attach(t);
    for (test::Pointer kind : {test::Pointer::MOUSE, test::Pointer::TOUCH}) tap({200, 200}, kind);
    EXPECT_EQ(taps, 2);

    pointer_down({200, 200});
    advance(0.58);
    EXPECT_EQ(long_presses, 0);
    advance(0.04);  // fires while still held
    EXPECT_EQ(long_presses, 1);
    pointer_up({200, 200});
    EXPECT_EQ(taps, 2);  // the release after a long press is no click

    drag({200, 200}, {260, 200});  // the release lands outside: still followed
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(long_presses, 1);

    tap({50, 50});  // beside the tile
    EXPECT_EQ(taps, 2);
}

TEST_F(PressDetectorTest, RunsOnTheGameClockOrTheRealOne) {
    tree().time_scale = 2.0;
    PressThresholds on_game = deck_tile();
    on_game.real_time = false;
    attach(on_game);
    long_press({200, 200}, 0.32);  // 0.64 s of game time
    EXPECT_EQ(long_presses, 1);

    tile->get_child(0)->free();
    attach(deck_tile());  // real time: the speed does not count
    long_press({200, 200}, 0.32);
    EXPECT_EQ(long_presses, 1);
    EXPECT_EQ(taps, 1);
}

// A list that starts scrolling under the finger takes the press over, as it
// does for buttons: no long press, no tap.
TEST_F(PressDetectorTest, AScrollingListCancelsThePressOfATileInIt) {
    auto* list = scene()->make_child<ScrollContainer>("List");
    list->set_rect(Rect2(400, 100, 300, 300));
    auto* column = list->make_child<VBoxContainer>("Column");
    tile->reparent(column);
    tile->set_custom_minimum_size({280, 900});
    attach(deck_tile());
    drag({550, 300}, {550, 200}, 0.2, 8, test::Pointer::TOUCH);
    EXPECT_GT(list->get_v_scroll(), 0);
    long_press({550, 300}, 0.1);  // a plain press after it still taps
    EXPECT_EQ(taps, 1);
    pointer_down({550, 300});
    pointer_move({550, 250});
    advance(1.0);
    pointer_up({550, 250});
    EXPECT_EQ(long_presses, 0);
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace cp
