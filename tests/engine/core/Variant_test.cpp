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
    for (int i = 0; i < 100; ++i) d[std::to_string(99 - i)] = i;
    d.erase("50");
    d["50"] = -1;
    Array keys = d.keys();
    ASSERT_EQ(keys.size(), 100);
    EXPECT_EQ(keys[0].as_string(), "99");
    EXPECT_EQ(keys[99].as_string(), "50");
    EXPECT_EQ(d.get_int("0"), 99);
    EXPECT_EQ(d.get_int("50"), -1);
}

TEST(Variant, HandlesShareAndDeepDuplicateIsolates) {
    Dictionary card{{"name", "火球"}, {"tags", Array{"a", "b"}}};
    Dictionary same = card;
    same["cost"] = 2;
    EXPECT_EQ(card.get_int("cost"), 2);

    Dictionary shallow = card.duplicate(false);
    Dictionary deep = card.duplicate(true);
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
    for (const auto& c : cases) EXPECT_EQ(d.get_int(c.key, c.def), c.want) << c.key;
    EXPECT_DOUBLE_EQ(d.get_float("i"), 7.0);
    EXPECT_EQ(d.get_string("i", "def"), "def");
    EXPECT_FALSE(d.get_bool("i"));
    EXPECT_TRUE(d.get_array("s").empty());
}

TEST(Variant, EqualityIsStrictByTypeAndDeepByContent) {
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(-0.0), Variant(0.0));
    EXPECT_EQ(Variant(-0.0).hash(), Variant(0.0).hash());
    EXPECT_EQ(Variant(Array{1, "a"}), Variant(Array{1, "a"}));
    EXPECT_EQ(Variant(Dictionary{{"a", 1}, {"b", 2}}), Variant(Dictionary{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(Variant(2.0).to_string(), "2");
    EXPECT_EQ(Variant(0.1).to_string(), "0.1");
}
