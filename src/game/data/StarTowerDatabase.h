// StarTowerDatabase: the Star Tower's constant data (layers with their bosses,
// the 21 difficulty levels, point bases, field-effect groups) and the draws a
// tower battle makes from it: its field effects and its boss deck.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/core/Variant.h"

namespace cp {

class StarTowerDatabase {
public:
    static constexpr int MAX_DIFFICULTY = 20;
    static constexpr int BASE_POINTS = 60;

    // Read-only tables; the handles are shared, so readers must not change rows.
    static const Array& LAYERS();                           // 9 rows: layer, boss_id (-1: not open), title, subtitle
    static const Array& DIFFICULTY();                       // 21 rows N0..N20: hp, atk, mult, rule
    static const std::vector<int64_t>& GOOD_NEUTRAL_IDS();  // field effects 1-17 and 50-55
    static const std::vector<int64_t>& BAD_IDS();           // field effects 32-49

    // The LAYERS row with that layer number, or a new empty record.
    static Dictionary get_layer(int64_t layer);
    // DIFFICULTY row n, or row N0 when n is out of range.
    static Dictionary get_difficulty(int64_t n);
    static int get_total_layers();
    static bool is_layer_enabled(int64_t layer);

    // Field effects for a tower battle, drawn from `pool` by `rule` ("none",
    // "any", "good_neutral", "one_good_one_bad", "two_bad"); the returned rows
    // are the pool's own records, in draw order.
    static Array roll_field_buffs(std::string_view rule, int64_t count, const Array& pool, Rng& rng);

    // Lowest star level of a boss deck's leveled cards at difficulty n: 2 from N10, 1 from N5, else 0.
    static int get_deck_min_level(int64_t difficulty);

    struct BossDeck {
        std::string name;  // the chosen deck's name; "" when the boss has no decks
        Array cards;       // 18 card copies (more only if the list itself is longer)
        int min_level = 0;
    };
    // One of the boss's decks, chosen at random, with every entry resolved to a
    // card copy at the difficulty's minimum level; unknown entries are dropped
    // and the deck is filled up with "守护" to 18.
    static BossDeck build_boss_deck(int64_t boss_id, int64_t difficulty, Rng& rng);

private:
    struct Tables;
    static const Tables& _tables();
    static Array _draw_distinct(const Array& from, int64_t count, Rng& rng);
    static void _draw_dropping_repeats(const Array& from, int64_t count, Rng& rng, Array& result);
};

}  // namespace cp
