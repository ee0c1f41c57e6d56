/*
 * Runs coroutine tasks against a SceneTree and checks when they resume, what value they hand on
 * and when their frames are destroyed. A task runs at once up to the first await that has to wait;
 * after that, tree.frame or tree.advance moves time on and resumes it. Its owner is the node of a
 * member coroutine, else the active TaskOwnerScope, the task that is running or the root, and
 * freeing that node destroys the task. Most tests start tasks, step the tree, free something and
 * then look at flags or counters written through references.
 */
#include "engine/time/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/SceneTree.h"
#include "engine/time/Probe.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/Tween.h"

namespace cp {
namespace {

using test::Probe;
using Log = std::vector<std::string>;

constexpr double Q = 0.25;

// Counts the frames whose locals are still alive: destroyed frames drop to 0.
struct Alive {
    explicit Alive(int& n) : count(n) { ++count; }
    ~Alive() { --count; }
    // The destructor writes through this reference, so the counter must outlive the coroutine
    // frame that holds the Alive.
    int& count;
};

// A node with member coroutines: they belong to it whoever calls them.
class Actor : public Probe {
public:
    using Probe::Probe;
    Task<> blink(Log& log, int& alive) {
        Alive a(alive);
        co_await wait(1.0);
        log.push_back("blinked");
    }
    // Waits a full second before it has a value, which leaves time to await it twice or to free
    // its node first.
    Task<int> answer_later() {
        co_await wait(1.0);
        co_return 42;
    }
};

Task<int> child(Log& log) {
    log.push_back("child start");
    co_await next_frame();
    log.push_back("child end");
    co_return 7;
}

Task<> parent(Log& log, int& got) {
    log.push_back("parent start");
    // Suspends here until child returns, so the parent's last entry comes after "child end" and
    // carries the 7.
    got = co_await child(log);
    log.push_back("parent got " + std::to_string(got));
}

Task<> wait_for(double seconds, bool real, TimeSystem& time, double& resumed_at) {
    if (real)
        co_await wait_real(seconds);
    else
        co_await wait(seconds);
    // Records real time even for a scaled wait, so both kinds can be compared on one clock.
    resumed_at = time.real_time();
}

Task<> sleeper(double seconds, int& alive, bool& resumed) {
    Alive a(alive);
    co_await wait(seconds);
    resumed = true;
}

class TaskTest : public ::testing::Test {
protected:
    // Declared first because the two nodes below are made from its root; members are initialised
    // in declaration order.
    SceneTree tree;
    Probe* owner = tree.get_root()->make_child<Probe>("Owner");
    Probe* other = tree.get_root()->make_child<Probe>("Other");
};

TEST_F(TaskTest, StartsAtOnceRunsToItsFirstAwaitAndHandsItsValueToTheAwaiter) {
    Log log;
    int got = 0;
    Task<> t = parent(log, got);
    // Nothing has stepped the tree yet: the call itself ran both coroutines up to next_frame in
    // the child.
    EXPECT_EQ(log, (Log{"parent start", "child start"}));
    EXPECT_FALSE(t.done());
    tree.frame(Q);
    // One frame is enough for both: the child finishes and its awaiter goes on within the same
    // step.
    EXPECT_EQ(log, (Log{"parent start", "child start", "child end", "parent got 7"}));
    EXPECT_TRUE(t.done());
    EXPECT_FALSE(t.was_cancelled());
}

TEST_F(TaskTest, SeveralTasksAwaitingOneTaskAllGetItsValue) {
    auto* actor = tree.get_root()->make_child<Actor>("Actor");
    Task<int> shared = actor->answer_later();
    // The handle is taken by value, so each waiting coroutine keeps its own copy, and all copies
    // refer to the one shared task.
    auto await_it = [](Task<int> t, int& out) -> Task<> { out = co_await t; };
    int a = 0, b = 0;
    await_it(shared, a);
    await_it(shared, b);
    tree.advance(1.0);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 42);
    int c = 0;
    await_it(shared, c);  // already finished: no suspension
    EXPECT_EQ(c, 42);
}

TEST_F(TaskTest, AFinishedTaskIsDoneAndItsAwaiterGoesOnAtOnce) {
    Task<> first = Task<>::finished();
    EXPECT_TRUE(first.done());
    EXPECT_FALSE(first.was_cancelled());
    Log log;
    auto await_it = [](Task<> t, Log& out) -> Task<> {
        co_await t;
        out.push_back("after");
    };
    Task<> waiter = await_it(Task<>::finished(), log);
    EXPECT_EQ(log, Log{"after"}) << "no frame needed";
    EXPECT_TRUE(waiter.done());
    EXPECT_TRUE(Task<>::finished().done()) << "awaiting it left it finished for the next";

    // A finished task with a result type carries the value it was made with, readable through
    // result or by awaiting it.
    Task<int> seven = Task<int>::finished(7);
    EXPECT_TRUE(seven.done());
    EXPECT_EQ(seven.result(), 7);
    int got = 0;
    auto take = [](Task<int> t, int& out) -> Task<> { out = co_await t; };
    take(seven, got);
    EXPECT_EQ(got, 7);
}

TEST_F(TaskTest, ScaledWaitsFollowTimeScaleRealWaitsDoNot) {
    tree.time_scale = 2.0;
    double scaled_at = -1, real_at = -1;
    wait_for(1.0, false, tree.time(), scaled_at);
    wait_for(1.0, true, tree.time(), real_at);
    // Each frame is 0.25 s real and 0.5 s scaled, so the scaled wait ends after two frames, at 0.5
    // s, and the real one after four, at 1.0 s.
    for (int i = 0; i < 4; ++i) tree.frame(Q);
    EXPECT_DOUBLE_EQ(scaled_at, 0.5);
    EXPECT_DOUBLE_EQ(real_at, 1.0);
}

TEST_F(TaskTest, FrameWaitsCountFramesAndAZeroWaitStillLetsAFramePass) {
    std::vector<uint64_t> frames;
    auto stepper = [&]() -> Task<> {
        co_await next_frame();
        frames.push_back(tree.get_frame_count());
        co_await wait_frames(3);
        frames.push_back(tree.get_frame_count());
        for (int i = 0; i < 3; ++i) {
            co_await wait(0.0);
            frames.push_back(tree.get_frame_count());
        }
    };
    TaskOwnerScope scope(owner);
    stepper();
    for (int i = 0; i < 10; ++i) tree.frame(Q);
    // next_frame resumes in frame 1 and wait_frames(3) in frame 4. Each zero wait then costs one
    // more frame, giving 5, 6 and 7; without that a loop on wait(0.0) would never give control
    // back.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 4, 5, 6, 7}));
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
    int checks = 0;
    bool flag = false, done = false;
    auto waiter = [&]() -> Task<> {
        co_await wait_until([&] {
            ++checks;
            return flag;
        });
        done = true;
    };
    waiter();
    EXPECT_EQ(checks, 1);  // checked at the co_await
    tree.frame(Q);
    tree.frame(Q);
    // The check at the co_await plus one in each of the two frames.
    EXPECT_EQ(checks, 3);
    flag = true;
    tree.frame(Q);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 4);

    done = false;
    // The flag is still true, so the first check passes and the coroutine finishes inside this
    // call, with no frame in between.
    waiter();
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, FreeingTheOwnerDestroysItsWaitingTasksAtOnce) {
    int alive = 0;
    bool resumed = false, other_resumed = false;
    Task<> t;
    {
        TaskOwnerScope scope(owner);
        t = sleeper(1.0, alive, resumed);
    }
    // The returned handle is dropped here, yet the task lives on and resumes later: its owner
    // keeps it going, not the handle.
    sleeper(1.0, alive, other_resumed);  // no scope: owned by the root
    EXPECT_EQ(alive, 2);
    tree.frame(Q);
    owner->free();
    EXPECT_EQ(alive, 1);
    // A cancelled task also reports done, so was_cancelled is what tells it from one that ran to
    // its end.
    EXPECT_TRUE(t.done());
    EXPECT_TRUE(t.was_cancelled());
    tree.advance(2.0);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(other_resumed);
}

TEST_F(TaskTest, MemberCoroutinesBelongToTheirNodeAndNestedTasksInheritTheOwner) {
    auto* actor = tree.get_root()->make_child<Actor>("Actor");
    Log log;
    int alive = 0;
    bool nested_resumed = false;
    {
        TaskOwnerScope scope(owner);  // does not override a member coroutine's own node
        actor->blink(log, alive);
    }
    auto starter = [&](Actor* a) -> Task<> {
        co_await next_frame();
        sleeper(5.0, alive, nested_resumed);  // created while a task of `a` runs
    };
    starter(actor);  // a lambda is not a member: owned by the root...
    {
        TaskOwnerScope scope(actor);
        starter(actor);  // ...unless started under the actor's scope
    }
    tree.frame(Q);
    // The blink is one and each starter has by now made a sleeper, which gives three.
    EXPECT_EQ(alive, 3);
    actor->free();
    EXPECT_EQ(alive, 1);  // the blink and the sleeper started under the actor's scope are gone
    // Long enough for the 5 s sleeper that is left; the blink would have logged after 1 s had it
    // survived.
    tree.advance(6.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(nested_resumed);
}

TEST_F(TaskTest, OwnerFreedWhileTheTaskAwaitsATween) {
    int alive = 0;
    bool resumed = false;
    auto tw = create_tween(other);
    // The tween belongs to `other`, while the task below belongs to `owner`, so freeing one must
    // leave the other running.
    tw->tween_property(other, "value", 1.0, 1.0);
    // Coroutine lambdas keep their captures in the closure: it must outlive the task.
    auto awaiter = [&](TweenRef tween) -> Task<> {
        Alive a(alive);
        co_await *tween;
        resumed = true;
    };
    {
        TaskOwnerScope scope(owner);
        awaiter(tw);
    }
    tree.frame(Q);
    owner->free();
    EXPECT_EQ(alive, 0);
    tree.advance(2.0);
    EXPECT_FALSE(resumed);
    EXPECT_DOUBLE_EQ(other->value, 1.0);  // the tween itself went on
}

TEST_F(TaskTest, TweenGoneWhileAwaitedResumesTheTaskAsFinished) {
    std::vector<std::string> seen;
    auto await_tween = [&](TweenRef tween, std::string name) -> Task<> {
        // The await yields true when the tween played to its end and false when it was stopped
        // early.
        bool played = co_await *tween;
        seen.push_back(name + (played ? ": played" : ": stopped"));
    };
    auto by_owner = create_tween(owner);
    by_owner->tween_property(other, "value", 1.0, 10.0);
    auto killed = create_tween(other);
    killed->tween_property(other, "position", Vector2(1, 1), 10.0);
    auto normal = create_tween(other);
    normal->tween_interval(0.5);
    // No owner scope here: the waiting tasks belong to the root, since under `owner` they would be
    // destroyed with it and report nothing.
    await_tween(by_owner, "owner freed");
    await_tween(killed, "killed");
    await_tween(normal, "finished");
    tree.frame(Q);
    owner->free();
    killed->kill();
    EXPECT_TRUE(seen.empty());  // wakes happen inside the next step
    tree.frame(Q);
    // The 0.5 s interval ends in this second frame too, so one step wakes all three tasks, the
    // stopped ones ahead of the finished one.
    EXPECT_EQ(seen, (std::vector<std::string>{"owner freed: stopped", "killed: stopped", "finished: played"}));
}

TEST_F(TaskTest, AwaitingATaskWhoseOwnerIsFreedResumesWithTheDefaultValue) {
    auto* actor = tree.get_root()->make_child<Actor>("Actor");
    // Starts at -1 so that the default value 0 can be told from a task that did not resume.
    int got = -1;
    Task<int> inner = actor->answer_later();
    auto outer = [&]() -> Task<> { got = co_await inner; };
    {
        // The outer task has a different owner from the inner one, so it outlives the inner task's
        // cancellation and can see its result.
        TaskOwnerScope scope(owner);
        outer();
    }
    tree.frame(Q);
    actor->free();
    EXPECT_TRUE(inner.was_cancelled());
    tree.frame(Q);
    EXPECT_EQ(got, 0);
}

TEST_F(TaskTest, SignalWaitsYieldTheEmittedValuesOrDefaultsWhenTheEmitterIsFreed) {
    Signal<int, std::string> pair;
    int got = -1;
    std::tuple<int, std::string> both;
    auto listen = [&](Probe* emitter) -> Task<> { got = co_await wait_signal(emitter->poked); };
    auto listen_pair = [&]() -> Task<> { both = co_await wait_signal(pair); };
    listen(other);
    listen_pair();
    other->poked.emit(5);
    pair.emit(2, "two");
    // Emitting stores the values for the waiter but does not run it, so the emitter's code is not
    // interrupted by the task.
    EXPECT_EQ(got, -1);  // resumed inside the next step
    tree.frame(Q);
    EXPECT_EQ(got, 5);
    EXPECT_EQ(both, std::make_tuple(2, std::string("two")));

    listen(other);
    other->free();
    tree.frame(Q);
    // The earlier 5 is replaced by a default-constructed int, which proves that the second wait
    // did resume.
    EXPECT_EQ(got, 0);
}

TEST_F(TaskTest, ATaskWhoseOwnerIsFreedStopsListeningToTheSignal) {
    int alive = 0, got = -1;
    auto listen = [&]() -> Task<> {
        Alive a(alive);
        got = co_await wait_signal(other->poked);
    };
    {
        TaskOwnerScope scope(owner);
        listen();
    }
    EXPECT_EQ(other->poked.get_connection_count(), 1);
    owner->free();
    EXPECT_EQ(alive, 0);
    // Destroying the frame also removes its connection, otherwise the emit below would reach a
    // coroutine that no longer exists.
    EXPECT_EQ(other->poked.get_connection_count(), 0);
    other->poked.emit(9);
    tree.frame(Q);
    EXPECT_EQ(got, -1);
}

TEST_F(TaskTest, ATaskThatFreesItsOwnOwnerRunsOnlyToItsNextAwait) {
    int step = 0, alive = 0;
    bool sibling_resumed = false;
    auto self_destruct = [&](Probe* self) -> Task<> {
        Alive a(alive);
        co_await next_frame();
        // The coroutine is running on the frame that its owner's death condemns. The frame
        // therefore stays until the next co_await, which is why step still reaches 1 but not 2.
        self->free();
        step = 1;
        co_await next_frame();
        step = 2;
    };
    {
        TaskOwnerScope scope(owner);
        self_destruct(owner);
        sleeper(1.0, alive, sibling_resumed);
    }
    tree.frame(Q);
    EXPECT_EQ(step, 1);
    // The sibling was only waiting, so it goes as well, and both Alive counts are given back.
    EXPECT_EQ(alive, 0);
    tree.advance(2.0);
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(sibling_resumed);
}

TEST_F(TaskTest, DestroyingTheTreeDestroysEveryPendingTask) {
    int alive = 0;
    {
        // First in the block, so destroyed last: the signal, the tween handle and the lambdas
        // below go before the tree does. The counter sits outside because the Alive destructors
        // still write to it then.
        SceneTree local;
        auto* node = local.get_root()->make_child<Probe>("Node");
        auto tw = create_tween(node);
        tw->tween_interval(100.0);
        Signal<> never;
        TaskOwnerScope scope(node);
        auto many = [&]() -> Task<> {
            Alive a(alive);
            co_await wait(100.0);
        };
        auto on_tween = [&](TweenRef t) -> Task<> {
            Alive a(alive);
            co_await *t;
        };
        auto on_signal = [&]() -> Task<> {
            Alive a(alive);
            co_await wait_signal(never);
        };
        many();
        on_tween(tw);
        on_signal();
        local.frame(Q);
        // One task waits on time, one on a tween and one on a signal, so each kind of wait is
        // pending when the tree goes.
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace

// A plain TEST, because the fixture would create a tree. With none there is nothing to resume a
// task later, so the waits must not suspend, not even on a condition that stays false.
TEST(TaskWithoutTree, WaitsCompleteAtOnce) {
    ASSERT_EQ(SceneTree::current(), nullptr);
    auto quick = []() -> Task<int> {
        co_await wait(5.0);
        co_await next_frame();
        co_await wait_until([] { return false; });
        co_return 3;
    };
    Task<int> t = quick();
    EXPECT_TRUE(t.done());
    EXPECT_EQ(t.result(), 3);
}

}  // namespace cp
