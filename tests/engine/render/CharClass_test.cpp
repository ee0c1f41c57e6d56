// Where a line may break: the one rule every text wrapper asks, case by case.
#include "engine/render/CharClass.h"

#include <gtest/gtest.h>

#include <string>

namespace cp {
namespace {

// The text is UTF-32, so the index counts code points and 😀 takes one step. It has to be at least
// 1 and less than the length, since the test reads the characters on both sides of the break.
struct BreakCase {
    std::u32string_view text;
    size_t before;  // the break asked for falls before text[before]
    bool allowed;
    const char* why;
};

constexpr BreakCase BREAK_CASES[] = {
    {U"卡宠", 1, true, "between two ideographs"},
    {U"你好，", 2, false, "a closing mark never starts a line"},
    {U"好！」", 2, false, "nor does the second mark of a run"},
    {U"说……", 2, false, "an ellipsis is one run"},
    {U"你好，", 1, false, "a lone character never starts a line with its closing mark"},
    {U"触发！", 1, false, "so 发！ takes 触 along"},
    {U"击+」", 1, false, "and +」 takes the 击 it follows"},
    {U"冲击+」", 1, true, "击+」 may start a line"},
    {U"强制触发！", 2, true, "触发！ may start a line"},
    {U"发!", 1, false, "ASCII closing marks count too"},
    {U"「引号", 1, false, "an opening mark never ends a line"},
    {U"说（", 1, true, "it goes to the next line instead"},
    {U"a b.", 2, true, "after a space a Latin word may start a line, punctuation or not"},
    {U"card", 2, false, "never inside a Latin word"},
    {U"获得card", 2, true, "between Chinese and Latin"},
    {U"你 好", 1, false, "never before a space"},
    {U"猫😀", 1, true, "before an emoji"},
    {U"👍🏻", 1, false, "never inside an emoji sequence"},
};

TEST(CharClass, WhereALineMayBreak) {
    for (const BreakCase& c : BREAK_CASES) {
        SCOPED_TRACE(c.why);
        // The character after the one that would start the line decides some rows; 0 stands for
        // the end of the text. In 触发！ it is ！, so 发 may not part from 触; in 冲击+」 it is +, and the
        // break is allowed.
        char32_t after = c.before + 1 < c.text.size() ? c.text[c.before + 1] : 0;
        EXPECT_EQ(charclass::break_allowed(c.text[c.before - 1], c.text[c.before], after), c.allowed);
    }
}

}  // namespace
}  // namespace cp
