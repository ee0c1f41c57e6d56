#include "engine/core/utf8.h"

#include <gtest/gtest.h>

using namespace cp;

TEST(utf8, ValidityIsStrict) {
    struct Case {
        std::string text;
        size_t bad_at;
    } cases[] = {
        {"", std::string::npos},
        {"plain ascii text long enough to use the wide path", std::string::npos},
        {"中文䓘😀", std::string::npos},
        {"ok\x80", 2},            // stray continuation byte
        {"\xC0\x80", 0},          // overlong NUL
        {"\xE0\x80\xAF", 0},      // overlong slash
        {"ab\xED\xA0\x80", 2},    // surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"abcdefgh\xE4\xB8", 8},  // cut short at the end
        {"\xE4\xB8"
         "a",
         0},  // cut short before ASCII
        {"\xFF", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::invalid_offset(c.text), c.bad_at) << c.text;
        EXPECT_EQ(utf8::is_valid(c.text), c.bad_at == std::string::npos);
    }
}

TEST(utf8, LengthsAndCutsCountCodePoints) {
    EXPECT_EQ(utf8::length("中文abc"), 5);
    EXPECT_EQ(utf8::length("😀x"), 2);
    EXPECT_EQ(utf8::length("a\xFF"
                           "b"),
              3);  // an invalid byte counts as one
    EXPECT_EQ(utf8::substr("你好世界", 1, 2), "好世");
    EXPECT_EQ(utf8::substr("你好世界", 2), "世界");
    EXPECT_EQ(utf8::substr("你好", 5, 1), "");
    EXPECT_EQ(utf8::substr("你好", -3, 1), "你");
    EXPECT_EQ(utf8::substr("😀😀😀", 0, 2), "😀😀");
    EXPECT_EQ(utf8::strip_edges(" \t\n中 文\r\n "), "中 文");
    EXPECT_EQ(utf8::strip_edges(" \t "), "");
}

TEST(utf8, DecodeAndEncodeRoundTrip) {
    std::vector<char32_t> cps = utf8::decode("a中😀");
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'中', U'😀'}));
    EXPECT_EQ(utf8::encode(cps), "a中😀");
    EXPECT_EQ(utf8::decode("a\xFF"), (std::vector<char32_t>{U'a', utf8::REPLACEMENT}));
    EXPECT_EQ(utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(char32_t(0x110000)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(char32_t(0x7FF)), "\xDF\xBF");
}
