/*
 * Reads and edits single values of a save that the caller has already loaded. Everything works on
 * the ConfigFile passed in and nothing here writes to disk, so changes last only if the caller
 * stores them, as the sign-in does by calling from inside a save update. Cards are plain
 * dictionaries that are copied into a list kept per pet, and the current pet decides which list
 * that is.
 */
#include "game/services/core/DailyRewards.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/data/PetSaveKeys.h"

namespace cp::daily {

int current_pet_id(const ConfigFile& cfg) { return static_cast<int>(cfg.get_int("player", "pet_id", 0)); }

void add_int(ConfigFile& cfg, std::string_view section, std::string_view key, int64_t amount) {
    // Saturates at the limits of int64_t, so a huge stored counter stays at the maximum instead of
    // wrapping to a negative number.
    cfg.set_value(section, key, sat_add(cfg.get_int(section, key, 0), amount));
}

int64_t count_of(const ConfigFile& cfg, std::string_view section, std::string_view key) {
    return std::max<int64_t>(cfg.get_int(section, key, 0), 0);
}

std::string card_key(const Dictionary& card) {
    // Cards named 爪击- and carrying the base_name 爪击 share the kind 爪击. A base_name that is present
    // wins even when it is empty.
    if (card.has("base_name")) return card.get_string("base_name");
    return card.get_string("name");
}

void append_to_collection(ConfigFile& cfg, int64_t pet_id, const Dictionary& card) {
    std::string key = save_keys::collection_key(pet_id);
    Array collection = cfg.get_array("pets", key);
    // The deep copy keeps the stored card apart from the caller's, nested values included.
    collection.push_back(card.duplicate(true));
    // The list was changed as a local value, so it is put back under its key.
    cfg.set_value("pets", key, collection);
}

void append_to_collection(ConfigFile& cfg, const Dictionary& card) {
    append_to_collection(cfg, current_pet_id(cfg), card);
}

void set_achievement_flags(ConfigFile& cfg, std::string_view name) {
    cfg.set_value("achievements", name, true);
    // Kept in a section of its own, so the new mark can be cleared without losing the achievement.
    cfg.set_value("achievement_new", name, true);
}

bool has_achievement(const ConfigFile& cfg, std::string_view name) { return cfg.get_bool("achievements", name, false); }

Array starter_cards() {
    return Array{
        Dictionary{{"name", "爪击-"},
                   {"base_name", "爪击"},
                   {"level", 0},
                   {"cost", 1},
                   {"damage", 1},
                   {"front_texture", "assets/cards/cost_0.png"},
                   {"short_desc", "1伤"},
                   {"description", "主动\n造成1点伤害"}},
        Dictionary{{"name", "守护-"},
                   {"base_name", "守护"},
                   {"level", 0},
                   {"cost", 1},
                   {"damage", 0},
                   {"heal", 1},
                   {"front_texture", "assets/cards/cost_0.png"},
                   {"short_desc", "1甲"},
                   {"description", "主动\n获得1点临时护甲"}},
        Dictionary{{"name", "舔伤-"},
                   {"base_name", "舔伤"},
                   {"level", 0},
                   {"cost", 1},
                   {"damage", 0},
                   {"heal", 1},
                   {"front_texture", "assets/cards/cost_0.png"},
                   {"short_desc", "回1血"},
                   {"description", "主动\n回复1点生命"}},
    };
}

std::string append_random_starter(ConfigFile& cfg, Rng& rng) {
    Dictionary card = rng.pick_random(starter_cards()).as_dict();
    append_to_collection(cfg, card);
    return card.get_string("name");
}

}  // namespace cp::daily
