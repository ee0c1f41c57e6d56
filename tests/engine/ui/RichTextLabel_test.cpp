/*
 * Checks the markup parser on its own first, by comparing the runs it returns, and then the label
 * that shows such markup. Text a player typed goes through escape_bbcode before it reaches the
 * label and must come out of the parser unchanged. The last test follows how the label's height
 * and character counts react to new text.
 */
#include "engine/ui/RichTextLabel.h"

#include <gtest/gtest.h>

#include "engine/core/utf8.h"

using namespace cp;

namespace {

// Joins the text of the runs and drops their styles, so a tag left as text shows up in the result.
std::string plain(const std::vector<RichRun>& runs) {
    std::string out;
    for (const RichRun& r : runs) out += utf8::encode(std::vector<char32_t>(r.text.begin(), r.text.end()));
    return out;
}

}  // namespace

TEST(RichTextMarkup, TagsBecomeStyledRunsAndUnknownOnesStayText) {
    auto runs = parse_rich_text("a[b]b[color=#ff0000]c[/color][/b][font_size=30]d[/font_size][center]e[/center]");
    // A new run starts wherever the style changes: a, bold b, bold red c, large d, centred e.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_EQ(*runs[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[3].font_size, 30);
    EXPECT_FALSE(runs[3].bold);
    EXPECT_TRUE(runs[4].center);

    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case literal[] = {
        {"[i]x[/i]", "[i]x[/i]"},  // not a tag we know
        {"x[/b]", "x[/b]"},        // closing without opening
        {"[color=nonsense]x", "[color=nonsense]x"},
        {"[font_size=-3]x", "[font_size=-3]x"},
        {"a [ b", "a [ b"},  // lone bracket
        {"[lb]b[rb]", "[b]"},
    };
    for (const Case& c : literal) EXPECT_EQ(plain(parse_rich_text(c.markup)), c.shown) << c.markup;
}

TEST(RichTextMarkup, EscapedPlayerTextShowsAsTyped) {
    for (const char* typed : {"[b]坏人[/b]", "[color=#ff0000]假[/color]", "a]b[", "[lb]"}) {
        RichTextLabel label;
        label.set_use_bbcode(true);
        label.set_text(escape_bbcode(typed));
        EXPECT_EQ(label.get_parsed_text(), typed);
    }
}

TEST(RichTextLabel, FitContentGrowsWithWrappedTextAndCountsCharactersWithoutTags) {
    RichTextLabel label;
    label.set_use_bbcode(true);
    label.set_fit_content(true);
    label.set_custom_minimum_size({100, 0});
    label.set_text("[b]一二三[/b]四五六七八九十一二三四五六七八九十");
    // Three bold characters and seventeen plain ones; the tags add nothing.
    EXPECT_EQ(label.get_total_character_count(), 20);
    EXPECT_GT(label.get_line_count(), 1);
    EXPECT_GE(label.get_size().y, label.get_content_height());
    float two_lines = label.get_size().y;
    label.set_text("短");
    EXPECT_LT(label.get_size().y, two_lines);
    label.set_visible_ratio(0.5f);
    // 1 * 0.5 is rounded down, so a character appears only once the ratio covers it fully.
    EXPECT_EQ(label.get_visible_characters(), 0);  // half of one character
}
