/*
 * Holds the tower's fixed layer and difficulty tables and makes the random choices for a fight.
 * The tables are built on first use and shared by the readers. roll_field_buffs sorts the given
 * pool into good and bad rows by id, then draws as the rule text says. build_boss_deck takes a
 * prepared deck from the boss's pet record, turns its names into cards through CardDatabase and
 * fills up what is lacking. Both draw from the caller's Rng, so the number and order of draws
 * affect later results.
 */
#include "game/data/StarTowerDatabase.h"

#include <algorithm>

#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

constexpr int64_t kBossDeckSize = 18;

Dictionary layer(int64_t number, int64_t boss_id, const char* title, const char* subtitle) {
    return Dictionary{{"layer", number}, {"boss_id", boss_id}, {"title", title}, {"subtitle", subtitle}};
}

Dictionary level(double hp, int64_t atk, double mult, const char* rule) {
    return Dictionary{{"hp", hp}, {"atk", atk}, {"mult", mult}, {"rule", rule}};
}

// Both ends of a span are included: {1, 17} and {50, 55} give 17 + 6 = 23 ids.
std::vector<int64_t> id_range(std::initializer_list<std::pair<int64_t, int64_t>> spans) {
    std::vector<int64_t> ids;
    for (const auto& [first, last] : spans) {
        for (int64_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

bool holds(const std::vector<int64_t>& ids, int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The list must not be empty, since the remainder by zero is undefined; callers check first. The
// result refers into the list.
const Variant& pick(const Array& from, Rng& rng) { return from[rng.randi() % static_cast<uint64_t>(from.size())]; }

}  // namespace

struct StarTowerDatabase::Tables {
    // A boss_id of -1 marks a closed layer, which is_layer_enabled tests.
    Array layers{
        layer(1, 6, "史莱姆", "永不满足的再生之梦"),
        layer(2, 7, "水尾鸢狼王", "滴水穿石，断流成渊"),
        layer(3, -1, "暂未开放", ""),
        layer(4, -1, "暂未开放", ""),
        layer(5, -1, "暂未开放", ""),
        layer(6, -1, "暂未开放", ""),
        layer(7, -1, "暂未开放", ""),
        layer(8, -1, "暂未开放", ""),
        layer(9, -1, "暂未开放", ""),
    };
    // The position is the difficulty number, 0 to 20, so rows cannot be reordered or removed
    // freely. The rule texts must match those compared in roll_field_buffs, where an unknown one
    // yields no buffs.
    Array difficulty{
        level(0.0, 0, 1.0, "none"),
        level(0.05, 0, 1.1, "none"),
        level(0.1, 0, 1.2, "none"),
        level(0.15, 1, 1.3, "none"),
        level(0.2, 1, 1.4, "none"),
        level(0.3, 1, 1.5, "none"),
        level(0.4, 1, 1.6, "any"),
        level(0.5, 2, 1.7, "any"),
        level(0.6, 2, 1.8, "any"),
        level(0.7, 2, 1.9, "any"),
        level(0.8, 3, 2.0, "any"),
        level(0.92, 3, 2.1, "one_good_one_bad"),
        level(1.05, 3, 2.2, "one_good_one_bad"),
        level(1.2, 4, 2.3, "one_good_one_bad"),
        level(1.33, 4, 2.4, "one_good_one_bad"),
        level(1.45, 4, 2.5, "one_good_one_bad"),
        level(1.57, 4, 2.6, "two_bad"),
        level(1.7, 5, 2.7, "two_bad"),
        level(1.8, 5, 2.8, "two_bad"),
        level(1.9, 5, 2.9, "two_bad"),
        level(2.0, 5, 3.0, "two_bad"),
    };
    // Ids 18 to 31 are in neither list, so such rows can come up only under the rule "any".
    std::vector<int64_t> good_neutral_ids = id_range({{1, 17}, {50, 55}});
    std::vector<int64_t> bad_ids = id_range({{32, 49}});
};

const StarTowerDatabase::Tables& StarTowerDatabase::_tables() {
    static const Tables tables;
    return tables;
}

const Array& StarTowerDatabase::LAYERS() { return _tables().layers; }
const Array& StarTowerDatabase::DIFFICULTY() { return _tables().difficulty; }
const std::vector<int64_t>& StarTowerDatabase::GOOD_NEUTRAL_IDS() { return _tables().good_neutral_ids; }
const std::vector<int64_t>& StarTowerDatabase::BAD_IDS() { return _tables().bad_ids; }

Dictionary StarTowerDatabase::get_layer(int64_t number) {
    for (const Variant& row : _tables().layers) {
        if (row.as_dict().get_int("layer", 0) == number) return row.as_dict();
    }
    return Dictionary();
}

Dictionary StarTowerDatabase::get_difficulty(int64_t n) {
    const Array& rows = _tables().difficulty;
    // Out of range means the first row, not the nearest: 21 gives row 0, not row 20.
    if (n < 0 || n >= rows.size()) n = 0;
    return rows[n].as_dict();
}

int StarTowerDatabase::get_total_layers() { return static_cast<int>(_tables().layers.size()); }

bool StarTowerDatabase::is_layer_enabled(int64_t number) {
    Dictionary row = get_layer(number);
    return !row.empty() && row.get_int("boss_id", -1) >= 0;
}

Array StarTowerDatabase::_draw_distinct(const Array& from, int64_t count, Rng& rng) {
    // Drawn rows are removed from this copy, which keeps the caller's pool whole. If count exceeds
    // the pool, each row comes back once, in random order.
    Array left = from.duplicate();
    Array result;
    for (int64_t i = 0; i < count && !left.empty(); ++i) {
        int64_t at = rng.randi() % static_cast<uint64_t>(left.size());
        result.push_back(left[at]);
        left.remove_at(at);
    }
    return result;
}

// A repeated draw is dropped rather than drawn again, so fewer rows may come back.
void StarTowerDatabase::_draw_dropping_repeats(const Array& from, int64_t count, Rng& rng, Array& result) {
    for (int64_t i = 0; i < count && !from.empty(); ++i) {
        const Variant& row = pick(from, rng);
        // Also compares with rows the caller had already put in result. A dropped repeat still
        // uses up one draw.
        if (!result.has(row)) result.push_back(row);
    }
}

Array StarTowerDatabase::roll_field_buffs(std::string_view rule, int64_t count, const Array& pool, Rng& rng) {
    if (rule == "none" || count <= 0) return Array();
    Array good, bad;
    for (const Variant& row : pool) {
        int64_t id = row.as_dict().get_int("id", 0);
        if (holds(GOOD_NEUTRAL_IDS(), id)) {
            good.push_back(row);
        } else if (holds(BAD_IDS(), id)) {
            bad.push_back(row);
        }
    }
    Array result;
    if (rule == "any") {
        result = _draw_distinct(pool, count, rng);
    } else if (rule == "good_neutral") {
        _draw_dropping_repeats(good, count, rng, result);
    } else if (rule == "one_good_one_bad") {
        if (!good.empty()) result.push_back(pick(good, rng));
        if (!bad.empty()) result.push_back(pick(bad, rng));
        // With a count of 3 this makes one more good draw; if it hits the good row already chosen,
        // only two rows come back.
        _draw_dropping_repeats(good, count - 2, rng, result);
    } else if (rule == "two_bad") {
        _draw_dropping_repeats(bad, count, rng, result);
    }
    return result;
}

// Difficulty 4 gives 0, 5 to 9 give 1, and 10 upwards gives 2.
int StarTowerDatabase::get_deck_min_level(int64_t difficulty) {
    if (difficulty >= 10) return 2;
    if (difficulty >= 5) return 1;
    return 0;
}

StarTowerDatabase::BossDeck StarTowerDatabase::build_boss_deck(int64_t boss_id, int64_t difficulty, Rng& rng) {
    BossDeck deck;
    deck.min_level = get_deck_min_level(difficulty);
    // An unknown boss or a pet without decks gives an empty list, and the deck then consists of
    // filler alone.
    Array decks = PetDatabase::get_pet(boss_id).get_array("decks");
    if (!decks.empty()) {
        Dictionary chosen = pick(decks, rng).as_dict();
        deck.name = chosen.get_string("name");
        for (const Variant& entry : chosen.get_array("cards")) {
            Dictionary card = CardDatabase::find_card_scaled(entry.as_string(), boss_id, deck.min_level);
            // A name that finds no card is skipped, and the filler below takes its place.
            if (!card.empty()) deck.cards.push_back(card);
        }
    }
    while (deck.cards.size() < kBossDeckSize) {
        Dictionary fill = CardDatabase::find_card_scaled("守护", boss_id, deck.min_level);
        // Without this exit the loop would never end when the filler card cannot be found; the
        // deck then stays short.
        if (fill.empty()) break;
        deck.cards.push_back(fill);
    }
    return deck;
}

}  // namespace cp
