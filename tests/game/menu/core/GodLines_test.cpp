#include "game/menu/core/GodLines.h"

#include <gtest/gtest.h>

namespace cp {
namespace {

// Matching runs left to right without overlap: "xxx" spends its first two letters on the name and
// keeps the third.
TEST(GodLinesTest, NameGoesInOnceForEachPlaceholderAsPlainText) {
    struct Case {
        const char* text;
        const char* name;
        const char* shown;
    } cases[] = {
        {"xx，早上好", "小明", "小明，早上好"},
        {"xx和xx", "axxb", "axxb和axxb"},  // a name holding "xx" is not searched again
        {"xxx", "甲", "甲x"},
        {"你好xx", "%s%d", "你好%s%d"},
        {"xx来了", "[b]阿[/b]", "[b]阿[/b]来了"},
        {"没有占位", "小明", "没有占位"},
        {"", "小明", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GodLines::_replace_player_name(c.text, c.name), c.shown) << c.text;
}

TEST(GodLinesTest, DisplayNameFallsBackForNoName) {
    EXPECT_EQ(GodLines::display_name(""), "契约者");
    EXPECT_EQ(GodLines::display_name("玩家名称"), "契约者");
    EXPECT_EQ(GodLines::display_name("xx"), "xx");
}

// A run of end marks stays with its sentence, but a closing quote after it opens the next piece.
// ASCII marks do not cut, and blank pieces are dropped.
TEST(GodLinesTest, SplitsAtFullWidthSentenceEndsWithTheirFollowingMarks) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V pieces;
    } cases[] = {
        {"第一句。第二句！！还有半句", {"第一句。", "第二句！！", "还有半句"}},
        {"只有一句，很长很长很长很长很长很长很长很长很长很长很长很长很长很长。",
         {"只有一句，很长很长很长很长很长很长很长很长很长很长很长很长很长很长。"}},
        {"嗯……好吧？！真的", {"嗯……", "好吧？！", "真的"}},
        {"他说：“走。”然后走了", {"他说：“走。", "”然后走了"}},
        {"Hi! OK? Yes.", {"Hi! OK? Yes."}},
        {"  第一行  \n\n   \n第二行。 尾巴 ", {"第一行", "第二行。", "尾巴"}},
        {"", {}},
        {"。。。", {"。。。"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GodLines::_split_long_text(c.text), c.pieces) << c.text;
}

}  // namespace
}  // namespace cp
