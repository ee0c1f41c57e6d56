// Opening the pet screen on a big save (8 pets, each with a 400-card
// collection and a full deck, every item held): building the widgets,
// loading and writing the pets' state, the first frame's layout and draw
// submission to the null renderer.
#include "ScreenBench.h"
#include "game/deck/core/BagItems.h"

using namespace cp;

namespace {

void BM_OpenPetTraining(benchmark::State& state) {
    auto fill = [](ConfigFile& cfg) {
        bench::fill_big_pets(cfg);
        for (const ItemData& item : ITEM_DATABASE) cfg.set_value("bag", std::string(item.name), 25);
    };
    bench::open_screen_rounds(state, fill, "PetTraining", "MainMenu");
}
BENCHMARK(BM_OpenPetTraining)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
