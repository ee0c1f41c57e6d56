// A PlayerPage over an in-memory save, a seeded Rng and a set of asset
// paths that count as existing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/player/core/PlayerPage.h"
#include "game/save/SaveStore.h"

namespace cp::test {

// A test writes the save with the helpers first and calls open() last, since the page reads the
// save while opening.
class PlayerPageTest : public ::testing::Test {
protected:
    // Replaces the page of an earlier call, so a reference kept from that call is no longer valid.
    player::PlayerPage& open() {
        page = std::make_unique<player::PlayerPage>(
            *save, rng, [this](std::string_view p) { return assets.contains(std::string(p)); });
        page->_load_saved_data();
        page->_load_owned_card_keys();
        return *page;
    }
    // Returns a separate ConfigFile, which tests keep as a snapshot to compare with a later one.
    ConfigFile saved() { return save->load(); }
    void edit(const std::function<void(ConfigFile&)>& change) { save->update(change); }
    // What a first run leaves: one pet unlocked and 0 points.
    void first_run(int pet = 2) {
        edit([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("player", "points", 0);
            c.set_value("player", "collection", Array());
            c.set_value("player", "first_deck", true);
            c.set_value("pets", "unlocked", Array{pet});
            c.set_value("pets", "pet_" + std::to_string(pet) + "_skin", 0);
        });
    }
    // Replaces the whole list, so the current pet must be among the ids if it is to stay unlocked.
    void unlock_pets(const Array& ids) {
        edit([&](ConfigFile& c) { c.set_value("pets", "unlocked", ids); });
    }
    // Sets the achieved and new flags but no claimed flag, so the reward is still open.
    void achieve(std::initializer_list<const char*> names, bool is_new = true) {
        edit([&](ConfigFile& c) {
            for (const char* n : names) {
                c.set_value("achievements", n, true);
                c.set_value("achievement_new", n, is_new);
            }
        });
    }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    // The fixed seed makes random rewards repeat from run to run.
    Rng rng{2024};
    std::set<std::string> assets;
    // As the last member it is destroyed first, before the save, rng and assets it was built with.
    std::unique_ptr<player::PlayerPage> page;
};

// "section/key" of every value that differs between two saves.
inline std::set<std::string> changed_keys(const ConfigFile& before, const ConfigFile& after) {
    std::set<std::string> out;
    auto walk = [&](const ConfigFile& a, const ConfigFile& b) {
        for (const std::string& section : a.get_sections())
            for (const std::string& key : a.get_section_keys(section))
                if (a.get_value(section, key) != b.get_value(section, key)) out.insert(section + "/" + key);
    };
    // One walk sees just the keys of its first save. The second adds keys that are new in after,
    // and the set merges those found twice.
    walk(before, after);
    walk(after, before);
    return out;
}

inline Dictionary card(std::string name, std::string base = {}) {
    Dictionary d{{"name", name}};
    // A card without a base gets no base_name key at all, instead of an empty one.
    if (!base.empty()) d["base_name"] = base;
    return d;
}

}  // namespace cp::test
