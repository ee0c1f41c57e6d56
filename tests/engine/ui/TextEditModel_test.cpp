/*
 * Exercises the editing logic behind a text field without any widget, input event or drawing.
 * Caret and selection positions count code points, and each test runs a chain of edits in which
 * every step starts from the caret the previous one left. Edits return whether they changed the
 * text.
 */
#include "engine/ui/TextEditModel.h"

#include <gtest/gtest.h>

using namespace cp;

TEST(TextEditModel, EditsCountCodePointsForChineseAndEmoji) {
    TextEditModel m;
    m.insert_text("卡宠😀a");
    EXPECT_EQ(m.length(), 4);
    EXPECT_EQ(m.get_caret(), 4);
    // The caret goes from 4 to 2, between 宠 and the emoji, so the two deletions below take one
    // character from each side.
    m.move_left();
    m.move_left();
    EXPECT_TRUE(m.backspace());  // removes 宠, not a byte of it
    EXPECT_EQ(m.get_text(), "卡😀a");
    EXPECT_TRUE(m.delete_forward());
    EXPECT_EQ(m.get_text(), "卡a");
    m.move_home();
    EXPECT_FALSE(m.backspace());
    m.move_end();
    EXPECT_FALSE(m.delete_forward());
    EXPECT_EQ(m.get_caret(), 2);
}

TEST(TextEditModel, MaxLengthCutsInsertionsAndExistingText) {
    TextEditModel m;
    m.set_max_length(5);
    EXPECT_TRUE(m.insert_text("一二三"));
    // Only two of the four characters fit, and a partly accepted insertion still returns true.
    EXPECT_TRUE(m.insert_text("四五六七"));
    EXPECT_EQ(m.get_text(), "一二三四五");
    EXPECT_FALSE(m.insert_text("八"));  // full
    // Replacing a selection frees its room first.
    m.select(1, 3);
    // Removing 二三 leaves three characters and room for two, so 丙 is cut and the caret ends at 1 +
    // 2 = 3.
    EXPECT_TRUE(m.insert_text("甲乙丙"));
    EXPECT_EQ(m.get_text(), "一甲乙四五");
    EXPECT_EQ(m.get_caret(), 3);
    m.set_text("abcdefgh");
    EXPECT_EQ(m.get_text(), "abcde");
    m.set_max_length(2);
    EXPECT_EQ(m.get_text(), "ab");
    EXPECT_LE(m.get_caret(), 2);
}

TEST(TextEditModel, SelectionWithShiftArrowsAndSelectAll) {
    TextEditModel m;
    m.set_text("你好世界");
    m.set_caret(1);
    m.move_right(true);
    m.move_right(true);
    EXPECT_EQ(m.get_selected_text(), "好世");
    m.move_left();  // collapses to the selection start
    EXPECT_FALSE(m.has_selection());
    EXPECT_EQ(m.get_caret(), 1);
    m.select_all();
    EXPECT_EQ(m.get_selected_text(), "你好世界");
    EXPECT_TRUE(m.backspace());
    EXPECT_EQ(m.get_text(), "");
}

TEST(TextEditModel, LineBreaksOnlyInMultiLineAndLineMoves) {
    TextEditModel one;
    one.insert_text("a\nb\r\tc");
    EXPECT_EQ(one.get_text(), "ab\tc");

    TextEditModel m(true);
    m.insert_text("第一行\r\n二\n第三行");
    EXPECT_EQ(m.get_text(), "第一行\n二\n第三行");
    m.set_caret(2);  // column 2 of line 0
    m.move_down();   // line 1 has one character: clamps to its end
    EXPECT_EQ(m.get_caret(), 5);
    m.move_down();
    EXPECT_EQ(m.get_caret(), 7);
    EXPECT_EQ(m.line_of(m.get_caret()), 2);
    m.move_home(true);
    EXPECT_EQ(m.get_selected_text(), "第");
    m.move_end(true);  // the selection keeps its anchor
    // The anchor stays at 7 while the caret jumps from 6 to 9.
    EXPECT_EQ(m.get_selected_text(), "三行");
    m.move_up();
    EXPECT_EQ(m.line_of(m.get_caret()), 1);
}
