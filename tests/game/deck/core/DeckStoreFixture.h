// Rules tests of the deck builder's store: an in-memory save_data.cfg, the
// store opened on a pet, and small helpers to write and read card lists.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "game/data/CardDatabase.h"
#include "game/deck/core/CardCollection.h"
#include "game/save/SaveStore.h"

namespace cp::test {

// Catalogue copies of the named cards, in order.
inline Array cards(std::initializer_list<const char*> names) {
    Array out;
    for (const char* n : names) out.push_back(CardDatabase::get_card_by_name(n));
    return out;
}

inline Array repeat(const char* name, int n) {
    Array out;
    for (int i = 0; i < n; ++i) out.push_back(CardDatabase::get_card_by_name(name));
    return out;
}

// n copies of one card told apart by base_cost 0..n-1 (kept by the repair).
inline Array tagged(const char* name, int n) {
    Array out;
    for (int i = 0; i < n; ++i) {
        Dictionary c = CardDatabase::get_card_by_name(name);
        c.set("base_cost", i);
        out.push_back(c);
    }
    return out;
}

inline std::vector<std::string> names_of(const Array& list) {
    std::vector<std::string> out;
    for (const Variant& v : list) out.push_back(v.as_dict().get_string("name"));
    return out;
}

class DeckStoreTest : public ::testing::Test {
protected:
    void edit(const std::function<void(ConfigFile&)>& change) { save->update(change); }
    ConfigFile saved() { return save->load(); }
    // A save that already knows the pet, so opening it grants nothing more.
    void store_pet(int64_t pet, const Array& collection, const Array& deck = Array()) {
        edit([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("pets", "collection_" + std::to_string(pet), collection);
            c.set_value("pets", "deck_" + std::to_string(pet), deck);
            c.set_value("pets", "initial_cards_granted_" + std::to_string(pet), true);
        });
    }
    CardCollection& open(int64_t pet) {
        store = std::make_unique<CardCollection>(*save);
        store->current_pet_id = pet;
        store->load_game_data();
        return *store;
    }
    Array saved_list(const char* section, const std::string& key) { return saved().get_array(section, key); }

    std::unique_ptr<SaveStore> save = SaveStore::in_memory("save_data.cfg");
    std::unique_ptr<CardCollection> store;
};

}  // namespace cp::test
