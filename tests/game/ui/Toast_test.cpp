// Toasts with the numbers of the screens that use them: their size, place
// and timeline, and that leaving the screen mid-way frees them cleanly.
#include "game/ui/Toast.h"

#include "engine/ui/Label.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// The main menu's toast: measured after two frames, at most 500 wide, 1.6 s.
ToastStyle main_menu() {
    ToastStyle s;
    s.measure_frames = 2;
    s.z_index = 300;
    return s;
}
// The player page's reward toast: 300 wide, 20 px higher, 0.2 + 1.3 + 0.6 s.
ToastStyle player_page() {
    ToastStyle s;
    s.fixed_width = 300;
    s.top_offset = -20;
    s.fade_in = 0.2;
    s.hold = 1.3;
    return s;
}

using ToastTest = test::ScreenFixture;

TEST_F(ToastTest, SizeAndPlaceFollowTheTextAndTheScreensNumbers) {
    struct Case {
        const char* what;
        ToastStyle style;
        std::string text;
        float width;  // 0: the text's own width plus the margins
        bool wrapped;
        float top;
    };
    const std::string long_text = "签到成功！获得 50 战斗点数，获得 经验药水 ×2，获得 卡牌「迅捷」，明天记得再来";
    const Case cases[] = {
        {"one character", main_menu(), "好", 84, false, 162},
        {"one line", main_menu(), "今天已经签到过了", 0, false, 162},
        {"wider than 460 wraps at 500", main_menu(), long_text, 500, true, 162},
        {"player page: always 300", player_page(), "获得：经验药水 ×3", 300, false, 142},
    };
    open_empty_screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Toast* t = Toast::show(scene(), c.text, c.style);
        Rect2 r = t->get_rect();
        float width = c.width > 0 ? c.width : t->get_label()->get_combined_minimum_size().x + 40;
        EXPECT_NEAR(r.size.x, width, 1);
        EXPECT_LE(r.size.x, 500);
        EXPECT_NEAR(r.position.x + r.size.x / 2, 960, 1);
        EXPECT_EQ(r.position.y, c.top);
        EXPECT_EQ(t->is_wrapped(), c.wrapped);
        EXPECT_GT(t->get_label()->get_line_count(), c.wrapped ? 1 : 0);
        EXPECT_GE(r.size.y, 28 + 20);
        t->free();
    }
}

TEST_F(ToastTest, WaitsItsFramesFadesInHoldsThenRisesFadingAndIsRemoved) {
    open_empty_screen();
    NodeRef<Toast> toast = Toast::show(scene(), "兑换成功！", main_menu());
    auto alpha = [&] { return toast->get_modulate().a; };
    tree().frame(SceneTree::FRAME_SECONDS);
    EXPECT_EQ(alpha(), 0);  // still being measured
    tree().frame(SceneTree::FRAME_SECONDS);
    advance(0.15 + 0.8);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(toast->get_position().y, 162);
    advance(0.8 + 0.3);  // half-way out
    EXPECT_LT(alpha(), 1);
    EXPECT_LT(toast->get_position().y, 162);
    EXPECT_GT(toast->get_position().y, 122);
    advance(0.35);
    EXPECT_FALSE(toast);
}

TEST_F(ToastTest, ToastsOverlapAndLeaveWithTheirScreen) {
    open_empty_screen();
    NodeRef<Toast> first = Toast::show(scene(), "无效的兑换码", player_page());
    NodeRef<Toast> second = Toast::show(scene(), "无效的兑换码", player_page());
    EXPECT_EQ(first->get_rect(), second->get_rect());
    advance(0.5);
    open("MainMenu");  // mid-animation
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    advance(3);
}

}  // namespace
}  // namespace cp
