// Wrapped labels with the real font, at the sizes the game's messages use.
#include "engine/ui/Label.h"

#include <string>

#include "UiTestUtil.h"
#include "engine/render/Text.h"
#include "engine/ui/RichTextLabel.h"

using namespace cp;

namespace {

class LabelWrapTest : public test::UiTest {
protected:
    Label* wrapped(const std::string& text, int font_size, float width) {
        auto* label = root->make_child<Label>();
        label->add_theme_font_size_override("font_size", font_size);
        label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        label->set_custom_minimum_size({width, 0});
        label->set_text(text);
        Control::flush_layout();
        return label;
    }
};

// A battle log line in its 360 px column and a reward message in its 260 px
// toast once ended on a line holding only "发！" or "+」".
TEST_F(LabelWrapTest, NoLineHoldsALoneCharacterAndItsClosingMark) {
    struct Case {
        const char* text;
        int font_size;
        float width;
        const char* last_line;
    };
    const Case cases[] = {
        {"小白 的心魔「贪婪」被打出，效果强制触发！", 18, 360, "触发！"},
        {"获得随机+卡：「火焰冲击+」", 22, 260, "击+」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout& l = wrapped(c.text, c.font_size, c.width)->get_text_layout();
        ASSERT_EQ(l.lines.size(), 2u);
        EXPECT_EQ(l.lines[0].text + l.lines[1].text, c.text);
        EXPECT_EQ(l.lines[1].text, c.last_line);
        EXPECT_LE(l.lines[0].width, c.width);
    }
}

// The rich text label wraps by the same rule.
TEST_F(LabelWrapTest, RichTextBreaksByTheSameRule) {
    const float glyph = text_width("字", 20);
    auto* rich = root->make_child<RichTextLabel>();
    rich->add_theme_font_size_override("normal_font_size", 20);
    rich->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    rich->set_size({glyph * 5 + 0.5f, 200});
    rich->set_text("你好，世界！");
    EXPECT_EQ(rich->get_line_count(), 2);
    EXPECT_FLOAT_EQ(rich->get_content_width(), text_width("你好，", 20)) << "你好， | 世界！";
}

}  // namespace
