// MenuOpening: the main menu's rules over the save each time it opens: the
// first-run save when there is none, the start-up achievements, the values
// the screen shows (points, pet, portrait), the first-contract animation
// once per save, the first-meeting line after a change of pet, and the roll
// that may start a god event. The screen calls the steps in the order of its
// opening and shows what they return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/save/SaveStore.h"

namespace cp {

// What the display refresh shows.
struct MenuDisplay {
    int64_t points = 0;
    int64_t pet_id = 0;
    std::string pet_name;
    std::string portrait_path;  // by the pet's skin
};

class MenuOpening {
public:
    static constexpr double SPEED_TRIGGER_CHANCE = 0.05;
    static constexpr int FIRST_PET_MAX = 5;  // the first pet is one of 0..5, never a tower boss

    MenuOpening(SaveStore& save, Rng& rng);

    // The pet the display refresh read, and the pet shown at the previous opening.
    int64_t current_pet_id = 0;
    int64_t last_main_menu_pet_id = -1;

    // Draws the first pet and writes a save of exactly the first-run keys,
    // replacing any file of that name; returns the pet.
    static int64_t init_new_game(SaveStore& save, Rng& rng);
    static std::string portrait_path(int64_t pet_id, int64_t skin);

    // The start-up copy: the save as read at the opening, created first when
    // missing. A file the store had to set aside as damaged (it tells the
    // player) is missing now, so a new game starts beside it.
    ConfigFile open_save();
    // The log-in, first-pet and collection achievements due, set in the
    // copy and written; returns the names set, in their order.
    std::vector<std::string> check_startup_achievements(ConfigFile& startup);
    static void _check_login_achievements(ConfigFile& config, int64_t total_login, std::vector<std::string>& set);
    static void _check_collection_achievements(ConfigFile& config, std::vector<std::string>& set);

    // Reads the save afresh (creating it when missing) for the labels and
    // the portrait, and sets current_pet_id and last_main_menu_pet_id.
    MenuDisplay load_display();
    // True once per save: player/first_deck is cleared and written.
    bool take_first_deck(ConfigFile& startup);
    // The current pet's first-meeting line when the pet changed since the
    // previous opening; empty otherwise.
    std::string first_meet_line() const;
    // Remembers the pet shown now for the next opening.
    void store_shown_pet(ConfigFile& startup);
    // The opening's roll for a god event.
    bool roll_god_event();
    // A tap on the pet's portrait: one of its speech lines, "……" when it has none.
    std::string pick_bubble();

private:
    void _write_flags(const std::vector<std::string>& names);

    SaveStore& _save;
    Rng& _rng;
};

}  // namespace cp
