/*
 * Answers lookups on pet records by integer id. The first call that needs the tables builds them
 * in _tables, and later calls read that same set, so no setup call is needed. Single-field getters
 * go through _record, which turns an unknown id into an empty record and leaves the fallback to
 * the Dictionary getter. has_tag instead reads a vector indexed by id, filled once from the
 * finished records. The HP functions work on a record, so get_max_hp only has to fetch one first.
 */
#include "game/data/PetDatabase.h"

#include <algorithm>

namespace cp {

const PetDatabase::Tables& PetDatabase::_tables() {
    // Built on first use, bosses included, so no reader ever sees the table
    // without pets 6 and 7.
    static const Tables tables = [] {
        // The initialiser of a local static runs once, even when threads race to the first call.
        // The builders must not call an accessor that reads _tables, because re-entering the
        // initialiser is undefined behaviour.
        Tables t = _build_contract_pets();
        _register_star_tower_bosses(t);
        // Runs after the bosses are added, otherwise has_tag would answer false for their tags.
        for (const auto& [id, pet] : t.pets) {
            int64_t n = id.as_int();
            if (n < 0) continue;  // never asked: has_tag answers false
            if (static_cast<size_t>(n) >= t.tags.size()) t.tags.resize(static_cast<size_t>(n) + 1);
            // Taken after the resize, which may move the inner lists and would leave an earlier
            // reference dangling.
            std::vector<std::string>& names = t.tags[static_cast<size_t>(n)];
            for (const Variant& tag : pet.as_dict().get_array("tags"))
                if (tag.is_string()) names.push_back(tag.as_string());
        }
        return t;
    }();
    return tables;
}

const Dictionary& PetDatabase::PETS() { return _tables().pets; }
const Dictionary& PetDatabase::BUBBLES() { return _tables().bubbles; }
const Dictionary& PetDatabase::FIRST_MEET_LINES() { return _tables().first_meet_lines; }

Dictionary PetDatabase::_record(int64_t id) {
    const Variant* v = _tables().pets.getptr(id);
    return v && v->is_dict() ? v->as_dict() : Dictionary();
}

Dictionary PetDatabase::get_pet(int64_t id) { return _record(id); }

std::string PetDatabase::get_pet_name(int64_t id) { return _record(id).get_string("name", "未知"); }

// Scans in table order, so the first of two pets sharing a name wins.
int64_t PetDatabase::get_id_by_name(std::string_view name) {
    for (const auto& [id, pet] : _tables().pets) {
        if (pet.as_dict().get_string("name") == name) return id.as_int();
    }
    return -1;
}

std::vector<int64_t> PetDatabase::get_all_ids() {
    std::vector<int64_t> ids;
    for (const auto& [id, pet] : _tables().pets) ids.push_back(id.as_int());
    return ids;
}

int PetDatabase::get_count() { return static_cast<int>(_tables().pets.size()); }

int64_t PetDatabase::get_hp(int64_t id) { return _record(id).get_int("hp", 30); }
std::string PetDatabase::get_race(int64_t id) { return _record(id).get_string("race"); }
std::string PetDatabase::get_avatar(int64_t id) { return _record(id).get_string("avatar"); }
std::string PetDatabase::get_portrait(int64_t id) { return _record(id).get_string("portrait"); }
Array PetDatabase::get_skins(int64_t id) { return _record(id).get_array("skins"); }
Array PetDatabase::get_stories(int64_t id) { return _record(id).get_array("stories"); }

// Matches the whole tag text. With pets 0 to 7 the list has eight entries, so id 8 stops at the
// range check.
bool PetDatabase::has_tag(int64_t id, std::string_view tag) {
    const auto& tags = _tables().tags;
    if (id < 0 || static_cast<size_t>(id) >= tags.size()) return false;
    const std::vector<std::string>& names = tags[static_cast<size_t>(id)];
    return std::find(names.begin(), names.end(), tag) != names.end();
}

std::string PetDatabase::get_talent_texture(int64_t id, int64_t skin_index) {
    Dictionary by_skin = _record(id).get_dict("talent_texture_by_skin");
    // Keys here are integers. Pet 3 has a picture only for skin 0, so asking for its skin 1
    // returns the skin-0 picture.
    if (by_skin.has(skin_index)) return by_skin.get_string(skin_index);
    return by_skin.get_string(int64_t{0});
}

Vector2 PetDatabase::get_glasses_offset(int64_t id, int64_t skin_index) {
    Dictionary pet = _record(id);
    Vector2 offset = pet.get("glasses_offset").as_vector2();
    // This table is keyed by text, unlike the talent pictures. Pet 4 with skin 1 gets (120, 30) +
    // (5, 30) = (125, 60).
    const Variant* fix = pet.get_dict("glasses_offset_by_skin").getptr(std::to_string(skin_index));
    if (fix && fix->is_vector2()) offset += fix->as_vector2();
    return offset;
}

std::vector<std::string> PetDatabase::get_all_names() {
    std::vector<std::string> names;
    for (const auto& [id, pet] : _tables().pets) names.push_back(pet.as_dict().get_string("name"));
    return names;
}

std::vector<std::string> PetDatabase::get_all_avatars() {
    std::vector<std::string> avatars;
    for (const auto& [id, pet] : _tables().pets) avatars.push_back(pet.as_dict().get_string("avatar"));
    return avatars;
}

std::string PetDatabase::get_talent_bg_by_name(std::string_view pet_name) {
    int64_t id = get_id_by_name(pet_name);
    return id < 0 ? std::string() : get_talent_texture(id, 0);
}

Array PetDatabase::get_bubbles(int64_t id) {
    const Variant* lines = _tables().bubbles.getptr(id);
    return lines && lines->is_array() ? lines->as_array() : Array{"……"};
}

std::string PetDatabase::get_first_meet_line(int64_t id) { return _tables().first_meet_lines.get_string(id); }

int64_t PetDatabase::get_hp_bonus_of(const Dictionary& pet, int64_t level) {
    if (level <= 1) return 0;
    int64_t per_level = pet.get_int("hp_per_level", 5);
    int64_t per_10 = pet.get_int("hp_per_10", 5);
    // The second division drops the remainder, so level 19 counts one ten. Pet 6 at level 20 gains
    // 19 x 3 + 2 x 5 = 67.
    return (level - 1) * per_level + (level / 10) * per_10;
}

int64_t PetDatabase::get_max_hp_of(const Dictionary& pet, int64_t level) {
    return pet.get_int("hp", 30) + get_hp_bonus_of(pet, level);
}

// An unknown id does not fail: the empty record gives 30 HP plus the default growth. The level is
// not capped here.
int64_t PetDatabase::get_max_hp(int64_t id, int64_t level) { return get_max_hp_of(_record(id), level); }

}  // namespace cp
