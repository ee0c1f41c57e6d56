// The daily panel on the main menu: chests, sign-in and the refresh while open.
#include <gtest/gtest.h>

#include "MenuScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "game/services/DailyQuestsService.h"

namespace cp {
namespace {

// Opens the daily panel for a returning player on a fixed morning. The tests set the counters of
// the quest service directly and let time pass, so that the panel picks the values up by its own
// redraw.
class MainMenuDailyTest : public test::MenuScreenTest {
protected:
    void SetUp() override {
        clock.set_local(2026, 3, 10, 9);
        returning_player();
        open_menu();
        ASSERT_TRUE(press("DailyBtn"));
        advance(0.4);
    }
    DailyQuests& quests() { return *DailyQuestsService::get(&tree()); }
    Button* button(std::string_view name) { return find<Button>(name); }
    std::string task_cell(const std::string& id, const char* cell) {
        Node* row = find<Node>("Task_" + id);
        // A missing row gives a text that no expectation matches, so the test fails instead of
        // crashing.
        return row ? row->get_node_as<Label>(cell)->get_text() : std::string("<missing>");
    }
    std::string task_text(const std::string& id) { return task_cell(id, "Text"); }
};

TEST_F(MainMenuDailyTest, ChestOpensAtItsThresholdAndPaysOnce) {
    EXPECT_EQ(label("ProgressLabel"), "活跃度: 10/150");
    EXPECT_EQ(button("Chest50")->get_text(), "50宝箱");
    EXPECT_TRUE(button("Chest50")->is_disabled());
    // One point below the threshold, then exactly on it; the chest must open at 50 and not after
    // it.
    quests().activity_points = 49;
    advance(1.0);
    EXPECT_TRUE(button("Chest50")->is_disabled());
    quests().activity_points = 50;
    advance(1.0);  // the panel redraws itself once a second
    EXPECT_FALSE(button("Chest50")->is_disabled());
    EXPECT_TRUE(button("Chest100")->is_disabled());
    EXPECT_DOUBLE_EQ(find<ProgressBar>("ProgressBar")->get_value(), 50);
    screenshot("menu_daily_chest.png", "MainMenu", "daily panel with the 50 chest claimable");

    ASSERT_TRUE(press("Chest50"));
    EXPECT_TRUE(has_toast("领取了50活跃度宝箱：20 战斗点数"));
    // The player starts with 120 points, and the chest adds 20.
    EXPECT_EQ(label("PointsLabel"), "点数: 140");
    // The activity is still 50, so the button is off because the chest has been claimed.
    EXPECT_TRUE(button("Chest50")->is_disabled());
    EXPECT_EQ(read_save().get_int("player", "points"), 140);
}

TEST_F(MainMenuDailyTest, SignInOnceADay) {
    EXPECT_EQ(label("SignLabel"), "今日签到");
    EXPECT_EQ(button("SignBtn")->get_text(), "签到领奖");
    ASSERT_TRUE(press("SignBtn"));
    ASSERT_EQ(toasts().size(), 1u);
    // rfind() from position 0 tests the beginning only; what follows the second line of the toast
    // is left open.
    EXPECT_EQ(toasts()[0].rfind("签到成功！\n获得 50 战斗点数\n", 0), 0u) << toasts()[0];
    EXPECT_EQ(label("SignLabel"), "今日已签到");
    EXPECT_EQ(button("SignBtn")->get_text(), "已签到");
    EXPECT_TRUE(button("SignBtn")->is_disabled());
    EXPECT_EQ(label("PointsLabel"), "点数: 170");
    // The button is disabled by now, so the handler is called directly; it has to refuse by itself
    // and leave the 170 points.
    find<MainMenu>("/root/MainMenu")->_on_sign_in();  // a second sign-in, however it comes
    EXPECT_TRUE(has_toast("今天已经签到过了"));
    EXPECT_EQ(read_save().get_int("player", "points"), 170);
}

TEST_F(MainMenuDailyTest, RefreshesOnceASecondWhileOpenAndNotWhenHidden) {
    quests().online_seconds_today = 600;
    // With the 0.4 s from SetUp about 0.9 s have passed, short of a redraw; the next half second
    // completes it, and 600 s show as 10 minutes.
    advance(0.5);
    EXPECT_EQ(task_text("online_30min"), "在线半小时（0/30 分钟）");
    advance(0.5);
    EXPECT_EQ(task_text("online_30min"), "在线半小时（10/30 分钟）");
    quests().online_seconds_today = 1800;
    advance(1.0);
    EXPECT_EQ(task_cell("online_30min", "Done"), "完成");
    ASSERT_TRUE(press("DailyCloseBtn"));
    quests().today_win_streak = 2;
    // Two seconds would have redrawn an open panel, but the hidden one keeps its old text. Opening
    // it again redraws at once, without waiting for the next second.
    advance(2.0);
    EXPECT_EQ(task_text("win_streak_3"), "连续胜利3场（当前连胜 0）");
    ASSERT_TRUE(press("DailyBtn"));
    EXPECT_EQ(task_text("win_streak_3"), "连续胜利3场（当前连胜 2）");
}

}  // namespace
}  // namespace cp
