/*
 * Plays tweens on Probe nodes frame by frame and compares the properties with values worked out by
 * hand. A tween is built first, as a sequence of steps that may run in parallel groups, and does
 * its work when tree.frame or tree.advance moves time on. The tests cover how time is split
 * between steps, when start values are read, how numbers are converted, and how a tween ends: by
 * finishing, by kill, or because its owner or a target is freed. Probe counts its successful
 * property writes, which lets a test prove that a stopped tween left a node alone.
 */
#include "engine/time/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneTree.h"
#include "engine/time/Probe.h"
#include "engine/time/Task.h"
#include "engine/time/TimeSystem.h"

namespace cp {
namespace {

using test::Probe;

// Quarter-second frames keep every expected value exact in binary.
constexpr double Q = 0.25;

class TweenTest : public ::testing::Test {
protected:
    SceneTree tree;
    Probe* probe = tree.get_root()->make_child<Probe>("Probe");
};

TEST_F(TweenTest, SequenceWithParallelGroupIntervalCallbackAndLoopsHitsExactValues) {
    std::vector<std::string> log;
    int finished = 0;
    auto tw = create_tween(probe);
    tw->tween_property(probe, "position", Vector2(100, 0), 1.0);
    // Joins the step above, and being relative it adds 10 in each round: 0 to 10, then 10 to 20.
    tw->parallel().tween_property(probe, "value", 10.0, 0.5).as_relative();
    tw->tween_interval(0.5);
    tw->tween_callback([&] { log.push_back("cb x=" + std::to_string(int(probe->position.x))); });
    tw->tween_property(probe, "position", Vector2(0, 50), 0.5);
    tw->set_loops(2);
    tw->finished.connect([&] { ++finished; });

    // Expected state after one frame. In the ninth row round two has run for 0.25 s from the (0,
    // 50) that round one left: a quarter of the way to (100, 0) is (25, 37.5), and value is
    // halfway from 10 to 20, so 15.
    struct Expect {
        float x, y;
        double value;
    };
    // One row per quarter second, two rounds of the 2 s sequence.
    const Expect rows[] = {
        {25, 0, 5},   {50, 0, 10},  {75, 0, 10},     {100, 0, 10}, {100, 0, 10},    {100, 0, 10},
        {50, 25, 10}, {0, 50, 10},  {25, 37.5f, 15}, {50, 25, 20}, {75, 12.5f, 20}, {100, 0, 20},
        {100, 0, 20}, {100, 0, 20}, {50, 25, 20},    {0, 50, 20},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        tree.frame(Q);
        SCOPED_TRACE(testing::Message() << "after " << (i + 1) * Q << " s");
        EXPECT_EQ(probe->position, Vector2(rows[i].x, rows[i].y));
        EXPECT_DOUBLE_EQ(probe->value, rows[i].value);
        // The signal fires once, after the last round, and not at the end of each round.
        EXPECT_EQ(finished, i + 1 == std::size(rows) ? 1 : 0);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"cb x=100", "cb x=100"}));
    EXPECT_FALSE(tw->is_running());
    tree.frame(Q);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, UnusedTimeOfAFinishedStepCarriesIntoTheNextStep) {
    auto tw = create_tween(probe);
    tw->tween_property(probe, "value", 100.0, 0.5);
    tw->tween_property(probe, "value", 200.0, 0.5);
    // The first step uses 0.5 s of the frame and the other 0.25 s goes to the second, which gets
    // halfway from 100 to 200.
    tree.frame(0.75);
    EXPECT_DOUBLE_EQ(probe->value, 150.0);
}

TEST_F(TweenTest, ParallelModeRunsStepsTogetherUntilChainStartsANewGroup) {
    auto* b = tree.get_root()->make_child<Probe>("B");
    auto tw = create_tween(probe);
    tw->set_parallel(true);
    tw->tween_property(probe, "value", 1.0, 1.0);
    tw->tween_property(b, "value", 1.0, 0.5);
    tw->chain().tween_property(probe, "count", 4, 1.0);
    tw->tween_property(b, "count", 4, 1.0);  // still parallel mode: joins the chained group
    tree.frame(0.5);
    EXPECT_DOUBLE_EQ(probe->value, 0.5);
    EXPECT_DOUBLE_EQ(b->value, 1.0);
    EXPECT_EQ(probe->count, 0);  // the chained group waits for the slower step
    // Half of this frame finishes the first group and the other half takes the chained one to its
    // midpoint, 2 of 4.
    tree.frame(1.0);
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(b->count, 2);
}

TEST_F(TweenTest, StartValueIsReadWhenTheStepBeginsNotWhenItIsCreated) {
    auto tw = create_tween(probe);
    tw->tween_property(probe, "value", 100.0, 1.0);
    tw->tween_property(probe, "value", 0.0, 1.0);
    probe->value = 50.0;  // changed after creation, before the first frame
    tree.frame(0.5);
    // Halfway from 50 to 100. Had the start been read at creation, when value was 0, this would be
    // 50.
    EXPECT_DOUBLE_EQ(probe->value, 75.0);
    tree.frame(1.0);
    EXPECT_DOUBLE_EQ(probe->value, 50.0);  // second step started from 100
}

TEST_F(TweenTest, FromRelativeAndDelayShapeAStep) {
    probe->position = Vector2(5, 5);
    auto tw = create_tween(probe);
    tw->tween_property(probe, "position", Vector2(10, 0), 1.0).as_relative().set_delay(0.5);
    tw->parallel().tween_property(probe, "value", 8.0, 1.0).from(4.0);
    tree.frame(Q);
    EXPECT_EQ(probe->position, Vector2(5, 5));
    probe->position = Vector2(0, 0);  // still in the delay: the step starts from here
    tree.frame(Q);
    // One second in all: the position step is halfway through after its 0.5 s delay and has added
    // (5, 0) to the new start, while value has gone from 4 to 8.
    tree.frame(0.5);
    EXPECT_EQ(probe->position, Vector2(5, 0));
    EXPECT_DOUBLE_EQ(probe->value, 8.0);
    tree.frame(0.5);
    EXPECT_EQ(probe->position, Vector2(10, 0));
}

TEST_F(TweenTest, TransitionsEasesAndValueTypes) {
    auto tw = create_tween(probe);
    // These apply to the whole tween, and a step can replace either one. The position step changes
    // just the ease and so stays quadratic.
    tw->set_trans(Trans::QUAD).set_ease(Ease::IN);
    tw->tween_property(probe, "value", 100.0, 1.0);
    tw->parallel().tween_property(probe, "position", Vector2(100, 100), 1.0).set_ease(Ease::OUT);
    tw->parallel().tween_property(probe, "count", 10, 1.0).set_trans(Trans::LINEAR);
    tw->parallel().tween_property(probe, "modulate", Color(0, 0, 0, 0), 1.0).set_trans(Trans::LINEAR);
    std::vector<double> fed;
    // Hands each interpolated number to a function instead of a property: a quarter, half and all
    // of the way from 10 to 20 gives 12.5, 15 and 20.
    tw->parallel()
        .tween_method(
            nullptr, [&](double v) { fed.push_back(v); }, 10.0, 20.0, 1.0)
        .set_trans(Trans::LINEAR);
    tree.frame(Q);
    EXPECT_EQ(probe->count, 3);  // 2.5 rounds away from zero
    tree.frame(Q);
    // At t = 0.5 quadratic ease-in gives 0.25 and ease-out 0.75, hence 25 here and 75 for the
    // position.
    EXPECT_DOUBLE_EQ(probe->value, 25.0);
    EXPECT_EQ(probe->position, Vector2(75, 75));
    EXPECT_EQ(probe->count, 5);
    EXPECT_EQ(probe->modulate, Color(0.5f, 0.5f, 0.5f, 0.5f));
    tree.frame(0.5);
    EXPECT_EQ(fed, (std::vector<double>{12.5, 15.0, 20.0}));
    EXPECT_EQ(probe->count, 10);
}

TEST_F(TweenTest, ANumberLandsAsThePropertysOwnKind) {
    auto tw = create_tween(probe);
    tw->tween_property(probe, "count", 2.6, 0.5);  // an integer property given a real
    tree.frame(0.5);
    // Rounded to the nearest integer; cutting off the fraction would leave 2.
    EXPECT_EQ(probe->count, 3);
}

TEST_F(TweenTest, ScaledTweensFollowTimeScaleAndRealTimeOnesIgnoreIt) {
    tree.time_scale = 2.0;
    auto scaled = create_tween(probe);
    scaled->tween_property(probe, "value", 1.0, 1.0);
    auto real = create_tween(probe);
    real->set_ignore_time_scale();
    real->tween_property(probe, "position", Vector2(1, 0), 1.0);
    // Half a real second is one scaled second at scale 2: the scaled tween is done and the other
    // is halfway.
    tree.frame(0.5);
    EXPECT_DOUBLE_EQ(probe->value, 1.0);
    EXPECT_FALSE(scaled->is_running());
    EXPECT_EQ(probe->position, Vector2(0.5f, 0));
    tree.frame(0.5);
    EXPECT_FALSE(real->is_running());
}

TEST_F(TweenTest, FreedOwnerStopsTheTweenWithoutTouchingAnythingOrEmitting) {
    auto* owner = tree.get_root()->make_child<Probe>("Owner");
    bool finished = false, called = false;
    auto tw = create_tween(owner);
    tw->tween_property(probe, "value", 100.0, 1.0);
    tw->tween_callback([&] { called = true; });
    tw->finished.connect([&] { finished = true; });
    tree.frame(0.5);
    // Comparing write counts is stricter than comparing values, since it also catches a write that
    // stores the same number again.
    int writes = probe->writes;
    owner->free();
    EXPECT_FALSE(tw->is_running());
    tree.advance(2.0);
    EXPECT_EQ(probe->writes, writes);
    EXPECT_FALSE(called);
    EXPECT_FALSE(finished);
}

TEST_F(TweenTest, FreedTargetStopsTheWholeTween) {
    auto* target = tree.get_root()->make_child<Probe>("Target");
    bool called = false;
    auto tw = create_tween(probe);
    tw->tween_property(target, "value", 100.0, 1.0);
    // Needs nothing from the target, yet must not run: losing a target ends the later steps too,
    // although the tween's owner is still there.
    tw->tween_callback([&] { called = true; });
    tree.frame(0.5);
    target->free();
    tree.advance(2.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tw->is_running());
}

TEST_F(TweenTest, KillStopsWithoutFinishedAndEndlessLoopsRunUntilKilled) {
    int rounds = 0, finished = 0;
    auto tw = create_tween(probe);
    tw->tween_interval(0.5);
    tw->tween_callback([&] { ++rounds; });
    tw->set_loops(0);
    tw->finished.connect([&] { ++finished; });
    // Ten seconds hold 20 rounds of 0.5 s.
    tree.advance(10.0);
    EXPECT_EQ(rounds, 20);
    EXPECT_TRUE(tw->is_running());
    tw->kill();
    tree.advance(1.0);
    EXPECT_EQ(rounds, 20);
    // An endless tween has no last round, and kill does not emit, so the signal stays silent
    // throughout.
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, DegenerateTweensEndInsteadOfHanging) {
    int calls = 0, finished = 0;
    auto endless = create_tween(probe);
    endless->tween_callback([&] { ++calls; });
    // Such a round uses up no time, so repeating it until the frame's time is spent would never
    // end. The tween runs its callback once and then stops.
    endless->set_loops(0);  // zero-length endless loop
    auto empty = create_tween(probe);
    empty->finished.connect([&] { ++finished; });
    tree.frame(Q);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(endless->is_running());
    // A tween without steps counts as complete in its first frame and still emits finished.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(empty->is_running());
}

}  // namespace
}  // namespace cp
