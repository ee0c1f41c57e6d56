// Screen tests of the deck builder: the real game headless, a save written
// before the screen opens, and helpers to find its tiles and messages.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/DeckCardTile.h"
#include "game/deck/core/DeckStoreFixture.h"
#include "support/ScreenFixture.h"

namespace cp::test {

class DeckBuilderTest : public ScreenFixture {
protected:
    void edit(const std::function<void(ConfigFile&)>& change) { save_store().update(change); }
    // The pet's collection and deck, known to the store (no starter grant).
    void store_pet(int64_t pet, const Array& collection, const Array& deck = Array(), int64_t points = 0) {
        edit([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("player", "points", points);
            c.set_value("pets", "collection_" + std::to_string(pet), collection);
            c.set_value("pets", "deck_" + std::to_string(pet), deck);
            c.set_value("pets", "initial_cards_granted_" + std::to_string(pet), true);
        });
    }
    DeckBuilder* open_builder() {
        builder = open_as<DeckBuilder>("DeckBuilder");
        return builder;
    }
    std::string label(const char* name) {
        auto* l = find<Label>(name);
        return l ? l->get_text() : std::string();
    }
    DeckCardTile* stack(const std::string& card_name) { return find_optional<DeckCardTile>("Stack_" + card_name); }
    DeckCardTile* slot(int i) { return find_optional<DeckCardTile>("DeckSlot" + std::to_string(i)); }
    Vector2 centre_of(Control* c) { return c->get_global_rect().center(); }
    // A quick press and release on a tile.
    void tap_tile(Control* tile, Pointer kind = Pointer::MOUSE) {
        ASSERT_NE(tile, nullptr);
        tap(centre_of(tile), kind);
    }
    // The child named `child` somewhere below the node named `parent`.
    template <class T = Control>
    T* inside(const char* parent, const char* child) {
        Node* p = find(parent);
        T* found = p ? dynamic_cast<T*>(p->find_child(child)) : nullptr;
        if (!found) ADD_FAILURE() << "no " << child << " below " << parent;
        return found;
    }
    // press() for a control found by other means.
    bool press_control(Control* c) {
        std::string why = why_not_pressable(c);
        if (!why.empty()) {
            ADD_FAILURE() << "cannot press: " << why;
            return false;
        }
        tap(centre_of(c));
        return true;
    }
    // A button with the common look is disabled while it bounces after a
    // press; a person's next press comes later than that.
    bool press_after_bounce(std::string_view name) {
        advance(0.4);
        return press(name);
    }
    std::vector<std::string> deck_names() { return names_of(builder->store().player_deck); }
    std::vector<std::string> collection_names() { return names_of(builder->store().player_collection); }

    DeckBuilder* builder = nullptr;
};

}  // namespace cp::test
