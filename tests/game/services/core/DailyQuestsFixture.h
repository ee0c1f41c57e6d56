// A DailyQuests over in-memory save files, a hand-set clock and a seeded Rng.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/save/SaveStore.h"
#include "game/services/core/DailyQuests.h"

namespace cp::test {

// Gives each test fresh in-memory stores, a clock at 9:00 on 10 March 2026 and an Rng with a fixed
// seed. A DailyQuests works on the stores it was built with, so a test that replaces save or daily
// must call start() or build another one before going on.
class DailyQuestsTest : public ::testing::Test {
protected:
    void SetUp() override { clock.set_local(2026, 3, 10, 9); }

    DailyQuests& start() {
        quests = std::make_unique<DailyQuests>(*save, *daily, clock, rng);
        quests->start();
        return *quests;
    }
    // Loads from the store on each call, so checks see what was really written and not what
    // DailyQuests holds in memory.
    ConfigFile saved() { return save->load(); }
    ConfigFile daily_file() { return daily->load(); }
    void edit_save(const std::function<void(ConfigFile&)>& change) { save->update(change); }
    // A pet's collection holding these cards.
    void give_cards(int pet, const Array& cards) {
        edit_save([&](ConfigFile& c) { c.set_value("pets", "collection_" + std::to_string(pet), cards); });
    }
    int64_t save_int(std::string_view section, std::string_view key) { return saved().get_int(section, key, 0); }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    Rng rng{12345};
    // Declared last and so destroyed first, while the stores, clock and Rng it uses still exist.
    std::unique_ptr<DailyQuests> quests;
};

inline Dictionary card(std::string name, std::string base = {}) {
    Dictionary d{{"name", name}};
    if (!base.empty()) d["base_name"] = base;
    return d;
}

}  // namespace cp::test
