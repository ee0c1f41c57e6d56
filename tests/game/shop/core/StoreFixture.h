// A StoreCore over in-memory save files, a hand-set clock, a seeded Rng and
// the real daily-quest rules (their spending and achievement writes land in
// the same save), plus a few helpers to set up a save before opening.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/data/CardDatabase.h"
#include "game/save/SaveStore.h"
#include "game/services/core/DailyQuests.h"
#include "game/shop/core/StoreCore.h"

namespace cp::test {

class StoreTest : public ::testing::Test {
protected:
    static constexpr double T0 = 1767225600.5;  // 2026-01-01, with a fraction as the real clock has

    StoreCore& open() {
        core = std::make_unique<StoreCore>(*save, clock, rng, &quests);
        core->open(false);
        return *core;
    }
    ConfigFile saved() { return save->load(); }
    void edit(const std::function<void(ConfigFile&)>& change) { save->update(change); }
    int64_t saved_int(std::string_view section, std::string_view key) { return saved().get_int(section, key, 0); }
    void give_points(int64_t n) {
        edit([&](ConfigFile& c) { c.set_value("player", "points", n); });
    }
    void unlock(const char* achievement) {
        edit([&](ConfigFile& c) { c.set_value("achievements", achievement, true); });
    }
    // Replaces offer `index` in memory with a plain card offer at `price`.
    Dictionary put_offer(int64_t index, int64_t price, const char* card_name = "爪击-") {
        Dictionary offer = core->state.shop_items[index].as_dict();
        offer.set("name", card_name);
        offer.set("type", "card");
        offer.set("price", price);
        offer.set("display_price", price);
        offer.set("full_data", card_row(card_name));
        offer.set("item_data", Dictionary());
        return offer;
    }
    static Dictionary card_row(const char* name) { return CardDatabase::get_card_by_name(name); }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock{T0};
    Rng rng{2024};
    DailyQuests quests{*save, *daily, clock, rng};
    std::unique_ptr<StoreCore> core;
};

}  // namespace cp::test
