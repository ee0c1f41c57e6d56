/*
 * Checks the UTF-8 helpers on good and broken input: finding the first invalid sequence, counting
 * and cutting by code point, telling visible from invisible characters, and converting to and from
 * code points. Broken bytes are reported or replaced, and still count as content.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

using namespace cp;

TEST(utf8, ValidityIsStrict) {
    struct Case {
        std::string text;
        // Offset of the first byte of the bad sequence, not of the byte where it breaks off: the
        // text cut short after "abcdefgh" gives 8, though it is 10 bytes long. npos means the text
        // is valid.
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
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(utf8::length("a\xFF"
                           "b"),
              3);  // an invalid byte counts as one
    EXPECT_EQ(utf8::substr("你好世界", 1, 2), "好世");
    EXPECT_EQ(utf8::substr("你好世界", 2), "世界");
    // A start past the end gives an empty string; a negative start, as in the next line, counts as
    // 0.
    EXPECT_EQ(utf8::substr("你好", 5, 1), "");
    EXPECT_EQ(utf8::substr("你好", -3, 1), "你");
    EXPECT_EQ(utf8::substr("😀😀😀", 0, 2), "😀😀");
    // Only the ends are stripped; the space between the two characters stays.
    EXPECT_EQ(utf8::strip_edges(" \t\n中 文\r\n "), "中 文");
    EXPECT_EQ(utf8::strip_edges(" \t "), "");
}

// Each range of invisible code points at its edges, and the visible code
// points just outside them.
TEST(utf8, InvisibleCodePointsAndBlankTexts) {
    const char32_t invisible[] = {0x0000,  0x0009,  0x000D,  0x0020,  0x007F,  0x0085, 0x00A0, 0x00AD,  0x034F,
                                  0x061C,  0x115F,  0x1160,  0x1680,  0x17B4,  0x17B5, 0x180E, 0x2000,  0x200B,
                                  0x200F,  0x2028,  0x202E,  0x202F,  0x205F,  0x2060, 0x206F, 0x2800,  0x3000,
                                  0x3164,  0xFE00,  0xFE0F,  0xFEFF,  0xFFA0,  0xFFF9, 0xFFFB, 0x1D173, 0x1D17A,
                                  0xE0001, 0xE0020, 0xE007F, 0xE0100, 0x13430, 0x1BCA0};
    const char32_t visible[] = {U'a',   U'中',  0x00A1,  0x00AC,  0x034E,  0x0600, 0x0E01, 0x2010,
                                0x2027, 0x2030, 0x205E,  0x2070,  0x2801,  0x3001, 0xFE10, 0xFF01,
                                0xFFFD, 0xFFFC, 0x1D172, 0x1D17B, 0x1F600, 0xE1000};
    for (char32_t cp : invisible) EXPECT_TRUE(utf8::is_invisible(cp)) << std::hex << static_cast<uint32_t>(cp);
    for (char32_t cp : visible) EXPECT_FALSE(utf8::is_invisible(cp)) << std::hex << static_cast<uint32_t>(cp);

    for (const char* text : {"", " \t\n", "\u200B", "\u200B\uFEFF\u202E", "\u3000\u00A0\u2800", "\U000E0041"})
        EXPECT_TRUE(utf8::is_blank(text)) << text;
    // One visible character is enough to make a text not blank, and an invalid byte counts as
    // visible.
    for (const char* text : {"a", "\u200B中\u200B", "\xFF", "\u202E\u2060.", "😀"})
        EXPECT_FALSE(utf8::is_blank(text)) << text;
}

TEST(utf8, DecodeAndEncodeRoundTrip) {
    std::vector<char32_t> cps = utf8::decode("a中😀");
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'中', U'😀'}));
    EXPECT_EQ(utf8::encode(cps), "a中😀");
    EXPECT_EQ(utf8::decode("a\xFF"), (std::vector<char32_t>{U'a', utf8::REPLACEMENT}));
    // Surrogates and values past U+10FFFF have no UTF-8 form, so both become U+FFFD, whose bytes
    // are EF BF BD.
    EXPECT_EQ(utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(char32_t(0x110000)), "\xEF\xBF\xBD");
    // The largest code point that still fits in two bytes.
    EXPECT_EQ(utf8::encode(char32_t(0x7FF)), "\xDF\xBF");
}
