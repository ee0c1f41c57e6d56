/*
 * Tests the configuration file as a store of typed values under sections and keys, and as a text
 * format that is written and parsed again. Most checks go through a full cycle of encoding,
 * parsing and comparing, using the small helpers below. A second group pins down ownership: which
 * lists and records are shared between a file, its duplicates and outside handles, and when a copy
 * is made. The rest covers the reader's limits, its tolerance for hand-written text, error lines
 * and disk access.
 */
#include "engine/core/ConfigFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

using namespace cp;

namespace {

// Uses EXPECT because ASSERT can't be used in a function that returns a value; a failed parse is
// therefore recorded and the emptied file is still returned.
ConfigFile reparse(const ConfigFile& cfg) {
    ConfigFile back;
    EXPECT_EQ(back.parse(cfg.encode_to_text()), OK) << back.error_line() << ": " << back.error_message();
    return back;
}

// Sends one value through the whole text form, so writer and reader are tested together. A null
// would not survive it, since setting null erases the key.
Variant round_trip(const Variant& v) {
    ConfigFile cfg;
    cfg.set_value("s", "k", v);
    return reparse(cfg).get_value("s", "k");
}

ConfigFile parsed(std::string_view text) {
    ConfigFile cfg;
    EXPECT_EQ(cfg.parse(text), OK) << cfg.error_line() << ": " << cfg.error_message();
    return cfg;
}

}  // namespace

// Each value comes back with its type and exact value, and is written as the
// text given (ints stay ints, whole reals stay reals).
TEST(ConfigFile, ValuesRoundTripWithTypeAndExactText) {
    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    // The text is compared exactly. Whole reals carry ".0" so that they don't come back as ints,
    // and colour parts are written with the digits a float needs, 0.1 rather than 0.10000000149.
    // The string with an embedded zero byte is given its length of 9, as it would otherwise stop
    // after "nul".
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {true, "true"},
        {false, "false"},
        {0, "0"},
        {-17, "-17"},
        {big, "9223372036854775807"},
        {small, "-9223372036854775808"},
        {0.1, "0.1"},
        {1.0, "1.0"},
        {-2.0, "-2.0"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {123456789012345680.0, "123456789012345680.0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {"", "\"\""},
        {"火球术", "\"火球术\""},
        {"say \"hi\"\\ now\nnext\ttab", R"("say \"hi\"\\ now\nnext\ttab")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"😀 emoji", "\"😀 emoji\""},
        {Color(1, 0.5f, 0.25f, 1), "Color(1, 0.5, 0.25, 1)"},
        {Color(0.1f, 0.2f, 0.3f, 0.4f), "Color(0.1, 0.2, 0.3, 0.4)"},
        {Vector2(-3.5f, 2), "Vector2(-3.5, 2)"},
        {Array(), "[]"},
        {Dictionary(), "{}"},
        {Array{1, 2.5, "x", Variant(), Array{true}}, R"([1, 2.5, "x", null, [true]])"},
        {Dictionary{{"a", 1}, {3, "three"}, {"n", Dictionary{{"b", Array{}}}}},
         "{\n\"a\": 1,\n3: \"three\",\n\"n\": {\n\"b\": []\n}\n}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigFile::encode_value(c.value), c.text);
        Variant back = round_trip(c.value);
        // The type is compared separately, so that 1.0 coming back as the int 1 fails whatever
        // equality says about the two.
        EXPECT_EQ(back.get_type(), c.value.get_type()) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }

    // Negative zero equals zero and NaN does not equal itself, so neither can be checked by the
    // equality used in the table; the sign bit and isnan are tested instead.
    Variant neg_zero = round_trip(-0.0);
    ASSERT_TRUE(neg_zero.is_float());
    EXPECT_TRUE(std::signbit(neg_zero.as_float()));
    EXPECT_EQ(ConfigFile::encode_value(-0.0), "-0.0");
    Variant nan = round_trip(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(nan.is_float());
    EXPECT_TRUE(std::isnan(nan.as_float()));
}

TEST(ConfigFile, WholeFileTextIsStableAndKeepsFirstSetOrder) {
    ConfigFile cfg;
    cfg.set_value("player", "points", 100);
    cfg.set_value("pets", "collection_0", Array{Dictionary{{"name", "火球"}, {"level", 1}}});
    cfg.set_value("player", "name", "小明");
    cfg.set_value("player", "points", 250);  // overwriting keeps the first position
    // Sections are separated by a blank line and keep the order in which they were first set.
    // Dictionary entries go on lines of their own, while a list adds no line breaks.
    const std::string want =
        "[player]\n\npoints=250\nname=\"小明\"\n\n"
        "[pets]\n\ncollection_0=[{\n\"name\": \"火球\",\n\"level\": 1\n}]\n";
    EXPECT_EQ(cfg.encode_to_text(), want);
    EXPECT_EQ(reparse(cfg).encode_to_text(), want);
    EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"player", "pets"}));
    EXPECT_EQ(cfg.get_section_keys("player"), (std::vector<std::string>{"points", "name"}));
}

TEST(ConfigFile, NamesOutsideThePlainSetAreQuotedAndReadBack) {
    struct Case {
        const char* name;
        bool bare;
    } cases[] = {
        {"pet_0_level", true}, {"a/b.c-D9", true},     {"七日之约", false}, {"Hello word！", false},
        {"with space", false}, {"a=b", false},         {"", false},         {"semi;colon", false},
        {"quo\"te", false},    {"line\nbreak", false}, {"[x]", false},      {"#hash", false},
    };
    for (const auto& c : cases) {
        ConfigFile cfg;
        // Each name is used both as a key and as a section, since both are quoted by need and have
        // to be read back.
        cfg.set_value("achievements", c.name, true);
        cfg.set_value(c.name, "k", 1);
        std::string text = cfg.encode_to_text();
        // The leading newline and the "=" right after the name make this match the unquoted form
        // alone: a quoted "a=b" has a quote on either side.
        std::string bare_line = std::string("\n") + c.name + "=true\n";
        EXPECT_EQ(text.find(bare_line) != std::string::npos, c.bare) << text;
        ConfigFile back = reparse(cfg);
        EXPECT_TRUE(back.get_bool("achievements", c.name)) << c.name;
        EXPECT_EQ(back.get_int(c.name, "k"), 1) << c.name;
        EXPECT_EQ(back.encode_to_text(), text);
    }
}

TEST(ConfigFile, NullErasesAndEmptySectionsDisappear) {
    ConfigFile cfg;
    cfg.set_value("a", "x", 1);
    cfg.set_value("a", "y", 2);
    cfg.set_value("b", "z", 3);
    // Setting null removes the key instead of storing a null.
    cfg.set_value("a", "x", Variant());
    EXPECT_FALSE(cfg.has_section_key("a", "x"));
    EXPECT_EQ(cfg.get_section_keys("a"), std::vector<std::string>{"y"});
    // This was the last key in the section, so the section goes with it.
    cfg.erase_section_key("a", "y");
    EXPECT_FALSE(cfg.has_section("a"));
    cfg.erase_section("b");
    EXPECT_EQ(cfg.encode_to_text(), "");

    // In a file, null erases too: a later null line removes the key.
    ConfigFile file = parsed("[s]\nk=1\nk=null\nm=2\n");
    EXPECT_FALSE(file.has_section_key("s", "k"));
    EXPECT_EQ(file.get_int("s", "m"), 2);
}

// Big sections are indexed; the index must follow inserts and erases.
TEST(ConfigFile, LargeSectionsStayConsistentAfterErase) {
    ConfigFile cfg;
    for (int i = 0; i < 2000; ++i) cfg.set_value("log", "e" + std::to_string(i), i);
    // Erasing every third key shifts the position of nearly all the others, so an index that kept
    // old positions would return wrong values.
    for (int i = 0; i < 2000; i += 3) cfg.erase_section_key("log", "e" + std::to_string(i));
    // e0 was erased just before, so it counts as new and goes to the end; that is why e1 is first
    // and e0 last below.
    cfg.set_value("log", "e0", -1);
    for (int i = 1; i < 2000; ++i) {
        if (i % 3 == 0)
            EXPECT_FALSE(cfg.has_section_key("log", "e" + std::to_string(i))) << i;
        else
            EXPECT_EQ(cfg.get_int("log", "e" + std::to_string(i), -99), i);
    }
    auto keys = cfg.get_section_keys("log");
    EXPECT_EQ(keys.front(), "e1");
    EXPECT_EQ(keys.back(), "e0");
    // Does the same with many sections: removing one in the middle moves those behind it, and the
    // last must still be found.
    for (int s = 0; s < 100; ++s) cfg.set_value("god_log_" + std::to_string(s), "n", s);
    cfg.erase_section("god_log_10");
    EXPECT_EQ(cfg.get_int("god_log_99", "n"), 99);
    EXPECT_FALSE(cfg.has_section("god_log_10"));
    EXPECT_EQ(reparse(cfg).encode_to_text(), cfg.encode_to_text());
}

TEST(ConfigFile, TypedReadsConvertOnlyBetweenNumbers) {
    // 2.9 is cut to 2, and 1e300 stops at the largest int64 instead of overflowing. A bool or
    // string is not converted to a number, nor a number to a bool or string: those reads give the
    // caller's default, or an empty value.
    ConfigFile cfg = parsed("[s]\ni=7\nf=2.9\nhuge=1e300\nb=true\nt=\"x\"\na=[1]\n");
    EXPECT_EQ(cfg.get_int("s", "i"), 7);
    EXPECT_EQ(cfg.get_int("s", "f"), 2);
    EXPECT_EQ(cfg.get_int("s", "huge"), std::numeric_limits<int64_t>::max());
    EXPECT_DOUBLE_EQ(cfg.get_float("s", "i"), 7.0);
    EXPECT_EQ(cfg.get_int("s", "b", 5), 5);
    EXPECT_FALSE(cfg.get_bool("s", "i"));
    EXPECT_EQ(cfg.get_string("s", "i", "def"), "def");
    EXPECT_EQ(cfg.get_string("s", "t"), "x");
    EXPECT_EQ(cfg.get_int("missing", "i", 3), 3);
    EXPECT_TRUE(cfg.get_array("s", "t").empty());
    EXPECT_TRUE(cfg.get_dict("s", "a").empty());
    EXPECT_EQ(cfg.get_array("s", "a").size(), 1);
    EXPECT_EQ(cfg.get_value("s", "nope", "fallback"), Variant("fallback"));
}

TEST(ConfigFile, DuplicateSharesNothing) {
    ConfigFile cfg;
    cfg.set_value("pets", "deck_0", Array{Dictionary{{"name", "a"}}});
    ConfigFile copy = cfg.duplicate();
    // Changes both a nested record and the list itself, so a copy that shared either level would
    // be caught.
    cfg.get_array("pets", "deck_0")[0].as_dict()["name"] = "b";
    cfg.get_array("pets", "deck_0").push_back(1);
    EXPECT_EQ(copy.get_array("pets", "deck_0").size(), 1);
    EXPECT_EQ(copy.get_array("pets", "deck_0")[0].as_dict().get_string("name"), "a");
}

// A copy of a file whose values are shared (as a save store's loads are)
// holds the same lists until one is taken out: what is taken out of either
// file, and changed there (a record inside included), is that file's own.
TEST(ConfigFile, ASharedValueIsCopiedWhenTakenOut) {
    ConfigFile cfg;
    cfg.set_value("pets", "deck_0", Array{Dictionary{{"name", "a"}}});
    cfg.unshare();
    ConfigFile copy = cfg.duplicate();
    const std::string text = cfg.encode_to_text();

    // What is taken out belongs to copy from now on: the edits made through taken appear in copy,
    // as the last check shows, but not in cfg.
    Array taken = copy.get_array("pets", "deck_0");
    taken[0].as_dict()["name"] = "b";
    taken.push_back(1);
    EXPECT_EQ(cfg.encode_to_text(), text);
    // A duplicate made after the edits must also show the untouched content.
    EXPECT_EQ(cfg.duplicate().encode_to_text(), text);
    cfg.get_value("pets", "deck_0").as_array()[0].as_dict()["name"] = "c";
    EXPECT_EQ(copy.get_array("pets", "deck_0")[0].as_dict().get_string("name"), "b");
}

// A list stored with share_value: the caller goes on changing its own list,
// and the records inside stay the caller's (read in place, kept shared
// through unshare); a record the file hands out is a copy.
TEST(ConfigFile, AValueSharedByItsCallerStaysTheCallers) {
    Dictionary record{{"name", "a"}};
    Array list{record};
    ConfigFile cfg;
    cfg.share_value("pets", "collection_0", list);
    cfg.unshare();
    // The stored list keeps its one element, because share_value takes the outer list apart from
    // the caller's while the records inside stay shared.
    list.push_back(2);
    // find_value looks at the stored value in place. Reading through get_array would hand out a
    // copy and hide whether the record is still the caller's own.
    const Array* stored = cfg.find_value("pets", "collection_0")->array_ptr();
    ASSERT_EQ(stored->size(), 1);
    EXPECT_TRUE((*stored)[0].dict_ptr()->same_handle(record));

    // The first write makes the file's own copy of the record, so the caller still sees "a" while
    // the file now reads "b".
    cfg.get_array("pets", "collection_0")[0].as_dict()["name"] = "b";
    EXPECT_EQ(record.get_string("name"), "a");
    EXPECT_EQ(cfg.get_array("pets", "collection_0")[0].as_dict().get_string("name"), "b");
}

// A list stored with share_whole_value is held as it is (its caller never
// changes it again); what the file hands out is still a copy.
TEST(ConfigFile, AWholeSharedListIsHeldAsItIsAndHandedOutAsACopy) {
    Array list{Dictionary{{"name", "a"}}};
    ConfigFile cfg;
    cfg.share_whole_value("pets", "deck_0", list);
    cfg.unshare();
    // Unlike share_value, not even the outer list is copied, and unshare leaves it that way.
    EXPECT_TRUE(cfg.find_value("pets", "deck_0")->array_ptr()->same_handle(list));

    Array taken = cfg.get_array("pets", "deck_0");
    taken.push_back(2);
    taken[0].as_dict()["name"] = "b";
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].as_dict().get_string("name"), "a");
}

// In place, as duplicate() would: whatever a handle outside still holds (a
// whole list, one record inside a list held only by the file) is copied, and
// one list stored under two keys becomes two lists. The content is unchanged.
TEST(ConfigFile, UnshareLeavesNothingSharedWithOutsideHandles) {
    ConfigFile cfg;
    // Three kinds of sharing are set up: a whole list held outside, a record placed in a list and
    // again deep inside a dictionary, and one list under two keys.
    Array outside_list{1, 2};
    Dictionary outside_record{{"name", "a"}};
    Array twice{7};
    cfg.set_value("pets", "deck_0", outside_list);
    cfg.set_value("pets", "deck_1", Array{outside_record, Dictionary{{"name", "b"}}});
    cfg.set_value("pets", "hand", Dictionary{{"list", Array{outside_record}}});
    cfg.set_value("pets", "x", twice);
    cfg.set_value("pets", "y", twice);
    // Drops the local handle, so the two keys are the only holders left and the sharing to break
    // lies wholly inside the file.
    twice = Array();
    const std::string text = cfg.encode_to_text();

    cfg.unshare();
    outside_list.push_back(3);
    outside_record["name"] = "changed";
    // Must not show up under y, which was stored from the same list.
    cfg.get_array("pets", "x").push_back(8);
    EXPECT_EQ(cfg.get_array("pets", "deck_0"), (Array{1, 2}));
    EXPECT_EQ(cfg.get_array("pets", "deck_1")[0].as_dict().get_string("name"), "a");
    EXPECT_EQ(cfg.get_dict("pets", "hand").get_array("list")[0].as_dict().get_string("name"), "a");
    EXPECT_EQ(cfg.get_array("pets", "y"), (Array{7}));
    // Undoes the push above, so the whole text can be compared with the one taken before unshare.
    cfg.get_array("pets", "x").pop_back();
    EXPECT_EQ(cfg.encode_to_text(), text);
}

TEST(ConfigFile, ReaderAcceptsHandWrittenAndForeignForms) {
    // Holds what the reader accepts but the writer does not produce: a byte order mark, CRLF ends,
    // comments, loose spacing, trailing commas and a raw line break in a string. Packed and typed
    // arrays turn into plain lists, Vector2i into Vector2, and &"name" into a string.
    const char* text =
        "\xEF\xBB\xBF"
        "top=1\r\n"
        "; a comment\n"
        "# another\n"
        "\n"
        "[ lenient ]   ; trailing comment\n"
        "  spaced   =   \"v\"   # comment after a value\n"
        "raw=\"two\nlines\"\n"
        "unquoted_中文=true\n"
        "\"quoted key\"=2\n"
        "names=PackedStringArray(\"a\", \"b\")\n"
        "i32=PackedInt32Array(1, -2, 3)\n"
        "i64=PackedInt64Array()\n"
        "f32=PackedFloat32Array(1, 2.5)\n"
        "f64=PackedFloat64Array(-0.5, inf)\n"
        "vi=Vector2i(3, -4)\n"
        "typed=Array[String]([\"x\", \"y\"])\n"
        "typed_dicts=Array[Dictionary]([{\"a\": 1}])\n"
        "sn=&\"name\"\n"
        "rgb=Color(1, 0, 0)\n"
        "esc=\"\\u4e2d\\ud83d\\ude00\\/\\r\"\n"
        "trailing=[1, 2, ]\n"
        "multi={ \"a\": [1,\n 2],   ; inside\n 5: \"five\", }\n"
        "reals=[.5, 5., 1E3, +2, -0]\n";
    ConfigFile cfg = parsed(text);
    // A key before the first header belongs to the section with the empty name.
    EXPECT_EQ(cfg.get_int("", "top"), 1);
    EXPECT_EQ(cfg.get_string("lenient", "spaced"), "v");
    EXPECT_EQ(cfg.get_string("lenient", "raw"), "two\nlines");
    EXPECT_TRUE(cfg.get_bool("lenient", "unquoted_中文"));
    EXPECT_EQ(cfg.get_int("lenient", "quoted key"), 2);
    EXPECT_EQ(cfg.get_value("lenient", "names"), Variant(Array{"a", "b"}));
    EXPECT_EQ(cfg.get_value("lenient", "i32"), Variant(Array{1, -2, 3}));
    EXPECT_EQ(cfg.get_value("lenient", "i64"), Variant(Array{}));
    // Whole numbers in a packed float array become reals, so 1 is expected as 1.0.
    EXPECT_EQ(cfg.get_value("lenient", "f32"), Variant(Array{1.0, 2.5}));
    EXPECT_EQ(cfg.get_value("lenient", "f64"), Variant(Array{-0.5, std::numeric_limits<double>::infinity()}));
    EXPECT_EQ(cfg.get_value("lenient", "vi"), Variant(Vector2(3, -4)));
    EXPECT_EQ(cfg.get_value("lenient", "typed"), Variant(Array{"x", "y"}));
    EXPECT_EQ(cfg.get_value("lenient", "typed_dicts"), Variant(Array{Dictionary{{"a", 1}}}));
    EXPECT_EQ(cfg.get_value("lenient", "sn"), Variant("name"));
    // A colour with three parts gets an alpha of 1.
    EXPECT_EQ(cfg.get_value("lenient", "rgb"), Variant(Color(1, 0, 0, 1)));
    // The escapes d83d and de00 are a surrogate pair and join into one character: 0x10000 + 0x3D *
    // 0x400 + 0x200 = 0x1F600.
    EXPECT_EQ(cfg.get_string("lenient", "esc"), "中😀/\r");
    EXPECT_EQ(cfg.get_value("lenient", "trailing"), Variant(Array{1, 2}));
    EXPECT_EQ(cfg.get_value("lenient", "multi"), Variant(Dictionary{{"a", Array{1, 2}}, {5, "five"}}));
    // A point or an exponent makes a number real, even as ".5" or "5."; a sign alone does not, so
    // +2 and -0 are expected as ints.
    EXPECT_EQ(cfg.get_value("lenient", "reals"), Variant(Array{0.5, 5.0, 1000.0, 2, 0}));
    // Foreign forms come back in the plain form.
    EXPECT_NE(cfg.encode_to_text().find("names=[\"a\", \"b\"]\n"), std::string::npos);
}

TEST(ConfigFile, RejectsBadInputWithItsLineAndLeavesNothing) {
    // One level more than the limit, next to a text that reaches it exactly and must still parse.
    const std::string deep = std::string(ConfigFile::MAX_DEPTH + 1, '[') + std::string(ConfigFile::MAX_DEPTH + 1, ']');
    const std::string just_deep_enough =
        std::string(ConfigFile::MAX_DEPTH, '[') + std::string(ConfigFile::MAX_DEPTH, ']');
    struct Case {
        std::string text;
        int line;
    } cases[] = {
        {"[s]\na=1\nobj=Object(Node, \"x\")\n", 3},
        {"[s]\nr=Resource(\"res://x.tres\")\n", 2},
        {"[s]\nr=ExtResource(\"1\")\n", 2},
        {"[s]\nv=Vector3(1, 2, 3)\n", 2},
        {"[s]\na=1\nb=\"never closed\n\n\n", 3},
        {"[s]\n\n\nbad=\"\xC3\x28\"\n", 4},
        {"[s]\nk=\"\xED\xA0\x80\"\n", 2},
        {"[s]\njust a line\n", 2},
        {"[s]\na=1 2\n", 2},
        {"[s\na=1\n", 1},
        {"[s]\na=\n", 2},
        {"[s]\na=99999999999999999999\n", 2},
        {"[s]\na=1e999\n", 2},
        {"[s]\na=1.2.3\n", 2},
        {"[s]\na=12abc\n", 2},
        {"[s]\na=\"\\q\"\n", 2},
        {"[s]\na=\"\\ud800\"\n", 2},
        {"[s]\na=\"\\u12\"\n", 2},
        {"[s]\na=[1 2]\n", 2},
        {"[s]\na={\n\"k\": 1\n\"j\": 2\n}\n", 4},
        {"[s]\na={\"k\" 1}\n", 2},
        {"[s]\na=[1,\n2,\n", 2},
        {"[s]\na=Color(1, 2)\n", 2},
        {"[s]\na=Color(1, 2, 3, 4, 5)\n", 2},
        {"[s]\na=Vector2(1)\n", 2},
        {"[s]\na=PackedInt32Array(1.5)\n", 2},
        {"[s]\na=PackedStringArray(1)\n", 2},
        {"[s]\na=Array[int](1)\n", 2},
        {"[s]\na=&1\n", 2},
        {"[s]\na=@\n", 2},
        {"[s]\na=" + deep + "\n", 2},
    };
    for (const auto& c : cases) {
        ConfigFile cfg;
        // Earlier content is put in first, to show that a failed parse discards it and leaves the
        // file empty.
        cfg.set_value("old", "k", 1);
        EXPECT_EQ(cfg.parse(c.text), ERR_PARSE) << c.text;
        EXPECT_EQ(cfg.error_line(), c.line) << c.text << " -> " << cfg.error_message();
        EXPECT_FALSE(cfg.error_message().empty());
        EXPECT_TRUE(cfg.get_sections().empty()) << c.text;
    }
    ConfigFile ok;
    EXPECT_EQ(ok.parse("a=" + just_deep_enough + "\n"), OK);
}

// Hostile sizes end in an error or a sane value, quickly and without a crash.
TEST(ConfigFile, HostileSizesAreBounded) {
    ConfigFile cfg;
    // About a million open brackets, which would exhaust the stack if nesting were followed
    // without a limit.
    std::string deep(1 << 20, '[');
    EXPECT_EQ(cfg.parse("a=" + deep), ERR_PARSE);
    std::string digits = "a=" + std::string(100 << 20, '7') + "\n";
    EXPECT_EQ(cfg.parse(digits), ERR_PARSE);
    std::string long_string = "a=\"" + std::string(ConfigFile::MAX_STRING_BYTES + 1, 'x') + "\"\n";
    EXPECT_EQ(cfg.parse(long_string), ERR_PARSE);
    std::string many = "a=[";
    // The <= gives one element more than the limit allows.
    for (size_t i = 0; i <= ConfigFile::MAX_VALUES; ++i) many += "0,";
    many += "]\n";
    EXPECT_EQ(cfg.parse(many), ERR_PARSE);
    EXPECT_EQ(cfg.error_message(), "数据太多");

    // A value that holds itself is written as null past the depth bound,
    // with one warning, and the file still reads back.
    std::vector<std::string> warnings;
    // The sink refers to a local list, so the old one is put back before that list goes out of
    // scope.
    LogSink old_sink = set_log_sink([&](std::string_view, std::string_view msg) { warnings.emplace_back(msg); });
    Array loop;
    // Arrays are shared handles, so this list contains itself and writing it would not end without
    // the depth bound.
    loop.push_back(loop);
    cfg.clear();
    cfg.set_value("s", "loop", loop);
    ConfigFile back = reparse(cfg);
    set_log_sink(old_sink);
    EXPECT_TRUE(back.get_value("s", "loop").is_array());
    EXPECT_EQ(warnings.size(), 1u);
    loop.clear();  // break the cycle so the test does not leak it
}

TEST(ConfigFile, LoadAndSaveFiles) {
    std::string dir = (std::filesystem::temp_directory_path() / "cardpet-cfg-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/s.cfg";
    ConfigFile cfg;
    // A file that isn't there has its own error code, separate from one that can't be parsed.
    EXPECT_EQ(cfg.load(path), ERR_FILE_NOT_FOUND);
    cfg.set_value("player", "name", "小明");
    EXPECT_EQ(cfg.save(path), OK);
    ConfigFile back;
    EXPECT_EQ(back.load(path), OK);
    EXPECT_EQ(back.get_string("player", "name"), "小明");
    // Saving does not create missing folders.
    EXPECT_EQ(cfg.save(dir + "/missing/s.cfg"), ERR_CANT_WRITE);
    std::filesystem::remove_all(dir);
}

// A key that repeats in a dictionary of the file gives the earlier key the
// later value, in the earlier key's place, as setting them one by one does;
// whether the dictionary is small or big enough to be indexed, and whether
// the repeat is a string or an integer key (1 and "1" stay two keys).
TEST(ConfigFile, RepeatedDictionaryKeysKeepTheFirstPlaceAndTheLastValue) {
    // The same checks run on a small and a larger dictionary, so both ways of finding a repeated
    // key are covered.
    for (int size : {3, 40}) {
        std::string text = "[s]\nd={";
        Dictionary want;
        for (int i = 0; i < size; ++i) {
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
            // The expected result is built by setting one key at a time, the behaviour the parser
            // has to match.
            want.set(Variant("k" + std::to_string(i)), Variant(i));
        }
        // With size 3 the keys end up as k0, k1, k2, 1, "1": the later k1, 1 and k0 change values
        // without moving.
        text += "1: \"int\", \"1\": \"text\", \"k1\": \"again\", 1: \"int again\", \"k0\": null}\n";
        for (const auto& [k, v] : std::initializer_list<std::pair<Variant, Variant>>{
                 {1, "int"}, {"1", "text"}, {"k1", "again"}, {1, "int again"}, {"k0", Variant()}})
            want.set(k, v);
        ConfigFile cfg;
        ASSERT_EQ(cfg.parse(text), OK) << cfg.error_message();
        Dictionary got = cfg.get_dict("s", "d");
        EXPECT_EQ(got.keys(), want.keys()) << size;
        EXPECT_EQ(got.values(), want.values()) << size;
        EXPECT_EQ(got.get("k1"), Variant("again"));
        EXPECT_EQ(got.get(1), Variant("int again"));
        // Inside a dictionary null is an ordinary value and the key stays, unlike a null assigned
        // to a key of a section.
        EXPECT_TRUE(got.has("k0"));
        // Of the five entries added, just 1 and "1" are new keys.
        EXPECT_EQ(got.size(), size + 2);
    }
}
