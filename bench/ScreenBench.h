// What the screen-opening benchmarks share: a big save's pets (8 pets, each
// with a 400-card collection and a full deck) and the measured round, which
// opens a screen, runs its first frame and submits its draw to the null
// renderer, then leaves for another screen outside the timing.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "game/GameScenes.h"
#include "game/data/CardDatabase.h"
#include "game/save/SaveStore.h"
#include "game/services/Services.h"

namespace cp::bench {

inline void fill_big_pets(ConfigFile& cfg) {
    const Array& all = CardDatabase::ALL_CARDS();
    Array unlocked;
    for (int pet = 0; pet < 8; ++pet) {
        unlocked.push_back(pet);
        Array collection, deck;
        for (int i = 0; i < 400; ++i) collection.push_back(all[i % all.size()].as_dict().duplicate(true));
        for (int i = 0; i < 18; ++i) deck.push_back(all[(i * 5) % 90].as_dict().duplicate(true));
        cfg.set_value("pets", "collection_" + std::to_string(pet), collection);
        cfg.set_value("pets", "deck_" + std::to_string(pet), deck);
        cfg.set_value("pets", "pet_" + std::to_string(pet) + "_level", 40 + pet);
    }
    cfg.set_value("pets", "unlocked", unlocked);
    cfg.set_value("player", "pet_id", 2);
}

// The game over an in-memory save that `fill` writes: the services, the
// real scene registry and a null renderer.
struct ScreenGame {
    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    Rng rng{7};
    SceneTree tree{true};
    std::unique_ptr<Renderer> renderer = Renderer::create_null();

    template <class Fill>
    explicit ScreenGame(Fill&& fill) {
        save->update(fill);
        install_services(tree, {*save, *daily, clock, rng, nullptr});
        register_game_scenes(tree);
    }
    // One frame, drawn.
    void frame() {
        tree.advance(SceneTree::FRAME_SECONDS);
        renderer->draw_tree(tree);
    }
};

// Opens `scene` once per round over an in-memory save that `fill` writes,
// leaving for `away` between rounds; stops with an error when the screen
// did not open.
template <class Fill>
void open_screen_rounds(benchmark::State& state, Fill&& fill, const std::string& scene, const std::string& away) {
    ScreenGame game(fill);
    for (auto _ : state) {
        game.tree.change_scene(scene);
        game.frame();
        state.PauseTiming();
        if (game.tree.get_current_scene_name() != scene) {
            state.SkipWithError(("did not open " + scene).c_str());
            break;
        }
        game.tree.change_scene(away);
        game.tree.advance(SceneTree::FRAME_SECONDS);
        state.ResumeTiming();
    }
}

}  // namespace cp::bench
