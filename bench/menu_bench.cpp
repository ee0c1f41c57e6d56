// Opening the main menu on a big save (8 pets, each with a 400-card
// collection and a full deck, every god log filled): the opening's reads
// and writes of the save, the start-up checks, building the widgets and the
// daily panel, the first frame's layout and draw submission to the null
// renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Rng.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "game/GameScenes.h"
#include "game/data/CardDatabase.h"
#include "game/data/GodDatabase.h"
#include "game/menu/core/GodLog.h"
#include "game/save/SaveStore.h"
#include "game/services/Services.h"

using namespace cp;

namespace {

void fill_big_save(SaveStore& save) {
    save.update([](ConfigFile& cfg) {
        const Array& all = CardDatabase::ALL_CARDS();
        Array unlocked;
        for (int pet = 0; pet < 8; ++pet) {
            unlocked.push_back(pet);
            Array collection, deck;
            for (int i = 0; i < 400; ++i) collection.push_back(all[i % all.size()].as_dict().duplicate(true));
            for (int i = 0; i < 18; ++i) deck.push_back(all[(i * 5) % 90].as_dict().duplicate(true));
            cfg.set_value("pets", "collection_" + std::to_string(pet), collection);
            cfg.set_value("pets", "deck_" + std::to_string(pet), deck);
        }
        cfg.set_value("pets", "unlocked", unlocked);
        cfg.set_value("player", "pet_id", 2);
        cfg.set_value("player", "last_main_menu_pet_id", 2);
        cfg.set_value("stats", "total_signin_days", 30);
        for (const Variant& god : GodDatabase::get_all_god_ids()) GodLog::mark_event_pool_seen(cfg, god.as_string());
    });
}

void BM_OpenMainMenu(benchmark::State& state) {
    auto save = SaveStore::in_memory("save_data.cfg");
    auto daily = SaveStore::in_memory("daily_quests.cfg");
    fill_big_save(*save);
    ManualClock clock;
    Rng rng(7);
    SceneTree tree(true);
    install_services(tree, {*save, *daily, clock, rng, nullptr});
    register_game_scenes(tree);
    std::unique_ptr<Renderer> renderer = Renderer::create_null();
    for (auto _ : state) {
        tree.change_scene("MainMenu");
        tree.advance(SceneTree::FRAME_SECONDS);
        renderer->draw_tree(tree);
        state.PauseTiming();
        tree.change_scene("StarTower");
        tree.advance(SceneTree::FRAME_SECONDS);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
