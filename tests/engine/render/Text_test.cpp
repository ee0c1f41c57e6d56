/*
 * Checks how text is broken into lines, measured, aligned and mapped to caret positions. Most
 * tests take the width of one full-width glyph from the current font and express line widths as
 * multiples of it, so expected breaks do not depend on which font is installed. They then compare
 * the joined lines with the source to show that no character was lost. The last test swaps the
 * shared default font for one without faces and must put it back for later tests.
 */
#include "engine/render/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/utf8.h"
#include "engine/render/Font.h"

namespace cp {
namespace {

const std::string PARAGRAPH = "卡宠是一款以卡牌对战为核心的游戏玩家可以收集卡牌培养宠物并挑战星之塔";
const std::string PUNCTUATED =
    "你好，世界！这是一段测试文字。（括号里的内容）还有「引号」、分号；冒号：问号？结束。再来一句，好吗？";

// Adds nothing between lines, so the result equals the source only where a break consumed no space
// or newline.
std::string joined(const TextLayout& l) {
    std::string s;
    for (const TextLine& line : l.lines) s += line.text;
    return s;
}

// Decodes to code points so that front() and back() give whole characters; on UTF-8 bytes they
// would give fragments.
std::u32string u32(const std::string& s) {
    std::vector<char32_t> v = utf8::decode(s);
    return {v.begin(), v.end()};
}

TEST(TextLayout, ChineseParagraphFillsEachLineAndKeepsEveryCharacter) {
    const int size = 20;
    const float glyph = text_width("卡", size);
    ASSERT_GT(glyph, 0);
    const int64_t total = utf8::length(PARAGRAPH);
    for (int per_line : {3, 5, 7, 12, 40}) {
        SCOPED_TRACE(per_line);
        // The half unit of slack keeps float rounding from pushing the last fitting glyph to the
        // next line.
        TextLayout l = layout_text(PARAGRAPH, size, glyph * per_line + 0.5f);
        EXPECT_EQ(joined(l), PARAGRAPH);
        // Rounds up: the paragraph has 34 characters, so 12 per line gives (34 + 11) / 12 = 3
        // lines of 12, 12 and 10.
        EXPECT_EQ(int64_t(l.lines.size()), (total + per_line - 1) / per_line);
        // The last line may be short and is left out. Writing i + 1 < size avoids the unsigned
        // wrap of size - 1 on an empty layout.
        for (size_t i = 0; i + 1 < l.lines.size(); ++i) EXPECT_EQ(utf8::length(l.lines[i].text), per_line);
        for (const TextLine& line : l.lines) EXPECT_LE(line.width, glyph * per_line + 0.5f);
        EXPECT_FLOAT_EQ(l.size.y, l.lines.size() * l.line_height);
    }
}

TEST(TextLayout, PunctuationRulesHoldAtEveryWidth) {
    const int size = 18;
    const std::u32string closing = U"，。！？）」、；：";
    const std::u32string opening = U"（「";
    const float glyph = text_width("字", size);
    // The step is a fraction of a glyph, so breaks are tried at widths that are not whole numbers
    // of characters.
    for (float w = glyph * 2; w < glyph * 30; w += glyph * 0.37f) {
        SCOPED_TRACE(w);
        TextLayout l = layout_text(PUNCTUATED, size, w);
        EXPECT_EQ(joined(l), PUNCTUATED);
        for (size_t i = 0; i < l.lines.size(); ++i) {
            std::u32string t = u32(l.lines[i].text);
            ASSERT_FALSE(t.empty());
            // The first line has no break before it and the last has none after it, so each is
            // exempt from one of the two rules.
            if (i > 0) {
                EXPECT_EQ(closing.find(t.front()), std::u32string::npos) << l.lines[i].text;
            }
            if (i + 1 < l.lines.size()) {
                EXPECT_EQ(opening.find(t.back()), std::u32string::npos) << l.lines[i].text;
            }
        }
    }
}

// Widths in full-width glyphs: a closing mark brings its character and the
// one before to the next line; a run wider than the line hangs its marks
// past the edge rather than dropping or looping.
TEST(TextLayout, ClosingMarksCarryTheirCharacters) {
    struct Case {
        const char* text;
        float glyphs;  // line width
        std::vector<std::string> lines;
    };
    // In the first case six glyphs fit and the mark would start line two, so 发 and 触 move down
    // with it. In the third the mark ends exactly at the width and nothing moves. At width 1 the
    // marks hang over the edge.
    const Case cases[] = {
        {"效果强制触发！", 6, {"效果强制", "触发！"}},
        {"你好，世界！", 5, {"你好，", "世界！"}},
        {"是你？好吧", 3, {"是你？", "好吧"}},
        {"好……", 1, {"好……"}},
        {"触发！", 1, {"触", "发！"}},
    };
    const int size = 20;
    const float glyph = text_width("字", size);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = layout_text(c.text, size, glyph * c.glyphs + 0.5f);
        std::vector<std::string> lines;
        for (const TextLine& line : l.lines) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextLayout, LatinWordsStayWholeAndLongWordsAreCut) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const int size = 20;
    for (float w : {60.0f, 100.0f, 150.0f, 260.0f}) {
        SCOPED_TRACE(w);
        TextLayout l = layout_text(text, size, w);
        std::string rebuilt;
        for (const TextLine& line : l.lines) {
            EXPECT_LE(line.width, w + 0.01f);
            EXPECT_NE(line.text.front(), ' ');
            EXPECT_NE(line.text.back(), ' ');
            // One space is put back per break, so the text matches only if each break replaced
            // exactly one space.
            rebuilt += (rebuilt.empty() ? "" : " ") + line.text;
        }
        EXPECT_EQ(rebuilt, text);  // breaks fell only at spaces
    }
    // Without spaces the word is cut between letters and no hyphen is added, so plain joining
    // restores it.
    TextLayout cut = layout_text("Supercalifragilisticexpialidocious", size, 60);
    EXPECT_GT(cut.lines.size(), 2u);
    EXPECT_EQ(joined(cut), "Supercalifragilisticexpialidocious");
    for (const TextLine& line : cut.lines) EXPECT_LE(line.width, 60.01f);
}

TEST(TextLayout, MixedScriptsBreakBetweenChineseAndLatin) {
    // Wide enough for the Latin word but not for the next Chinese character, so the break falls
    // between scripts.
    TextLayout l = layout_text("获得card奖励", 20, text_width("获得card", 20) + 1);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "获得card");
    EXPECT_EQ(l.lines[1].text, "奖励");
}

TEST(TextLayout, NewlinesAlignmentAndCharacterIndices) {
    // Width 0 means no wrapping, and the box becomes as wide as the widest line. The final 4 is
    // extra spacing between lines.
    TextLayout l = layout_text("第一行\n\n第三行较长", 20, 0, HorizontalAlign::RIGHT, 4);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[1].text, "");
    // Newlines count as characters: 0 to 2 are the first line, 3 and 4 the newlines, so the third
    // line starts at 5.
    EXPECT_EQ(l.lines[2].first_char, 5);
    EXPECT_FLOAT_EQ(l.lines[2].y, 2 * (l.line_height + 4));
    // Three lines have two gaps; no spacing is added after the last.
    EXPECT_FLOAT_EQ(l.size.y, 3 * l.line_height + 2 * 4);
    EXPECT_FLOAT_EQ(l.box_width, l.lines[2].width);
    EXPECT_FLOAT_EQ(l.lines[0].x, l.lines[2].width - l.lines[0].width);

    TextLayout c = layout_text("居中", 20, 200, HorizontalAlign::CENTER);
    EXPECT_FLOAT_EQ(c.lines[0].x, (200 - c.lines[0].width) / 2);
    EXPECT_TRUE(layout_text("", 20).empty());
    EXPECT_EQ(layout_text("", 20).size.x, 0);
}

TEST(TextLayout, EmojiWithVariationSelectorIsOneColourGlyph) {
    Font& font = Font::get_default();
    if (font.face_count() < 2) GTEST_SKIP() << "no colour emoji font installed";
    const int size = 22;
    std::vector<PlacedGlyph> g = font.place(U"⚔\uFE0F 核心数据", size);
    // One entry per code point: the emoji, its selector, the space and four characters.
    ASSERT_EQ(g.size(), 7u);
    EXPECT_TRUE(font.face_is_color(g[0].face));
    EXPECT_EQ(g[1].advance, 0);  // the selector takes no room
    EXPECT_GT(g[0].advance, size * 0.8f);
    EXPECT_NEAR(text_width("⚔\uFE0F 核心数据", size), g[0].advance + text_width(" 核心数据", size), 0.01f);
    // Glyphs the CJK face lacks fall back to the emoji face even without the selector.
    EXPECT_TRUE(font.face_is_color(font.place(U"😀", size)[0].face));
    EXPECT_FALSE(font.face_is_color(font.place(U"䓘", size)[0].face));
    // Wrapping never separates an emoji from its selector.
    TextLayout l = layout_text("🏷\uFE0F🏷\uFE0F🏷\uFE0F", size, g[0].advance * 1.5f);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[1].text, "🏷\uFE0F");
}

TEST(TextLayout, CaretOffsetsFollowTheGlyphs) {
    std::vector<float> off = caret_offsets("ab中", 20);
    // One offset before each character plus one at the end, so three characters give four.
    ASSERT_EQ(off.size(), 4u);
    EXPECT_EQ(off[0], 0);
    EXPECT_LT(off[1], off[2]);
    EXPECT_FLOAT_EQ(off[3], text_width("ab中", 20));
    EXPECT_EQ(caret_index_at("ab中", 20, 0), 0);
    EXPECT_EQ(caret_index_at("ab中", 20, 1000), 3);
    // One unit past the left edge of the wide glyph is nearer to that edge than to the end, so the
    // caret stays at 2.
    EXPECT_EQ(caret_index_at("ab中", 20, off[2] + 1), 2);
}

TEST(TextLayout, WithoutFontsTextHasFixedAdvancesAndOneWarning) {
    int warnings = 0;
    // The sink refers to a local counter, so the old sink must be back before this test returns.
    LogSink old = set_log_sink([&](std::string_view level, std::string_view) { warnings += level == "warning"; });
    Font::reset_default(true);
    EXPECT_FALSE(Font::get_default().has_fonts());
    // Without faces an ASCII character takes half the font size and a Chinese one the full size.
    EXPECT_FLOAT_EQ(text_width("ab中", 20), 10 + 10 + 20);
    TextLayout l = layout_text(PARAGRAPH, 20, 100);
    EXPECT_EQ(joined(l), PARAGRAPH);
    // Each character is 20 wide, so 100 / 20 = 5 fit.
    EXPECT_EQ(l.lines[0].text, utf8::substr(PARAGRAPH, 0, 5));
    measure_text("再量一次", 30);
    EXPECT_EQ(warnings, 1);
    Font::reset_default(false);
    set_log_sink(old);
}

}  // namespace
}  // namespace cp
