// The duel screen in the headless game: one frame with ten cards in the
// player's hand while a card flies and a floating number rises, drawn to the
// null renderer (the screen's own work: tree, tweens, layout, draw
// submission) and to the software renderer at 1920 × 1080 (all of it, pixels
// included); and opening the screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/battle/core/LogText.h"
#include "game/data/CardDatabase.h"

using namespace cp;

namespace {

// A battle at the player's first move with ten cards in hand, a card of the
// enemy's hand flying back and forth and a floating number always rising.
struct BusyBattle {
    bench::ScreenGame game{bench::fill_big_pets};
    Battle* battle = nullptr;
    int frame = 0;

    BusyBattle() {
        set_log_sink([](std::string_view, std::string_view) {});
        game.tree.change_scene("Battle");
        game.tree.frame(SceneTree::FRAME_SECONDS);
        battle = dynamic_cast<Battle*>(game.tree.get_current_scene());
        for (int i = 0; i < 600 && !battle->is_opening_done(); ++i) game.tree.frame(SceneTree::FRAME_SECONDS);
        BattleCore& core = *battle->core();
        while (core.player.hand.size() < 10) core._add_card_to_hand(true, CardDatabase::get_card_by_name("爪击"));
        for (int i = 0; i < 60; ++i) game.tree.frame(SceneTree::FRAME_SECONDS);
    }

    void step() {
        if (frame % 18 == 0) {
            std::vector<Card*> enemy = battle->hand_widgets(false);
            if (!enemy.empty()) enemy.front()->fly_to_attack(frame % 36 ? Vector2(860, 300) : Vector2(500, 40));
        }
        if (frame % 30 == 0) battle->spawn_damage_label_at({1340, 380}, signed_num('-', frame % 40));
        ++frame;
        game.tree.frame(SceneTree::FRAME_SECONDS);
    }
};

void frames(benchmark::State& state, Renderer& renderer) {
    BusyBattle b;
    for (auto _ : state) {
        b.step();
        renderer.begin_frame();
        renderer.draw_tree(b.game.tree);
        renderer.end_frame();
    }
    state.counters["hand"] = static_cast<double>(b.battle->hand_widgets(true).size());
}

void BM_BattleFrameNullRenderer(benchmark::State& state) {
    auto renderer = Renderer::create_null();
    frames(state, *renderer);
}
BENCHMARK(BM_BattleFrameNullRenderer)->Unit(benchmark::kMillisecond);

void BM_BattleFrameSoftwareRenderer(benchmark::State& state) {
    auto renderer = Renderer::create_headless(1920, 1080);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    frames(state, *renderer);
}
BENCHMARK(BM_BattleFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// From the scene change to the first frame drawn: the board built, the
// player loaded, the battle set up as far as its first wait.
void BM_OpenBattleScreen(benchmark::State& state) {
    set_log_sink([](std::string_view, std::string_view) {});
    bench::open_screen_rounds(state, bench::fill_big_pets, "Battle", "StarTower");
}
BENCHMARK(BM_OpenBattleScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
