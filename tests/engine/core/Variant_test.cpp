/*
 * Pins down how dynamic values behave as dictionary keys and as contents. The tests insert, erase,
 * copy and read back through Dictionary, Array and Variant, covering key identity, insertion
 * order, shared handles, typed reads with defaults, and the two kinds of comparison: by value, and
 * as written.
 */
#include "engine/core/Variant.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cp;

TEST(Variant, IntRealAndStringOneAreThreeDictionaryKeys) {
    Dictionary d;
    d[1] = "int";
    d[1.0] = "real";
    d["1"] = "text";
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d.get_string(1), "int");
    EXPECT_EQ(d.get_string(1.0), "real");
    EXPECT_EQ(d.get_string("1"), "text");
}

TEST(Variant, DictionaryKeepsInsertionOrderPastTheIndexThreshold) {
    Dictionary d;
    // Keys run from "99" down to "0" while the values run from 0 up to 99, so a mix-up of key and
    // value shows.
    for (int i = 0; i < 100; ++i) d[std::to_string(99 - i)] = i;
    d.erase("50");
    // An erased key that is set again goes to the end, not back to its old place: "50" is now
    // last, and "0" has moved up to 98.
    d["50"] = -1;
    Array keys = d.keys();
    ASSERT_EQ(keys.size(), 100);
    EXPECT_EQ(keys[0].as_string(), "99");
    EXPECT_EQ(keys[99].as_string(), "50");
    EXPECT_EQ(d.get_int("0"), 99);
    EXPECT_EQ(d.get_int("50"), -1);
}

// Keys that agree in length, first, middle and last byte look alike to the
// quick pre-check; each must still find only itself, by literal and by value,
// through inserts, erases and copies.
template <size_t A, size_t B>
void expect_told_apart(const char (&a)[A], const char (&b)[B]) {
    Dictionary d{{"filler", 0}};
    d.set(a, 1);
    EXPECT_EQ(d.get_int(a), 1) << a;
    EXPECT_FALSE(d.has(b)) << b;
    // The default of -1 differs from the 1 stored under a, so a false match cannot pass as a miss.
    EXPECT_EQ(d.get_int(Variant(b), -1), -1) << b;
    d.set(b, 2);
    Dictionary copy = d.duplicate();
    for (const Dictionary* x : {&d, &copy}) {
        EXPECT_EQ(x->get_int(a), 1) << a;
        EXPECT_EQ(x->get_int(b), 2) << b;
        EXPECT_EQ(x->get_int(Variant(std::string(b))), 2) << b;
    }
    // Erasing a must leave b reachable; filler and b make up the final size of 2.
    d.erase(Variant(a));
    EXPECT_FALSE(d.has(a)) << a;
    EXPECT_EQ(d.get_int(b), 2) << b;
    EXPECT_EQ(d.size(), 2);
}

TEST(Variant, LookAlikeKeysAreToldApart) {
    expect_told_apart("", "x");
    expect_told_apart("ab", "bb");
    expect_told_apart("ab1de9", "ab2de9");                              // 4 to 7 bytes
    expect_told_apart("cost_a_up", "cost_b_up");                        // 8 to 16 bytes
    expect_told_apart("abcXefgh12345678", "abcYefgh12345678");
    expect_told_apart("abcdefgh1234X678", "abcdefgh1234Y678");
    expect_told_apart("damage_percent_enemy_max", "damage_percenX_enemy_max");  // longer
    expect_told_apart("寒冷", "寒暖");
}

TEST(Variant, HandlesShareAndDeepDuplicateIsolates) {
    Dictionary card{{"name", "火球"}, {"tags", Array{"a", "b"}}};
    // Copying a Dictionary copies the handle, so the cost set through same shows up in card.
    Dictionary same = card;
    same["cost"] = 2;
    EXPECT_EQ(card.get_int("cost"), 2);

    Dictionary shallow = card.duplicate(false);
    Dictionary deep = card.duplicate(true);
    // The shallow copy still shares the tags list and sees three entries; the deep copy has its
    // own list and stays at two.
    card.get_array("tags").push_back("c");
    EXPECT_EQ(shallow.get_array("tags").size(), 3);
    EXPECT_EQ(deep.get_array("tags").size(), 2);
    EXPECT_EQ(deep.get_string("name"), "火球");
}

TEST(Variant, TypedReadsFallBackToTheDefault) {
    Dictionary d{{"i", 7}, {"f", 2.9}, {"s", "x"}, {"big", 1e300}, {"b", true}};
    struct Case {
        const char* key;
        int64_t def;
        int64_t want;
    } cases[] = {{"i", 0, 7}, {"f", 0, 2}, {"s", 5, 5}, {"missing", 3, 3},
                 {"big", 0, std::numeric_limits<int64_t>::max()}, {"b", 4, 4}};
    // A real is cut towards zero (2.9 gives 2) and clamped when too large (1e300 gives the int64
    // maximum). Strings and bools are not converted: "x" gives the default 5, and true gives 4,
    // not 1.
    for (const auto& c : cases) EXPECT_EQ(d.get_int(c.key, c.def), c.want) << c.key;
    EXPECT_DOUBLE_EQ(d.get_float("i"), 7.0);
    EXPECT_EQ(d.get_string("i", "def"), "def");
    // The int 7 does not count as true; a bool read of another type falls back to false.
    EXPECT_FALSE(d.get_bool("i"));
    EXPECT_TRUE(d.get_array("s").empty());
}

TEST(Variant, EqualityIsStrictByTypeAndDeepByContent) {
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(-0.0), Variant(0.0));
    // Equal values must hash alike, so the two zeros need one hash even though their bits differ.
    EXPECT_EQ(Variant(-0.0).hash(), Variant(0.0).hash());
    EXPECT_EQ(Variant(Array{1, "a"}), Variant(Array{1, "a"}));
    // Equality ignores the order of entries, unlike same_entries, which the next test shows to
    // depend on it.
    EXPECT_EQ(Variant(Dictionary{{"a", 1}, {"b", 2}}), Variant(Dictionary{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(Variant(2.0).to_string(), "2");
    EXPECT_EQ(Variant(0.1).to_string(), "0.1");
}

// As the file would write them: a real's sign counts, lists are not compared.
TEST(Variant, SameScalarAndSameEntriesCompareAsWritten) {
    EXPECT_TRUE(Variant("a").same_scalar(Variant("a")));
    EXPECT_TRUE(Variant(0.0).same_scalar(Variant(0.0)));
    EXPECT_FALSE(Variant(0.0).same_scalar(Variant(-0.0)));
    EXPECT_FALSE(Variant(1).same_scalar(Variant(1.0)));
    EXPECT_FALSE(Variant(Array{1}).same_scalar(Variant(Array{1})));

    Dictionary card{{"name", "a"}, {"cost", 1}};
    EXPECT_TRUE(card.same_entries(Dictionary{{"name", "a"}, {"cost", 1}}));
    EXPECT_FALSE(card.same_entries(Dictionary{{"cost", 1}, {"name", "a"}}));
    EXPECT_FALSE(card.same_entries(Dictionary{{"name", "a"}, {"cost", 1.0}}));
    EXPECT_FALSE(card.same_entries(Dictionary{{"name", "a"}}));
}
