// Every screen opened from the main menu the same way, on one big save (8
// pets, each with a 400-card collection and a full deck, items in the bag,
// a tower run under way, every god log filled): the scene change, the
// screen's opening with its reads and writes of the save, the first frame's
// layout and the draw submitted to the null renderer. The main menu itself
// is opened from the pet screen, as a player comes back to it. Last, the
// main menu's idle frame: one frame of the tree and a whole draw of it, with
// the share of idle frames that asked for a redraw (0 when nothing moves).
#include <string>

#include "ScreenBench.h"
#include "engine/core/Log.h"
#include "game/data/GodDatabase.h"
#include "game/deck/core/BagItems.h"
#include "game/menu/core/GodLog.h"

using namespace cp;

namespace {

void fill_save(ConfigFile& cfg) {
    bench::fill_big_pets(cfg);
    cfg.set_value("player", "last_main_menu_pet_id", 2);
    cfg.set_value("player", "points", 5000);
    cfg.set_value("stats", "total_signin_days", 30);
    for (const ItemData& item : ITEM_DATABASE) cfg.set_value("bag", std::string(item.name), 25);
    cfg.set_value("star_tower", "max_n_unlocked", 12);
    cfg.set_value("star_tower", "current_n", 7);
    cfg.set_value("star_tower", "current_progress", 1);
    cfg.set_value("star_tower", "layer_1_cleared", true);
    cfg.set_value("star_tower", "layer_1_max_cleared_n", 15);
    for (const Variant& god : GodDatabase::get_all_god_ids()) GodLog::mark_event_pool_seen(cfg, god.as_string());
}

void open_from_menu(benchmark::State& state, const std::string& scene) {
    bench::open_screen_rounds(state, fill_save, scene, scene == "MainMenu" ? "PetTraining" : "MainMenu");
}

void BM_MainMenuIdleFrame(benchmark::State& state) {
    bench::ScreenGame game(fill_save);
    game.tree.change_scene("MainMenu");
    game.tree.advance(5.0);  // past every opening animation and bubble
    game.renderer->draw_tree(game.tree);
    int64_t frames = 0, asked = 0;
    for (auto _ : state) {
        game.tree.frame(SceneTree::FRAME_SECONDS);
        asked += game.tree.needs_redraw();
        ++frames;
        game.renderer->begin_frame();
        game.renderer->draw_tree(game.tree);
    }
    state.counters["redraws_asked"] = frames ? double(asked) / double(frames) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    // The screens' progress lines would drown the figures.
    cp::set_log_sink([](std::string_view, std::string_view) {});
    for (const char* scene :
         {"MainMenu", "Battle", "StarTower", "DeckBuilder", "PetTraining", "game_store", "player_home"})
        benchmark::RegisterBenchmark((std::string("BM_OpenScreen/") + scene).c_str(), open_from_menu,
                                     std::string(scene))
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MainMenuIdleFrame", BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
