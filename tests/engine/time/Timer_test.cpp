/*
 * Steps a SceneTree in quarter-second frames and checks timers made through TimeSystem, the Timer
 * node and the headless run that plays until nothing finite is left. Callbacks add to counters or
 * store the real time at which they fire, and the tests compare these after a known number of
 * frames. Timers are tied to an owner node and stop when it is freed or when their handle is
 * cancelled. The last test combines tweens, tasks and a timer and runs the same script twice.
 */
#include "engine/time/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneTree.h"
#include "engine/time/Probe.h"
#include "engine/time/Task.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/Tween.h"

namespace cp {
namespace {

using test::Probe;

constexpr double Q = 0.25;

class TimerTest : public ::testing::Test {
protected:
    SceneTree tree;
    // Refers into the tree above, so it has to be declared after it.
    TimeSystem& time = tree.time();
    Probe* owner = tree.get_root()->make_child<Probe>("Owner");

    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.frame(Q);
    }
};

TEST_F(TimerTest, ScaledAndRealTimersAtTimeScaleTwo) {
    tree.time_scale = 2.0;
    std::vector<double> scaled_fires, real_fires, repeat_fires;
    time.create_timer(owner, 1.0, false, false, [&] { scaled_fires.push_back(time.real_time()); });
    time.create_timer(owner, 1.0, false, true, [&] { real_fires.push_back(time.real_time()); });
    // Half a scaled second is exactly one 0.25 s frame at time scale 2, so this one fires in each
    // frame. The one-shot scaled timer fires after two frames and the real one after four.
    time.create_timer(owner, 0.5, true, false, [&] { repeat_fires.push_back(time.real_time()); });
    frames(4);
    EXPECT_EQ(scaled_fires, (std::vector<double>{0.5}));
    EXPECT_EQ(real_fires, (std::vector<double>{1.0}));
    EXPECT_EQ(repeat_fires, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST_F(TimerTest, CancelAndFreedOwnerStopTimers) {
    int a = 0, b = 0, c = 0;
    TimerHandle ha = time.create_timer(owner, 0.5, true, false, [&] { ++a; });
    TimerHandle hb = time.create_timer(owner, 1.0, false, false, [&] { ++b; });
    TimerHandle hc = time.create_timer(nullptr, 0.5, true, false, [&] { ++c; });  // owned by the root
    frames(2);
    // Two frames are 0.5 s: the repeating timer has fired once and the one-shot has half of its
    // second left.
    EXPECT_EQ(a, 1);
    EXPECT_DOUBLE_EQ(hb.time_left(), 0.5);
    hc.cancel();
    owner->free();
    EXPECT_FALSE(ha.is_active());
    EXPECT_FALSE(hb.is_active());
    frames(8);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    // With one timer cancelled and the other two gone with their owner, no event remains to be
    // waited for.
    EXPECT_FALSE(time.next_event_in(1.0).has_value());
}

TEST_F(TimerTest, RepeatingTimerThatCancelsItselfFromItsCallback) {
    int fires = 0;
    // Declared before the timer is made, because the callback captures it by reference and cancels
    // through it.
    TimerHandle h;
    h = time.create_timer(owner, 0.25, true, false, [&] {
        if (++fires == 3) h.cancel();
    });
    frames(10);
    EXPECT_EQ(fires, 3);
}

TEST_F(TimerTest, TimerNodeOneShotRepeatAutostartAndRestart) {
    auto* repeat = owner->make_child<Timer>("Repeat");
    repeat->wait_time = 0.5;
    int repeats = 0;
    repeat->timeout.connect([&] { ++repeats; });
    // A timer made with make_child and no autostart has to be started by hand, unlike the one
    // below.
    repeat->start();

    auto timer = std::make_unique<Timer>("Once");
    timer->wait_time = 0.75;
    timer->one_shot = true;
    timer->autostart = true;
    int once = 0;
    timer->timeout.connect([&] { ++once; });
    Timer* once_timer = owner->add_child(std::move(timer));  // starts when it becomes ready
    EXPECT_FALSE(once_timer->is_stopped());

    // One second: the repeating timer fires at 0.5 and 1.0 s, the one-shot at 0.75 s and then
    // stops itself.
    frames(4);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(once_timer->is_stopped());

    // Starting with an argument also replaces wait_time, and a one-shot that has run out can be
    // started again.
    once_timer->start(0.25);
    EXPECT_DOUBLE_EQ(once_timer->wait_time, 0.25);
    repeat->stop();
    frames(4);
    EXPECT_EQ(once, 2);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(repeat->is_stopped());
}

TEST_F(TimerTest, NextEventInLooksPastRepeatingTimersAndEndlessTweens) {
    time.create_timer(owner, 0.5, true, false, [] {});
    auto endless = create_tween(owner);
    endless->tween_interval(0.3);
    endless->set_loops(0);
    // Both things pending go on forever, so neither counts as an event; otherwise a run until idle
    // could not end.
    EXPECT_FALSE(time.next_event_in(1.0).has_value());

    time.create_timer(owner, 2.0, false, false, [] {});
    auto finite = create_tween(owner);
    finite->tween_interval(0.2);
    ASSERT_TRUE(time.next_event_in(1.0).has_value());
    EXPECT_DOUBLE_EQ(*time.next_event_in(1.0), 0.2);
    // The argument is the time scale: 0.2 scaled seconds at scale 2 pass in 0.1 real ones. The
    // one-shot timer, at 2.0 s, comes later in both cases.
    EXPECT_DOUBLE_EQ(*time.next_event_in(2.0), 0.1);  // scaled things come sooner in real seconds
}

// A minute of cards flying and pausing, played out headless; the trace must
// come out the same every time and the run must end when only the endless
// glow and the repeating tick are left.
struct MinuteRun {
    // Two entries for each of the 60 rounds, then whether the script finished (index 120) and the
    // tick count (index 121), 122 in all.
    std::vector<double> trace;
    // Seconds that run_until_idle reports having played.
    double used = 0.0;
};

MinuteRun play_a_minute() {
    MinuteRun run;
    SceneTree tree;
    auto* card = tree.get_root()->make_child<Probe>("Card");
    auto glow = create_tween(card);
    glow->tween_property(card, "modulate", Color(1, 1, 0, 1), 0.3);
    glow->tween_property(card, "modulate", Color(1, 1, 1, 1), 0.3);
    glow->set_loops(0);
    int ticks = 0;
    tree.time().create_timer(card, 0.1, true, false, [&] { ++ticks; });
    auto script = [&](Probe* c) -> Task<> {
        for (int i = 0; i < 60; ++i) {
            auto fly = create_tween(c);
            fly->set_trans(Trans::CUBIC).set_ease(Ease::OUT);
            fly->tween_property(c, "position", Vector2(float(i * 10), float(i % 7)), 0.5);
            co_await *fly;
            // Where the card landed: in round i = 8 the target is (80, 1), so the entry is 81.
            run.trace.push_back(c->position.x + c->position.y);
            co_await wait(0.5);
            run.trace.push_back(tree.time().scaled_time());
        }
    };
    // Makes the card the owner of the script, which is a lambda and so has no node of its own.
    TaskOwnerScope scope(card);
    Task<> t = script(card);
    // The limit of 600 s is far above the 60 s needed, so reaching it would show up in `used` as a
    // run that did not become idle.
    run.used = tree.run_until_idle(600.0);
    run.trace.push_back(t.done() ? 1.0 : 0.0);
    run.trace.push_back(ticks);
    return run;
}

TEST(TimeSystemHeadless, RunUntilIdlePlaysAMinuteOfAnimationDeterministically) {
    MinuteRun a = play_a_minute();
    MinuteRun b = play_a_minute();
    // Each round is a 0.5 s flight and a 0.5 s pause, so 60 rounds take 60 s. The tolerance allows
    // for rounding in the summed frames.
    EXPECT_NEAR(a.used, 60.0, 1e-6);
    ASSERT_EQ(a.trace.size(), 122u);
    EXPECT_EQ(a.trace[120], 1.0);
    EXPECT_NEAR(a.trace[119], 60.0, 1e-6);
    // Compared exactly, since two identical runs must agree to the last bit and not merely come
    // close.
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.used, b.used);
}

}  // namespace
}  // namespace cp
