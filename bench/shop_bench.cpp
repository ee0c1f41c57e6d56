// The gacha and the store screen, release, in memory.
//
// BM_GachaPulls: 100,000 pulls through the engine per round, as 10,000 paid
// ten-pulls with every write of a real action (payment, grants, counters,
// record, daily reports and achievements) into in-memory save files. Every
// card won goes to eight collections, so the save is set back to a player's
// save every 100 actions; otherwise it would grow by 30,000 cards a round.
// BM_GachaRolls: the rolls alone (perform_single_pull).
// BM_OpenStore: opening the store screen in a headless tree, to its first
// frame drawn by the null renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "game/GameScenes.h"
#include "game/data/CardDatabase.h"
#include "game/save/SaveStore.h"
#include "game/services/Services.h"
#include "game/services/core/DailyQuests.h"
#include "game/shop/core/StoreCore.h"

namespace {

using namespace cp;

// A played save: eight pets with 120 cards each, points for every pull.
ConfigFile player_save() {
    ConfigFile cfg;
    cfg.set_value("player", "points", int64_t(1) << 40);
    cfg.set_value("pets", "unlocked", Array{0, 1, 2, 3});
    const Array& cards = CardDatabase::ALL_CARDS();
    for (int pet = 0; pet < 8; ++pet) {
        Array collection;
        for (int i = 0; i < 120; ++i) collection.push_back(cards[i % 90].as_dict().duplicate(true));
        cfg.set_value("pets", "collection_" + std::to_string(pet), collection);
    }
    return cfg;
}

void BM_GachaPulls(benchmark::State& st) {
    auto save = SaveStore::in_memory("save_data.cfg");
    auto daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    Rng rng(7);
    DailyQuests quests(*save, *daily, clock, rng);
    quests.start();
    const ConfigFile base = player_save();
    int64_t pulls = 0;
    for (auto _ : st) {
        for (int block = 0; block < 100; ++block) {
            st.PauseTiming();
            save->save(base);
            StoreCore core(*save, clock, rng, &quests);
            core.open(false);
            st.ResumeTiming();
            for (int action = 0; action < 100; ++action) {
                PullAction a = core.gacha.pull_gacha(10);
                core.gacha.finish_presentation();
                benchmark::DoNotOptimize(a.results);
                pulls += a.results.size();
            }
        }
    }
    st.SetItemsProcessed(pulls);
}
BENCHMARK(BM_GachaPulls)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GachaRolls(benchmark::State& st) {
    auto save = SaveStore::in_memory("save_data.cfg");
    ManualClock clock;
    Rng rng(7);
    StoreCore core(*save, clock, rng, nullptr);
    core.open(false);
    for (auto _ : st) {
        for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(core.gacha.perform_single_pull());
    }
    st.SetItemsProcessed(st.iterations() * 100000);
}
BENCHMARK(BM_GachaRolls)->Unit(benchmark::kMillisecond);

void BM_OpenStore(benchmark::State& st) {
    auto save = SaveStore::in_memory("save_data.cfg");
    auto daily = SaveStore::in_memory("daily_quests.cfg");
    save->save(player_save());
    ManualClock clock;
    Rng rng(7);
    SceneTree tree(true);
    auto renderer = Renderer::create_null();
    install_services(tree, {*save, *daily, clock, rng, nullptr});
    register_game_scenes(tree);
    tree.change_scene("MainMenu");
    tree.frame(SceneTree::FRAME_SECONDS);
    for (auto _ : st) {
        tree.change_scene("game_store");
        tree.frame(SceneTree::FRAME_SECONDS);
        renderer->draw_tree(tree);
        st.PauseTiming();
        Node* scene = tree.get_current_scene();
        if (!scene || !scene->find_child("UPOptions")) {
            st.SkipWithError("the store did not open");
            break;
        }
        tree.change_scene("MainMenu");
        tree.frame(SceneTree::FRAME_SECONDS);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
