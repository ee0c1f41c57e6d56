// Opening the main menu on a big save (8 pets with big collections and full
// decks, every god log filled): the opening's reads and writes of the save,
// the start-up checks, building the widgets and the daily panel, the first
// frame's layout and draw submission to the null renderer.
#include "ScreenBench.h"
#include "game/data/GodDatabase.h"
#include "game/menu/core/GodLog.h"

using namespace cp;

namespace {

void BM_OpenMainMenu(benchmark::State& state) {
    auto fill = [](ConfigFile& cfg) {
        bench::fill_big_pets(cfg);
        cfg.set_value("player", "last_main_menu_pet_id", 2);
        cfg.set_value("stats", "total_signin_days", 30);
        for (const Variant& god : GodDatabase::get_all_god_ids()) GodLog::mark_event_pool_seen(cfg, god.as_string());
    };
    bench::open_screen_rounds(state, fill, "MainMenu", "StarTower");
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
