// Opening a layer's challenge popup of the Star Tower with its 21 difficulty
// cells, on a big save with a run under way (screens_bench opens the screen
// itself, with the others).
#include "ScreenBench.h"
#include "game/battle/StarTower.h"

using namespace cp;

namespace {

void fill_tower_save(ConfigFile& cfg) {
    bench::fill_big_pets(cfg);
    cfg.set_value("star_tower", "max_n_unlocked", 12);
    cfg.set_value("star_tower", "current_n", 7);
    cfg.set_value("star_tower", "current_progress", 1);
    cfg.set_value("star_tower", "layer_1_cleared", true);
    cfg.set_value("star_tower", "layer_1_max_cleared_n", 15);
}

void BM_OpenChallengePopup(benchmark::State& state) {
    bench::ScreenGame game(fill_tower_save);
    game.tree.change_scene("StarTower");
    game.frame();
    auto* tower = dynamic_cast<StarTower*>(game.tree.get_current_scene());
    if (!tower) {
        state.SkipWithError("the tower did not open");
        return;
    }
    for (auto _ : state) {
        tower->_show_challenge_popup(2);
        game.frame();
        state.PauseTiming();
        tower->_close_popup();
        game.tree.advance(SceneTree::FRAME_SECONDS);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChallengePopup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
