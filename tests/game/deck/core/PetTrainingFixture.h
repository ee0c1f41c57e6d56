// The pet screen's rules over an in-memory save: the daily quests on a
// hand-set clock, the music rules over a player that plays nothing, and the
// screen's state opened the way the screen opens it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/data/CardDatabase.h"
#include "game/deck/core/BagItems.h"
#include "game/deck/core/PetProgress.h"
#include "game/deck/core/PetSkins.h"
#include "game/deck/core/PetStories.h"
#include "game/deck/core/SpringUpgrade.h"
#include "game/save/SaveStore.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/GlobalAudio.h"

namespace cp::test {

class SilentPlayer : public MusicPlayer {
public:
    MusicLoad load(const std::string& path) override {
        loaded = path;
        return MusicLoad::OK;
    }
    void stop() override { playing = false; }
    void play_loaded() override {
        path = loaded;
        playing = true;
    }
    void set_volume_db(double db) override { volume = db; }
    bool is_playing() const override { return playing; }

    std::string loaded, path;
    bool playing = false;
    double volume = 0;
};

// A fresh copy of the catalogue card of that name.
inline Dictionary card(const char* name) { return CardDatabase::get_card_by_name(name); }

// One text field of every card record of a list, in list order.
inline std::vector<std::string> field_of(const Array& list, const char* key) {
    std::vector<std::string> out;
    for (const Variant& v : list) out.push_back(v.as_dict().get_string(key));
    return out;
}

class PetTrainingTest : public ::testing::Test {
protected:
    PetTrainingTest() {
        clock.set_local(2026, 3, 10, 9);
        quests.start();
        audio.start();
    }

    // The opening's rule steps: catalogue, load, the pet to select.
    PetProgress& open() {
        pets._build_pet_database();
        pets._load_save_data();
        pets.choose_initial_pet();
        return pets;
    }
    void edit(const std::function<void(ConfigFile&)>& change) { save->update(change); }
    ConfigFile saved() { return save->load(); }
    int64_t saved_int(std::string_view section, std::string_view key, int64_t def = -999) {
        return saved().get_int(section, key, def);
    }
    // A first-run save: the contracted pet alone.
    void first_run(int64_t pet) {
        edit([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("pets", "unlocked", Array{pet});
            c.set_value("pets", "pet_" + std::to_string(pet) + "_skin", 0);
        });
    }
    void set_pet(int64_t pet, const char* field, int64_t value) {
        edit([&](ConfigFile& c) { c.set_value("pets", "pet_" + std::to_string(pet) + "_" + field, value); });
    }
    void set_bag(const char* item, int64_t count) {
        edit([&](ConfigFile& c) { c.set_value("bag", item, count); });
    }
    std::vector<std::string> messages() { return pets.take_messages(); }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<SaveStore> daily = SaveStore::in_memory("daily_quests.cfg");
    ManualClock clock;
    Rng rng{4242};
    DailyQuests quests{*save, *daily, clock, rng};
    SilentPlayer player;
    GlobalAudio audio{*save, player};
    PetProgress pets{*save, quests};
    BagItems items{pets};
    SpringUpgrade spring{pets};
    PetStories stories{pets, audio};
    PetSkins skins{pets};
};

}  // namespace cp::test
