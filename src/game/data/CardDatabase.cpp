/*
 * Builds the card tables once, indexes them by name, by kind and level and by pet, and answers
 * lookups from those indexes. A lookup reaches the shared tables through _tables(), finds a row
 * position or a record handle, and mostly returns a deep copy; find_card_row, get_talents and the
 * table accessors expose the shared records themselves. Where an index keeps one entry per name,
 * the first one entered wins, so the building order decides results. The enemy-deck lookups
 * instead walk all rows of a name or level until one suits the owner.
 */
#include "game/data/CardDatabase.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/TextMap.h"

namespace cp {

namespace {

// The separator keeps base and level from running together: "守护" at level 2 becomes "守护", 0x1f,
// "2". The level must be a single digit, and callers keep it within 0..2.
std::string level_key(std::string_view base, int level) {
    std::string key(base);
    key.push_back('\x1f');
    key.push_back(static_cast<char>('0' + level));
    return key;
}

template <class V>
const V* find_in(const TextMap<V>& map, std::string_view key) {
    // The pointer leads into the map itself; it stays valid because the tables are const once
    // built.
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// The tables plus the indexes the duel's lookups go through, built once.
struct CardDatabase::Tables {
    Array all_cards;
    Dictionary pet_talents;
    Array heart_demons;

    std::vector<Dictionary> all_rows;        // ALL_CARDS rows as handles
    std::vector<Dictionary> talent_rows;     // talents in ascending pet id, list order
    std::vector<Dictionary> indexed_rows;    // card index order: all_rows then talent_rows
    TextMap<Dictionary> first_by_name;       // the record get_card_by_name finds
    TextMap<int> index_by_name;              // first card index of a name
    TextMap<std::vector<int>> all_by_name;   // ALL_CARDS positions of a name
    TextMap<std::vector<int>> all_by_level;  // ALL_CARDS positions of a kind and level
    // Separate from first_by_name so that find_card_data_by_name can fall back to talents without
    // also finding heart demon cards.
    TextMap<Dictionary> talent_by_name;
    std::unordered_map<int64_t, std::vector<std::string>> talent_names;  // by pet id

    // Order matters: index_talents numbers its rows after those of index_all_cards, and a name
    // shared between tables belongs to the table indexed first. Heart demon cards enter
    // first_by_name alone, so they get no card index.
    Tables() {
        all_cards = _build_base_cards();
        all_cards.append_array(_build_equipment_cards());
        pet_talents = _build_pet_talents();
        heart_demons = _build_heart_demon_cards();
        index_all_cards();
        index_talents();
        for (const Variant& v : heart_demons) first_by_name.try_emplace(v.as_dict().get_string("name"), v.as_dict());
    }

    void index_all_cards() {
        for (const Variant& v : all_cards) {
            Dictionary row = v.as_dict();
            // Serves as position in both all_rows and indexed_rows, which grow in step until the
            // talents are added.
            int pos = static_cast<int>(all_rows.size());
            std::string name = row.get_string("name");
            all_rows.push_back(row);
            indexed_rows.push_back(row);
            first_by_name.try_emplace(name, row);
            index_by_name.try_emplace(name, pos);
            all_by_name[name].push_back(pos);
            if (row.has("base_name") && row.has("level")) {
                int level = static_cast<int>(row.get_int("level", 1));
                // Keeps level_key to one digit; a row outside the range can still be found by
                // name.
                if (level >= 0 && level <= 2)
                    all_by_level[level_key(row.get_string("base_name"), level)].push_back(pos);
            }
        }
    }

    void index_talents() {
        for (const auto& [pet_id, list] : pet_talents) {
            for (const Variant& v : list.as_array()) {
                Dictionary row = v.as_dict();
                std::string name = row.get_string("name");
                talent_rows.push_back(row);
                first_by_name.try_emplace(name, row);
                // Read before the push_back below, so it is the position this row is about to
                // take. With 108 rows already indexed, the first talent gets 108.
                index_by_name.try_emplace(name, static_cast<int>(indexed_rows.size()));
                talent_by_name.try_emplace(name, row);
                talent_names[pet_id.as_int()].push_back(name);
                indexed_rows.push_back(row);
            }
        }
    }
};

const CardDatabase::Tables& CardDatabase::_tables() {
    // The constructor runs on the first call only. The _build_ methods run inside it, so they must
    // not call a lookup that comes back to _tables().
    static const Tables tables;
    return tables;
}

const Array& CardDatabase::ALL_CARDS() { return _tables().all_cards; }
const Dictionary& CardDatabase::PET_TALENTS() { return _tables().pet_talents; }
const Array& CardDatabase::HEART_DEMON_CARDS() { return _tables().heart_demons; }

const Dictionary* CardDatabase::find_card_row(std::string_view card_name) {
    return find_in(_tables().first_by_name, card_name);
}

Dictionary CardDatabase::get_card_by_name(std::string_view card_name) {
    const Dictionary* row = find_card_row(card_name);
    return row ? row->duplicate(true) : Dictionary();
}

Array CardDatabase::get_talents(int64_t pet_id) {
    const Variant* list = _tables().pet_talents.getptr(pet_id);
    return list && list->is_array() ? list->as_array() : Array();
}

bool CardDatabase::is_talent_of(int64_t pet_id, std::string_view card_name) {
    // Two names a pet: comparing them beats hashing the name.
    const auto& by_pet = _tables().talent_names;
    auto it = by_pet.find(pet_id);
    if (it == by_pet.end()) return false;
    return std::find(it->second.begin(), it->second.end(), card_name) != it->second.end();
}

int CardDatabase::get_texture_quality(std::string_view front_texture) {
    static constexpr std::string_view kEndings[] = {"cost_0.png", "cost_1.png", "cost_2.png", "cost_3.png",
                                                    "cost_4.png"};
    // The position in kEndings is the tier: "assets/cards/cost_3.png" gives 3. An unknown or empty
    // path gives 0, which looks the same as a real tier 0.
    for (int tier = 0; tier < 5; ++tier) {
        if (front_texture.ends_with(kEndings[tier])) return tier;
    }
    return 0;
}

// The face is read in place: a copy of its path would be thrown away at once.
int CardDatabase::get_card_quality(const Dictionary& card) {
    // Rows made by kind() store no tier key, so the picture path is what carries their tier.
    return get_texture_quality(card.get_text("front_texture"));
}

std::string CardDatabase::get_kind_key(const Dictionary& card) {
    std::string base = card.get_string("base_name");
    return base.empty() ? card.get_string("name") : base;
}

CardDatabase::CardName CardDatabase::parse_card_name(std::string_view card_name) {
    // Cuts one sign only: "X++" becomes "X+" at level 2. Both signs are single bytes, so the cut
    // never splits a UTF-8 character.
    if (card_name.ends_with('-')) return {std::string(card_name.substr(0, card_name.size() - 1)), 0};
    if (card_name.ends_with('+')) return {std::string(card_name.substr(0, card_name.size() - 1)), 2};
    return {std::string(card_name), 1};
}

std::string CardDatabase::make_card_name(std::string_view base, int level) {
    std::string name(base);
    if (level <= 0) name.push_back('-');
    if (level >= 2) name.push_back('+');
    return name;
}

Dictionary CardDatabase::get_card_by_base_and_level(std::string_view base_name, int level) {
    if (level < 0 || level > 2) return Dictionary();
    const std::vector<int>* rows = find_in(_tables().all_by_level, level_key(base_name, level));
    // front() needs no check, as a list in all_by_level is created together with its first entry.
    // Unlike find_card_scaled, this ignores exclusive_pet.
    return rows ? _tables().all_rows[rows->front()].duplicate(true) : Dictionary();
}

Dictionary CardDatabase::get_next_level_card(const Dictionary& card) {
    if (!card.has("base_name") || !card.has("level")) return Dictionary();
    int level = static_cast<int>(card.get_int("level", 1));
    // The result is a fresh table row, so changes made to the passed card are not carried over.
    return level < 2 ? get_card_by_base_and_level(card.get_string("base_name"), level + 1) : Dictionary();
}

Dictionary CardDatabase::get_prev_level_card(const Dictionary& card) {
    if (!card.has("base_name") || !card.has("level")) return Dictionary();
    int level = static_cast<int>(card.get_int("level", 1));
    return level > 0 ? get_card_by_base_and_level(card.get_string("base_name"), level - 1) : Dictionary();
}

int CardDatabase::get_card_index(std::string_view card_name) {
    const int* index = find_in(_tables().index_by_name, card_name);
    return index ? *index : -1;
}

Dictionary CardDatabase::get_card_by_index(int index) {
    const auto& rows = _tables().indexed_rows;
    if (index < 0 || index >= static_cast<int>(rows.size())) return Dictionary();
    return rows[index].duplicate(true);
}

int CardDatabase::get_indexed_card_count() { return static_cast<int>(_tables().indexed_rows.size()); }

bool CardDatabase::_usable_by(const Dictionary& card, int64_t owner_pet_id) {
    // A missing key reads as -1, meaning usable by everyone; 0 is a real pet id and does bind the
    // card.
    int64_t exclusive = card.get_int("exclusive_pet", -1);
    return exclusive < 0 || exclusive == owner_pet_id;
}

Dictionary CardDatabase::find_card_data_by_name(std::string_view card_name, int64_t owner_pet_id) {
    const Tables& t = _tables();
    if (const std::vector<int>* rows = find_in(t.all_by_name, card_name)) {
        for (int pos : *rows) {
            if (_usable_by(t.all_rows[pos], owner_pet_id)) return t.all_rows[pos].duplicate(true);
        }
    }
    const Dictionary* talent = find_in(t.talent_by_name, card_name);
    return talent ? talent->duplicate(true) : Dictionary();
}

Dictionary CardDatabase::find_card_scaled(std::string_view card_name, int64_t owner_pet_id, int min_level) {
    const Tables& t = _tables();
    CardName parsed = parse_card_name(card_name);
    // "守护-" with min_level 1 is looked up as level 1, "守护+" stays at 2, and a min_level of 5 is
    // cut to 2.
    int level = std::min(std::max(parsed.level, min_level), 2);
    if (const std::vector<int>* rows = find_in(t.all_by_level, level_key(parsed.base, level))) {
        for (int pos : *rows) {
            if (_usable_by(t.all_rows[pos], owner_pet_id)) return t.all_rows[pos].duplicate(true);
        }
    }
    return find_card_data_by_name(card_name, owner_pet_id);
}

}  // namespace cp
