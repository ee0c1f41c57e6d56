// PetProgress: the pet screen's working state and its rules for every pet
// of the catalogue: level, experience, affection, chosen and unlocked skins,
// story read flags, the bag counts, which pets are unlocked and which one is
// selected. It loads that state from the save when the pet screen opens and
// writes all of it back with every change; the experience curve, the level
// cap and the HP bonus live here too and are shared with the duel.
// Messages for the player (toasts) are queued and taken by the screen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ConfigFile.h"
#include "engine/core/Variant.h"
#include "game/data/PetSaveKeys.h"
#include "game/save/SaveStore.h"

namespace cp {

class DailyQuests;

// What the info panel shows of the selected pet.
struct PetInfo {
    bool valid = false;  // false: no pet is selected
    std::string avatar;
    std::string name;
    std::string level_text;  // "Lv.%d"
    std::string hp_text;
    std::string trait;
    std::string affection_text;
    int64_t exp = 0;
    int64_t exp_required = 0;
    std::string exp_text;  // "%d / %d"
    bool can_level_up = false;
    std::string default_text;  // shown while no bag item is selected
};

class PetProgress {
public:
    static constexpr int64_t MAX_LEVEL = save_keys::PET_MAX_LEVEL;
    static constexpr int64_t FULL_AFFECTION = 100;
    static constexpr int64_t CAPPED_REQUIREMENT = 999999;  // at the level cap
    static constexpr int STORY_COUNT = 3;

    // Experience a pet at `level` needs to rise one level (levels below 1 count as 1).
    static int64_t get_exp_to_next(int64_t level);
    static int64_t _exp_to_next_level(int64_t level) { return get_exp_to_next(level); }

    PetProgress(SaveStore& save, DailyQuests& quests);

    // --- Opening, in the screen's order: the catalogue, the load, then the
    // choice of the pet to select.
    void _build_pet_database();
    void _load_save_data();
    void _save_save_data();
    void choose_initial_pet();

    // --- Selection and the info panel.
    void _on_pet_selected(int64_t pet_id);
    bool is_unlocked(int64_t pet_id) const;
    PetInfo info() const;
    // The HP a level adds; pet -1 means the selected pet.
    int64_t _get_hp_bonus(int64_t level, int64_t pet_id = -1) const;
    void _on_level_up();
    // Before the deck builder opens: the selected pet becomes the current
    // pet of the save. False with no pet selected (nothing to open).
    bool _on_deck();

    // --- Per-pet values with their defaults.
    Dictionary _get_pet_data(int64_t pet_id) const;
    int64_t level_of(int64_t pet_id) const;
    int64_t exp_of(int64_t pet_id) const;
    int64_t affection_of(int64_t pet_id) const;
    int64_t skin_of(int64_t pet_id) const;
    int64_t bag_count(const std::string& item_name) const;
    // Skin 0 is always wearable, whatever the stored list holds.
    bool is_skin_unlocked(int64_t pet_id, int64_t skin) const;
    // Adds a skin to the pet's unlocked list (created as [0] when missing);
    // false when it was already there. Changes only the working state.
    bool add_unlocked_skin(int64_t pet_id, int64_t skin);

    // --- Toasts the rules asked for, oldest first; taking them empties the queue.
    void show_message(std::string msg);
    std::vector<std::string> take_messages();

    SaveStore& save;
    DailyQuests& quests;

    // Working state, filled by the opening.
    std::vector<Dictionary> pet_database;
    std::map<int64_t, int64_t> pet_levels, pet_exp, pet_affection, pet_current_skins;
    std::map<int64_t, std::vector<int64_t>> pet_skins_unlocked;
    std::vector<int64_t> unlocked_pets;
    std::map<int64_t, std::array<bool, STORY_COUNT>> read_stories;
    std::map<std::string, int64_t> bag;
    int64_t selected_pet_id = -1;
    std::string selected_item_name;
    int64_t last_selected_pet_id = 0;
    int64_t _cached_souls = 1;

private:
    void _load_defaults();
    void _load_from(const ConfigFile& cfg);
    void _load_skins_unlocked(const ConfigFile& cfg);
    void _load_unlocked_pets(const ConfigFile& cfg);
    void _repair_worn_skins();
    void _write_state(ConfigFile& cfg) const;
    std::string _default_text(int64_t pet_id) const;
    void _count_max_level();

    std::vector<std::string> _messages;
};

}  // namespace cp
