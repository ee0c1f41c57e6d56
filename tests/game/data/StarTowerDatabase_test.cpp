/*
 * Checks the tower's fixed tables, the roll of field buffs and the building of boss decks by
 * calling the database directly, with no screen behind it. Chance enters through the Rng that each
 * roll or build is handed, so fixed seeds make the runs repeatable, and results that depend on
 * luck are checked over a range of seeds. The buff tests draw from small made-up pools, while the
 * deck tests compare cards with rows of the card database.
 */
#include "game/data/StarTowerDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"

namespace cp {
namespace {

using ST = StarTowerDatabase;

// Field-effect rows shaped like the battle's pool, one per id.
Array pool_of(int64_t first, int64_t last) {
    Array pool;
    for (int64_t id = first; id <= last; ++id) {
        // Both ends are included, so pool_of(18, 22) has five rows. The type is "buff" even for
        // the bad ids, so the rolls have to group rows by id.
        pool.push_back(Dictionary{{"id", id}, {"name", "效果" + std::to_string(id)}, {"desc", ""}, {"type", "buff"}});
    }
    return pool;
}

// Good or neutral ids are 1 to 17 and 50 to 55, 23 in all; 18 to 31 count as neither good nor bad.
bool is_good(const Variant& row) {
    int64_t id = row.as_dict().get_int("id");
    return (id >= 1 && id <= 17) || (id >= 50 && id <= 55);
}
bool is_bad(const Variant& row) {
    int64_t id = row.as_dict().get_int("id");
    return id >= 32 && id <= 49;
}

TEST(StarTowerTables, DifficultyRowsAndFallback) {
    const std::vector<double> hp = {0.0,  0.05, 0.1, 0.15, 0.2,  0.3,  0.4, 0.5, 0.6, 0.7, 0.8,
                                    0.92, 1.05, 1.2, 1.33, 1.45, 1.57, 1.7, 1.8, 1.9, 2.0};
    const std::vector<int64_t> atk = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    ASSERT_EQ(ST::DIFFICULTY().size(), 21);
    for (int n = 0; n <= ST::MAX_DIFFICULTY; ++n) {
        Dictionary row = ST::get_difficulty(n);
        // The default of -1 makes a missing key fail, since 0 is a real value in the first rows.
        EXPECT_DOUBLE_EQ(row.get_float("hp", -1), hp[n]) << n;
        EXPECT_EQ(row.get_int("atk", -1), atk[n]) << n;
        EXPECT_NEAR(row.get_float("mult", -1), 1.0 + 0.1 * n, 1e-12) << n;
        const char* rule = n <= 5 ? "none" : n <= 10 ? "any" : n <= 15 ? "one_good_one_bad" : "two_bad";
        EXPECT_EQ(row.get_string("rule"), rule) << n;
    }
    // Numbers outside 0 to 20 fall back to difficulty 0, not to the nearest row: 21 does not give
    // the row of 20.
    for (int64_t n : {-1, 21, 1000}) EXPECT_EQ(ST::get_difficulty(n), ST::get_difficulty(0));
    EXPECT_TRUE(ST::get_difficulty(0).get("hp").is_float());
    EXPECT_EQ(ST::MAX_DIFFICULTY, 20);
    EXPECT_EQ(ST::BASE_POINTS, 60);
}

// The boss's max HP is multiplied by 1 + hp in double precision, then cut.
TEST(StarTowerTables, HpBonusProductIsCutAfterMultiplying) {
    struct Case {
        int n;
        int64_t max_hp;
    } cases[] = {{0, 100}, {11, 192}, {12, 204}, {20, 300}};
    // Difficulty 12 is the telling case: 1 + 1.05 is 2.05, and 100 times that comes out just below
    // 205 in double precision, so the cut leaves 204. Rounding would give 205.
    for (const Case& c : cases) {
        EXPECT_EQ(saturating_int(100 * (1.0 + ST::get_difficulty(c.n).get_float("hp"))), c.max_hp) << c.n;
    }
}

TEST(StarTowerTables, LayersAndFieldEffectGroups) {
    struct Case {
        int64_t layer, boss_id;
        const char* title;
        bool open;
    } cases[] = {
        {1, 6, "史莱姆", true}, {2, 7, "水尾鸢狼王", true}, {3, -1, "暂未开放", false}, {9, -1, "暂未开放", false}};
    for (const Case& c : cases) {
        Dictionary row = ST::get_layer(c.layer);
        // A closed layer stores -1 as its boss, so the default is 99 to tell that from a missing
        // key.
        EXPECT_EQ(row.get_int("boss_id", 99), c.boss_id);
        EXPECT_EQ(row.get_string("title"), c.title);
        EXPECT_EQ(ST::is_layer_enabled(c.layer), c.open);
    }
    EXPECT_EQ(ST::get_layer(2).get_string("subtitle"), "滴水穿石，断流成渊");
    EXPECT_TRUE(ST::get_layer(0).empty());
    EXPECT_TRUE(ST::get_layer(10).empty());
    EXPECT_FALSE(ST::is_layer_enabled(0));
    EXPECT_EQ(ST::get_total_layers(), 9);

    std::vector<int64_t> good, bad;
    for (int64_t id = 1; id <= 17; ++id) good.push_back(id);
    for (int64_t id = 50; id <= 55; ++id) good.push_back(id);
    for (int64_t id = 32; id <= 49; ++id) bad.push_back(id);
    EXPECT_EQ(ST::GOOD_NEUTRAL_IDS(), good);
    EXPECT_EQ(ST::BAD_IDS(), bad);
}

TEST(StarTowerFieldBuffs, NothingForNoneOrNoCount) {
    Array pool = pool_of(1, 55);
    Rng rng(1);
    for (int64_t count : {1, 2, 5}) EXPECT_TRUE(ST::roll_field_buffs("none", count, pool, rng).empty());
    for (const char* rule : {"any", "good_neutral", "one_good_one_bad", "two_bad"}) {
        EXPECT_TRUE(ST::roll_field_buffs(rule, 0, pool, rng).empty()) << rule;
        EXPECT_TRUE(ST::roll_field_buffs(rule, -1, pool, rng).empty()) << rule;
    }
    EXPECT_TRUE(ST::roll_field_buffs("chaos", 2, pool, rng).empty());
    EXPECT_TRUE(ST::roll_field_buffs("any", 2, Array(), rng).empty());
}

TEST(StarTowerFieldBuffs, OneGoodOneBadAlwaysGivesAGoodThenABadRow) {
    Array pool = pool_of(1, 55);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Rng rng(seed);
        // The count does not limit the pair: asking for 1 still gives two rows.
        for (int64_t count : {1, 2}) {
            Array rows = ST::roll_field_buffs("one_good_one_bad", count, pool, rng);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_TRUE(is_good(rows[0]));
            EXPECT_TRUE(is_bad(rows[1]));
        }
        // With 4 asked, the pair comes first and the rest are further good draws. The pair cannot
        // clash, as good and bad ids do not overlap, but a later draw can repeat an earlier good
        // row and is dropped, so 2 to 4 rows remain.
        Array more = ST::roll_field_buffs("one_good_one_bad", 4, pool, rng);
        ASSERT_GE(more.size(), 2);
        ASSERT_LE(more.size(), 4);
        EXPECT_TRUE(is_bad(more[1]));
        std::set<int64_t> ids;
        for (int64_t i = 0; i < more.size(); ++i) {
            if (i != 1) {
                EXPECT_TRUE(is_good(more[i]));
            }
            ids.insert(more[i].as_dict().get_int("id"));
        }
        EXPECT_EQ(static_cast<int64_t>(ids.size()), more.size()) << "repeats are dropped";
    }
}

TEST(StarTowerFieldBuffs, AnyDrawsDistinctPoolRows) {
    Array pool = pool_of(18, 22);
    Rng rng(7);
    // Nine are asked of a pool of five: a drawn row is not put back, so the result ends at five.
    // Ids 18 to 22 lie in neither group, which shows that "any" does not filter.
    Array rows = ST::roll_field_buffs("any", 9, pool, rng);
    ASSERT_EQ(rows.size(), 5);
    std::set<int64_t> ids;
    for (const Variant& r : rows) {
        ids.insert(r.as_dict().get_int("id"));
        bool own = false;
        for (const Variant& p : pool) own = own || p.as_dict().same_handle(r.as_dict());
        EXPECT_TRUE(own) << "rows are the pool's own records";
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(pool.size(), 5) << "the pool itself is left whole";
}

TEST(StarTowerFieldBuffs, PositiveEffectsOnlyComeThroughAny) {
    // Ids 18 to 31 are in neither group, so the grouped rules find no candidates and give nothing,
    // without falling back to the whole pool.
    Array pool = pool_of(18, 31);
    Rng rng(3);
    for (const char* rule : {"good_neutral", "one_good_one_bad", "two_bad"}) {
        EXPECT_TRUE(ST::roll_field_buffs(rule, 2, pool, rng).empty()) << rule;
    }
    EXPECT_EQ(ST::roll_field_buffs("any", 2, pool, rng).size(), 2);
}

TEST(StarTowerFieldBuffs, RepeatsAreDroppedNotRedrawn) {
    Array pool = pool_of(1, 55);
    std::map<int64_t, int> sizes;  // result size -> how often
    for (uint64_t seed = 1; seed <= 600; ++seed) {
        Rng rng(seed);
        Array rows = ST::roll_field_buffs("two_bad", 2, pool, rng);
        // If each draw picks evenly among the 18 bad ids, the second repeats the first about once
        // in 18, near 33 of the 600 seeds. One row must therefore turn up, yet less often than
        // two.
        ++sizes[rows.size()];
        for (const Variant& r : rows) EXPECT_TRUE(is_bad(r));
        if (rows.size() == 2) {
            EXPECT_NE(rows[0], rows[1]);
        }
        Array good = ST::roll_field_buffs("good_neutral", 3, pool, rng);
        for (const Variant& r : good) EXPECT_TRUE(is_good(r));
        EXPECT_EQ(ST::roll_field_buffs("two_bad", 1, pool, rng).size(), 1);
    }
    EXPECT_GT(sizes[1], 0) << "a repeated second draw gives one row";
    EXPECT_GT(sizes[2], sizes[1]);
    // The first draw has nothing to repeat, so no seed may give an empty result. Reading a size
    // that was not seen yields 0, as the map adds it.
    EXPECT_EQ(sizes[0], 0);
}

TEST(StarTowerFieldBuffs, SameSeedSameDraw) {
    Array pool = pool_of(1, 55);
    Rng a(42), b(42);
    EXPECT_EQ(ST::roll_field_buffs("any", 2, pool, a), ST::roll_field_buffs("any", 2, pool, b));
}

TEST(StarTowerBossDeck, MinimumLevelByDifficulty) {
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {20, 2}, {-1, 0}};
    for (const auto& [n, level] : cases) EXPECT_EQ(ST::get_deck_min_level(n), level) << n;
}

// Builds the named deck of a boss by trying seeds until the random choice lands on it.
ST::BossDeck deck_named(int64_t boss, const std::string& name, int64_t difficulty) {
    for (uint64_t seed = 1; seed < 200; ++seed) {
        Rng rng(seed);
        ST::BossDeck deck = ST::build_boss_deck(boss, difficulty, rng);
        if (deck.name == name) return deck;
    }
    // The failure is recorded without stopping the test, so the caller goes on with an empty deck.
    ADD_FAILURE() << "deck never chosen: " << name;
    return {};
}

std::map<std::string, int> count_by_name(const Array& cards) {
    std::map<std::string, int> counts;
    for (const Variant& c : cards) ++counts[c.as_dict().get_string("name")];
    return counts;
}

TEST(StarTowerBossDeck, EveryDeckResolvesFullyAtEveryDifficulty) {
    const std::pair<int64_t, std::vector<std::string>> bosses[] = {{6, {"再生之壁", "持久战"}}, {7, {"寒潮", "断流"}}};
    for (const auto& [boss, names] : bosses) {
        for (const std::string& name : names) {
            for (int64_t n : {0, 5, 10, 20}) {
                ST::BossDeck deck = deck_named(boss, name, n);
                ASSERT_EQ(deck.cards.size(), 18) << name << " N" << n;
                EXPECT_EQ(deck.min_level, ST::get_deck_min_level(n));
                for (const Variant& v : deck.cards) {
                    Dictionary card = v.as_dict();
                    const Dictionary* row = CardDatabase::find_card_row(card.get_string("name"));
                    ASSERT_NE(row, nullptr) << card.get_string("name");
                    EXPECT_EQ(card, *row);
                    // A deck card that shared the row's handle would carry any later change back
                    // into the card database.
                    EXPECT_FALSE(card.same_handle(*row)) << "decks hold copies";
                    int64_t owner = card.get_int("exclusive_pet", -1);
                    EXPECT_TRUE(owner < 0 || owner == boss);
                    if (card.has("level")) {
                        EXPECT_GE(card.get_int("level"), deck.min_level);
                    }
                }
            }
        }
    }
}

TEST(StarTowerBossDeck, LevelsRiseWithDifficultyWhileTalentsAndItemsStay) {
    struct Case {
        int64_t n;
        std::map<std::string, int> guards;
    } cases[] = {
        {0, {{"守护-", 1}, {"守护", 3}, {"守护+", 1}}}, {5, {{"守护", 4}, {"守护+", 1}}}, {10, {{"守护+", 5}}}};
    // The five guards stay five and only move up: at 5 the one 守护- becomes 守护, giving 4 and 1, and
    // at 10 all are 守护+. The 守护+ present from the start is not lowered.
    for (const Case& c : cases) {
        std::map<std::string, int> counts = count_by_name(deck_named(6, "再生之壁", c.n).cards);
        for (const char* guard : {"守护-", "守护", "守护+"}) {
            // A guard missing from the case is expected 0 times, so a leftover lower card is
            // caught too.
            EXPECT_EQ(counts[guard], c.guards.count(guard) ? c.guards.at(guard) : 0) << guard << " N" << c.n;
        }
        EXPECT_EQ(counts["再生"], 2);
        EXPECT_EQ(counts["撞击"], 3);
        EXPECT_EQ(counts["分裂增殖"], 1);
    }
    std::map<std::string, int> tide = count_by_name(deck_named(7, "寒潮", 10).cards);
    EXPECT_EQ(tide["寒气侵袭+"], 4);
    EXPECT_EQ(tide["缴械+"], 3);
    EXPECT_EQ(tide["千里冰封+"], 1);
    EXPECT_EQ(tide["水之环"], 2);
    EXPECT_EQ(tide["听潮"], 1);
}

TEST(StarTowerBossDeck, BothDecksGetChosen) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Rng rng(seed);
        seen.insert(ST::build_boss_deck(7, 0, rng).name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"寒潮", "断流"}));
}

TEST(StarTowerBossDeck, RecordWithoutDecksFightsWithGuards) {
    struct Case {
        int64_t n;
        const char* guard;
    } cases[] = {{0, "守护"}, {9, "守护"}, {10, "守护+"}};
    // The fallback starts from 守护, not 守护-: minimum levels 0 and 1 give the same card, and level 2
    // at difficulty 10 lifts it to 守护+.
    for (const Case& c : cases) {
        Rng rng(1);
        ST::BossDeck deck = ST::build_boss_deck(0, c.n, rng);  // a contract pet has no decks
        EXPECT_EQ(deck.name, "");
        ASSERT_EQ(deck.cards.size(), 18);
        EXPECT_EQ(count_by_name(deck.cards)[c.guard], 18) << c.n;
    }
    Rng rng(1);
    EXPECT_EQ(ST::build_boss_deck(99, 0, rng).cards.size(), 18);
}

}  // namespace
}  // namespace cp
