// Cost of one frame of the time system under a busy duel: 2,000 running
// tweens and 500 coroutines waiting on timers, re-arming as they wake.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Task.h"
#include "engine/time/TimeSystem.h"
#include "engine/time/Tween.h"

namespace {

using namespace cp;

// Tweens address their target by property name; these overrides map the two names used below to
// plain fields and report any other name as not handled.
class Sprite : public Node {
public:
    using Node::Node;
    Vector2 position;
    double alpha = 1.0;
    bool set_property(std::string_view name, const Variant& v) override {
        if (name == "position") {
            position = v.as_vector2();
            return true;
        }
        if (name == "alpha") {
            alpha = v.as_float();
            return true;
        }
        return false;
    }
    Variant get_property(std::string_view name) const override {
        if (name == "position") return position;
        if (name == "alpha") return alpha;
        return {};
    }
};

constexpr Trans TRANS[] = {Trans::LINEAR, Trans::SINE, Trans::CUBIC, Trans::ELASTIC, Trans::BOUNCE, Trans::BACK};

// The loop has no exit, so a coroutine goes back to waiting after each wake. The counter is held
// by reference and has to outlive the last wake.
Task<> idle_loop(double period, uint64_t& wakes) {
    for (;;) {
        co_await wait(period);
        ++wakes;
    }
}

struct BusyDuel {
    SceneTree tree;
    std::vector<TweenRef> tweens;
    uint64_t wakes = 0;

    BusyDuel() {
        Rng rng(7);
        std::vector<Sprite*> sprites;
        for (int i = 0; i < 200; ++i) sprites.push_back(tree.get_root()->make_child<Sprite>("S"));
        for (int i = 0; i < 2000; ++i) {
            // The 2,000 tweens fall on 200 sprites, ten each. Since 200 is even, a sprite keeps
            // the parity of i: sprite 3 gets tweens 3, 203, 403 and so on, all odd, so it animates
            // alpha and never position.
            Sprite* s = sprites[i % sprites.size()];
            auto tw = create_tween(s);
            tw->set_loops(0).set_trans(TRANS[i % std::size(TRANS)]).set_ease(Ease::OUT);
            double d = rng.randf_range(0.2, 1.5);
            if (i % 2 == 0) {
                tw->tween_property(s, "position", Vector2(rng.randf_range(0, 1920), 500), d);
                tw->tween_property(s, "position", Vector2(0, 0), d);
            } else {
                tw->tween_property(s, "alpha", 0.0, d);
                // Ends on alpha's starting value, so a repeated pass begins without a jump.
                tw->tween_property(s, "alpha", 1.0, d);
            }
            tweens.push_back(tw);
        }
        // Set up before the coroutines start, so that they start with the first sprite as their
        // owner.
        TaskOwnerScope scope(sprites[0]);
        for (int i = 0; i < 500; ++i) idle_loop(rng.randf_range(0.1, 2.0), wakes);
    }
};

void BM_TimeSystemStep(benchmark::State& state) {
    BusyDuel duel;
    // The duel is built outside the timed loop, and only the time system advances here;
    // BM_WholeFrame runs the tree's full frame on the same load.
    for (auto _ : state) duel.tree.time().step(SceneTree::FRAME_SECONDS, SceneTree::FRAME_SECONDS);
    benchmark::DoNotOptimize(duel.wakes);
}
BENCHMARK(BM_TimeSystemStep)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    BusyDuel duel;
    for (auto _ : state) duel.tree.frame(SceneTree::FRAME_SECONDS);
    benchmark::DoNotOptimize(duel.wakes);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
