/*
 * Types, edits and pastes into text fields through simulated keys and text events, and checks the
 * text, caret and signals. The fixture creates a line edit, records its text_changed and
 * text_submitted signals and clicks it, because typed input goes to the control that has focus.
 * Lengths and caret columns count code points, not bytes.
 */
#include "engine/ui/LineEdit.h"

#include "UiTestUtil.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/TextEdit.h"

using namespace cp;

class LineEditTest : public test::UiTest {
protected:
    LineEditTest() {
        edit = root->make_child<LineEdit>("Name");
        edit->set_position({100, 100});
        edit->set_size({300, 40});
        edit->text_changed.connect([this](const std::string& t) { changes.push_back(t); });
        edit->text_submitted.connect([this](const std::string& t) { submitted.push_back(t); });
        click({120, 120});  // focus it
    }
    LineEdit* edit = nullptr;
    std::vector<std::string> changes, submitted;
};

TEST_F(LineEditTest, TypesChineseAndEmojiAndEditsByCodePoint) {
    ASSERT_TRUE(edit->has_focus());
    EXPECT_TRUE(tree.wants_text_input());
    type("你好");
    type("😀");
    EXPECT_EQ(edit->get_text(), "你好😀");
    EXPECT_EQ(edit->get_caret_column(), 3);
    key(KEY_BACKSPACE);
    EXPECT_EQ(edit->get_text(), "你好");
    key(KEY_HOME);
    key(KEY_DELETE);
    EXPECT_EQ(edit->get_text(), "好");
    key(KEY_END);
    key(KEY_ENTER);
    // One entry per call that altered the text, so typing two characters at once counts once;
    // moving the caret and submitting add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"你好", "你好😀", "你好", "好"}));
    EXPECT_EQ(submitted, std::vector<std::string>{"好"});
}

TEST_F(LineEditTest, MaxLengthCountsCodePointsForTypingAndPasting) {
    edit->set_max_length(4);
    type("一二三");
    // Just one place is left, so the first character goes in and the second is dropped.
    type("四五");
    EXPECT_EQ(edit->get_text(), "一二三四");
    size_t before = changes.size();
    type("六");  // full: nothing changes, nothing is reported
    EXPECT_EQ(changes.size(), before);

    set_clipboard_text("甲乙丙丁戊");
    // Selects everything, so the paste replaces the text and has all four places to fill; the
    // fifth character is cut off.
    key(KEY_A, true);
    key(KEY_V, true);
    EXPECT_EQ(edit->get_text(), "甲乙丙丁");
    // Two shifted steps from the end select the last two characters. Copying keeps that selection,
    // which the cut below then removes.
    key(KEY_LEFT, false, true);
    key(KEY_LEFT, false, true);
    key(KEY_C, true);
    EXPECT_EQ(get_clipboard_text(), "丙丁");
    key(KEY_X, true);
    EXPECT_EQ(edit->get_text(), "甲乙");
}

TEST_F(LineEditTest, ImeCompositionShowsWithoutChangingTheText) {
    type("卡");
    type("chong", InputType::TEXT_EDITING, 5);
    EXPECT_EQ(edit->get_ime_text(), "chong");
    EXPECT_EQ(edit->get_text(), "卡");
    // The one change is the first typed character; the composition in progress reports nothing.
    EXPECT_TRUE(changes.size() == 1);
    type("宠");  // committed
    EXPECT_EQ(edit->get_ime_text(), "");
    EXPECT_EQ(edit->get_text(), "卡宠");
}

TEST_F(LineEditTest, SetTextIsSilentAndPressingElsewhereEndsTyping) {
    edit->set_text("搜索");
    EXPECT_TRUE(changes.empty());
    click({800, 800});
    EXPECT_FALSE(edit->has_focus());
    EXPECT_FALSE(tree.wants_text_input());
    // With the focus gone the typed text has no receiver, so the field keeps what it had.
    type("x");
    EXPECT_EQ(edit->get_text(), "搜索");
}

TEST_F(LineEditTest, TextEditKeepsLineBreaksAndMovesBetweenLines) {
    auto* te = root->make_child<TextEdit>("Notes");
    te->set_position({100, 300});
    te->set_size({300, 200});
    // Moves the focus from the fixture's line edit to the new field, so the typing below goes
    // there.
    click({150, 350});
    ASSERT_TRUE(te->has_focus());
    type("第一行");
    key(KEY_ENTER);
    type("二");
    EXPECT_EQ(te->get_text(), "第一行\n二");
    key(KEY_UP);
    // The first line holds three characters, so a caret on it cannot be past column 3.
    EXPECT_LE(te->get_caret_column(), 3);
    key(KEY_DOWN);
    key(KEY_END);
    // The column runs through the whole text: three characters, the line break and one more make
    // 5.
    EXPECT_EQ(te->get_caret_column(), 5);
    EXPECT_EQ(te->get_visible_line_count(), 2);
}
