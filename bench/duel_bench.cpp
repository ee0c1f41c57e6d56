// Whole duels per second, headless: a save written from a seed, the set-up,
// turns between the machine and a bot playing random legal cards, and the
// end of the battle with its save write, all in memory with the view that
// shows nothing. A duel that the rules let run on for ever (see the soak
// test) is left by fleeing after 300 player turns.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../tests/game/battle/core/DuelBot.h"
#include "engine/core/Log.h"

namespace {

using namespace cp;

void BM_WholeDuel(benchmark::State& state) {
    LogSink previous = set_log_sink([](std::string_view, std::string_view) {});
    uint64_t seed = 1;
    int64_t turns = 0;
    for (auto _ : state) {
        HeadlessDuel<SilentBattleView> duel(seed++);
        if (!duel.play(300)) duel.core._on_run_pressed();
        turns += duel.player_turns;
        benchmark::DoNotOptimize(duel.core.battle_over);
    }
    set_log_sink(previous);
    state.SetItemsProcessed(state.iterations());
    state.counters["duels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns_per_duel"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeDuel)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
