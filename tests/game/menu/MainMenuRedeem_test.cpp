// The redeem panel on the main menu: typing codes and what the menu shows after.
#include <gtest/gtest.h>

#include "MenuScreenFixture.h"
#include "engine/ui/LineEdit.h"

namespace cp {
namespace {

class MainMenuRedeemTest : public test::MenuScreenTest {
protected:
    // The save is seeded before the menu opens, so each test starts from 120 points with the
    // redeem panel already up.
    void SetUp() override {
        returning_player();
        open_menu();
        ASSERT_TRUE(press("RedeemBtn"));
        advance(0.4);
    }
    void enter(const std::string& code) {
        ASSERT_TRUE(type_text("CodeInput", code));
        ASSERT_TRUE(press("ConfirmBtn"));
        advance(0.4);  // the button's bounce
    }
    std::string field() { return find<LineEdit>("CodeInput")->get_text(); }
};

TEST_F(MainMenuRedeemTest, ACodeWithSpacesPaysAndThePanelStaysOpen) {
    // Spaces before and after the code are ignored: it still pays, and 120 + 9999 gives the 10119
    // read below.
    ASSERT_TRUE(type_text("CodeInput", "  星河馈赠 "));
    advance(0.1);
    screenshot("menu_redeem_panel.png", "MainMenu", "redeem panel with a code typed");
    ASSERT_TRUE(press("ConfirmBtn"));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"兑换成功！获得 9999 点战斗点数"}));
    EXPECT_EQ(label("PointsLabel"), "点数: 10119");
    EXPECT_EQ(field(), "");
    EXPECT_TRUE(find<Control>("RedeemCodePanel")->is_visible());
}

TEST_F(MainMenuRedeemTest, RefusalsSayWhyAndOnlyAnUnknownCodeEmptiesTheField) {
    enter("   ");
    EXPECT_TRUE(has_toast("请输入兑换码"));
    EXPECT_EQ(field(), "   ");
    // The refusal left the three spaces in place, so the field is emptied by hand before the next
    // code goes in.
    find<LineEdit>("CodeInput")->set_text("");
    // A space inside the code is not ignored as the outer ones are, so this counts as an unknown
    // code.
    enter("星河 馈赠");
    EXPECT_TRUE(has_toast("无效的兑换码"));
    EXPECT_EQ(field(), "");
    EXPECT_EQ(read_save().get_int("player", "points"), 120);
    ASSERT_TRUE(press("CloseBtn"));
    EXPECT_FALSE(find<Control>("RedeemCodePanel")->is_visible());
}

TEST_F(MainMenuRedeemTest, FocusSelectsTheTextSoANewCodeReplacesIt) {
    find<LineEdit>("CodeInput")->set_text("旧的");
    ASSERT_TRUE(press("CodeInput"));
    advance(0.05);
    EXPECT_EQ(find<LineEdit>("CodeInput")->get_selected_text(), "旧的");
}

TEST_F(MainMenuRedeemTest, AGodCodeWithoutThePictureSaysSoFirst) {
    enter("暮鼓");
    // toasts() lists the oldest first, so this also fixes the order: the missing picture is
    // reported before the success line, and the code is still accepted.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"主神立绘缺失：duidui", "兑换成功！正在唤起 暮鼓……"}));
    advance(0.5);
    EXPECT_FALSE(find_optional<Node>("SpeedDialogue"));
}

}  // namespace
}  // namespace cp
