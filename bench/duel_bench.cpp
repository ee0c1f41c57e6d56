// Whole duels per second, headless: a save written from a seed, the set-up,
// turns between the machine and a bot playing random legal cards, and the
// end of the battle with its save write, all in memory with the view that
// shows nothing.
//
// Every round plays the same batch of seeds, so two runs meet the same duels
// and their figures compare. The seeds vary pets, levels, decks, tower
// hand-offs and field effects. Some of them draw field effects under which
// the rules let a duel run on for ever (see the soak test); the bot leaves
// those by fleeing after 300 player turns, and they take about half of the
// turns played. The second benchmark leaves them out, to show what the
// duels that end by their result cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "../tests/game/battle/core/DuelBot.h"

namespace {

using namespace cp;

constexpr int MAX_TURNS = 300;
constexpr uint64_t BATCH = 200;

// Plays one duel; the turns it took.
int play_duel(uint64_t seed) {
    HeadlessDuel<SilentBattleView> duel(seed);
    duel.play(MAX_TURNS);  // flees on its own when the duel cannot end
    benchmark::DoNotOptimize(duel.core.battle_over);
    return duel.player_turns;
}

std::vector<uint64_t> all_seeds() {
    std::vector<uint64_t> seeds;
    for (uint64_t s = 1; s <= BATCH; ++s) seeds.push_back(s);
    return seeds;
}

// The seeds of the batch whose duel ends by its result, found once.
const std::vector<uint64_t>& seeds_ending_by_result() {
    static const std::vector<uint64_t> seeds = [] {
        QuietLog quiet;
        std::vector<uint64_t> out;
        for (uint64_t s : all_seeds()) {
            HeadlessDuel<SilentBattleView> duel(s);
            if (duel.play(MAX_TURNS)) out.push_back(s);
        }
        return out;
    }();
    return seeds;
}

void run_batches(benchmark::State& state, const std::vector<uint64_t>& seeds) {
    QuietLog quiet;
    int64_t turns = 0;
    for (auto _ : state)
        for (uint64_t s : seeds) turns += play_duel(s);
    double duels = static_cast<double>(state.iterations()) * static_cast<double>(seeds.size());
    state.SetItemsProcessed(static_cast<int64_t>(duels));
    state.counters["duels_per_s"] = benchmark::Counter(duels, benchmark::Counter::kIsRate);
    state.counters["turns_per_duel"] = static_cast<double>(turns) / duels;
    state.counters["seeds"] = static_cast<double>(seeds.size());
}

void BM_WholeDuels(benchmark::State& state) { run_batches(state, all_seeds()); }
BENCHMARK(BM_WholeDuels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_WholeDuelsEndingByResult(benchmark::State& state) { run_batches(state, seeds_ending_by_result()); }
BENCHMARK(BM_WholeDuelsEndingByResult)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The instruction count's workload (bench/duel_instructions.sh): seeds 1 to
// FIXED_DUELS, once, with only the duels themselves instrumented.
constexpr uint64_t FIXED_DUELS = 40;
int play_fixed_duels() {
    QuietLog quiet;
    int64_t turns = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (uint64_t s = 1; s <= FIXED_DUELS; ++s) turns += play_duel(s);
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("%llu duels, %lld player turns\n", static_cast<unsigned long long>(FIXED_DUELS),
                static_cast<long long>(turns));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--fixed-duels") == 0) return play_fixed_duels();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
