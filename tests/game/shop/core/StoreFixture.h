// A StoreCore over in-memory save files, a hand-set clock, a seeded Rng and
// the real daily-quest rules (their spending and achievement writes land in
// the same save), plus a few helpers to set up a save before opening; and
// the same store over real files, for a paid action killed at its writes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/data/CardDatabase.h"
#include "game/save/SaveStore.h"
#include "game/services/core/DailyQuests.h"
#include "game/shop/core/StoreCore.h"
#include "support/KillAtWrite.h"
#include "support/TempDir.h"

namespace cp::test {

// Replaces offer `index` of an open store in memory with a plain card offer at `price`.
inline Dictionary put_card_offer(StoreCore& core, int64_t index, int64_t price, const char* card_name = "爪击-") {
    Dictionary offer = core.state.shop_items[index].as_dict();
    offer.set("name", card_name);
    offer.set("type", "card");
    offer.set("price", price);
    offer.set("display_price", price);
    offer.set("full_data", CardDatabase::get_card_by_name(card_name));
    offer.set("item_data", Dictionary());
    return offer;
}

class StoreTest : public ::testing::Test {
public:
    static constexpr double T0 = 1767225600.5;  // 2026-01-01, with a fraction as the real clock has

protected:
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
        return put_card_offer(*core, index, price, card_name);
    }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock{T0};
    Rng rng{2024};
    DailyQuests quests{*save, *daily, clock, rng};
    std::unique_ptr<StoreCore> core;
};

// The store opened over the save files of a data folder, as a game opens it.
struct StoreOnDisk {
    explicit StoreOnDisk(const std::string& dir) : save(dir, SAVE_FILE), daily(dir, DAILY_FILE) { core.open(false); }
    SaveStore save;
    SaveStore daily;
    ManualClock clock{StoreTest::T0};
    Rng rng{2024};
    DailyQuests quests{save, daily, clock, rng};
    StoreCore core{save, clock, rng, &quests};
};

// A payment the store takes: what it does, the spending total it counts
// toward, its cost in points and in tickets, and how the save shows that it
// happened.
struct PaidAction {
    std::function<void(StoreCore&)> act;
    const char* spend_key;
    int64_t cost;
    int64_t tickets;
    std::function<bool(const ConfigFile&)> done;
};

// Runs the action on a store with 1000 points and one ticket, killed at each
// of its writes in turn; after each run the save, read back, shows as many
// points paid as the spending total counts: the cost (and tickets) when the
// action is there, nothing when it is not. Returns the action's number of
// writes.
inline int expect_spend_counted_with_payment(const PaidAction& a) {
    constexpr int64_t POINTS = 1000;
    TempDir dir("cardpet-paid");
    const std::string path = dir.path().string();
    std::optional<StoreOnDisk> game;
    KillAtWrite kill{
        .reset =
            [&] {
                dir.clear();
                SaveStore(path, SAVE_FILE).update([&](ConfigFile& c) {
                    c.set_value("player", "points", POINTS);
                    c.set_value("shop", "tickets", 1);
                });
            },
        .open = [&] { game.emplace(path); },
        .action = [&] { a.act(game->core); },
        .check =
            [&](int) {
                ConfigFile f = SaveStore(path, SAVE_FILE).load();
                int64_t paid = POINTS - f.get_int("player", "points", 0);
                EXPECT_EQ(f.get_int("stats", a.spend_key, 0), paid);
                EXPECT_EQ(paid, a.done(f) ? a.cost : 0);
                EXPECT_EQ(1 - f.get_int("shop", "tickets", 0), a.done(f) ? a.tickets : 0);
            },
    };
    return kill.run();
}

}  // namespace cp::test
