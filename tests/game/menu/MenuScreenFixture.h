// The main menu opened in the headless game, with helpers to seed the save
// before it opens and to read what it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/menu/MainMenu.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp::test {

class MenuScreenTest : public ScreenFixture {
protected:
    // Writes into save_data.cfg before (or while) the game runs.
    void edit_save(const std::function<void(ConfigFile&)>& change) { save_store().update(change); }
    // A save of a player who has been here before: pet `pet` with a full deck.
    void returning_player(int64_t pet = 2, int deck_cards = 18) {
        edit_save([&](ConfigFile& c) {
            c.set_value("player", "pet_id", pet);
            c.set_value("player", "points", 120);
            c.set_value("player", "last_main_menu_pet_id", pet);
            c.set_value("pets", "unlocked", Array{pet});
            Array deck;
            for (int i = 0; i < deck_cards; ++i) deck.push_back(Dictionary{{"name", "爪击"}, {"base_name", "爪击"}});
            c.set_value("pets", "deck_" + std::to_string(pet), deck);
        });
    }
    MainMenu* open_menu() { return open_as<MainMenu>("MainMenu"); }
    std::string label(std::string_view name) {
        Label* l = find<Label>(name);
        return l ? l->get_text() : std::string("<missing>");
    }
    // The texts of the toasts showing now, oldest first.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        Node* layer = find_optional<Node>("PopupLayer");
        if (!layer) return out;
        for (Node* n : layer->get_children())
            if (auto* t = dynamic_cast<Toast*>(n); t && !t->is_queued_for_deletion())
                out.push_back(t->get_label()->get_text());
        return out;
    }
    bool has_toast(const std::string& text) {
        for (const std::string& t : toasts())
            if (t == text) return true;
        return false;
    }
};

}  // namespace cp::test
