// The deck builder on a large collection: opening the screen (store load
// with its repair and first save, every tile built, laid out and drawn to
// the null renderer), opening it on a saved deck far past its 18 cards, and
// one rebuild of the collection view for a search text. Headless, with both
// save files in memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"
#include "game/GameScenes.h"
#include "game/data/CardDatabase.h"
#include "game/deck/DeckBuilder.h"
#include "game/services/Services.h"

namespace {

using namespace cp;

constexpr int COLLECTION = 400;

struct Game {
    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    Rng rng{7};
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>(true);
    std::unique_ptr<Renderer> renderer = Renderer::create_null();

    Game() {
        write_pet(0);
        install_services(*tree, {*save, *daily, clock, rng, nullptr});
        register_game_scenes(*tree);
    }
    // 400 copies over the whole catalogue, as a long-time player's pet holds,
    // and a saved deck of `deck_cards` copies.
    void write_pet(int deck_cards) {
        save->update([&](ConfigFile& c) {
            c.set_value("player", "pet_id", 0);
            c.set_value("pets", "collection_0", copies(COLLECTION));
            c.set_value("pets", "deck_0", copies(deck_cards));
            c.set_value("pets", "initial_cards_granted_0", true);
        });
    }
    static Array copies(int count) {
        Array out;
        const Array& all = CardDatabase::ALL_CARDS();
        for (int i = 0; i < count; ++i) out.push_back(all[(i * 7) % all.size()].as_dict().duplicate(true));
        return out;
    }
    DeckBuilder* open() {
        tree->change_scene("DeckBuilder");
        tree->frame(SceneTree::FRAME_SECONDS);
        draw();
        return dynamic_cast<DeckBuilder*>(tree->get_current_scene());
    }
    void draw() {
        renderer->begin_frame();
        renderer->draw_tree(*tree);
    }
};

void BM_OpenDeckBuilder(benchmark::State& state) {
    Game game;
    for (auto _ : state) benchmark::DoNotOptimize(game.open());
}
BENCHMARK(BM_OpenDeckBuilder)->Unit(benchmark::kMillisecond);

// A saved deck of 100,000 copies (a hand-edited or damaged save): the copies
// past the first 18 go to the collection as the screen opens. Each round
// opens on the long deck again, since the opening saves the trimmed one.
void BM_OpenDeckBuilderOnLongDeck(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.tree->change_scene("MainMenu");
        game.tree->frame(SceneTree::FRAME_SECONDS);
        game.write_pet(100000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.open());
    }
}
BENCHMARK(BM_OpenDeckBuilderOnLongDeck)->Unit(benchmark::kMillisecond);

// The rebuild the search box asks for 0.3 s after typing "守护" over the
// whole collection shown, with its layout and draw.
void BM_SearchCollection(benchmark::State& state) {
    Game game;
    DeckBuilder* builder = game.open();
    auto show = [&](const char* text) {
        builder->filters().search_text = text;
        builder->_refresh_collection_ui();
        Control::flush_layout();
        game.draw();
    };
    for (auto _ : state) {
        state.PauseTiming();
        show("");
        state.ResumeTiming();
        show("守护");
    }
}
BENCHMARK(BM_SearchCollection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
