// The modal panel: what closes it, that nothing beneath reacts, its body.
#include "game/ui/ModalPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "game/services/ButtonStyler.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// Opens modal panels over a plain button and drives them with pointer input, counting what reacts.
// The button beneath and each panel opened through the helper report to counters in the fixture,
// so a test can tell a press that closed the panel from one that leaked through it. The last test
// opens its panels directly and looks only at their buttons.
class ModalPanelTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        open_empty_screen();
        beneath = scene()->make_child<Button>("Beneath");
        beneath->set_rect(Rect2(20, 20, 200, 80));
        beneath->pressed.connect([this] { ++beneath_presses; });
    }
    ModalPanel* open_modal(BackdropClose rule) {
        ModalStyle style;
        style.close_on = rule;
        ModalPanel* m = ModalPanel::open(scene(), "成就详情", style);
        m->closed.connect([this] { ++closes; });
        advance(0.02);
        return m;
    }

    Button* beneath = nullptr;
    int beneath_presses = 0;
    int closes = 0;
};

TEST_F(ModalPanelTest, TheBackdropClosesItByTheScreensRuleAndNothingBeneathReacts) {
    struct Case {
        BackdropClose rule;
        int button;  // MOUSE_BUTTON_NONE: a finger
        bool closes;
    };
    const Case cases[] = {
        {BackdropClose::NEVER, MOUSE_BUTTON_LEFT, false},        {BackdropClose::NEVER, MOUSE_BUTTON_NONE, false},
        {BackdropClose::LEFT_PRESS, MOUSE_BUTTON_LEFT, true},    {BackdropClose::LEFT_PRESS, MOUSE_BUTTON_NONE, true},
        {BackdropClose::LEFT_PRESS, MOUSE_BUTTON_RIGHT, false},  {BackdropClose::ANY_PRESS, MOUSE_BUTTON_RIGHT, true},
        {BackdropClose::ANY_PRESS, MOUSE_BUTTON_WHEEL_UP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << int(c.rule) << ", button " << c.button);
        // The press may destroy the panel, so it is held by a reference that turns false once the
        // node is gone; a plain pointer would dangle in the checks below.
        NodeRef<ModalPanel> m = open_modal(c.rule);
        EXPECT_NE(why_not_pressable(beneath).find("covered"), std::string::npos);
        test::Pointer kind = c.button == MOUSE_BUTTON_NONE ? test::Pointer::TOUCH : test::Pointer::MOUSE;
        // (120, 60) is the centre of the button beneath, so a press that got through the backdrop
        // would be counted.
        pointer_down({120, 60}, kind, c.button);
        pointer_up({120, 60}, kind, c.button);
        advance(0.02);
        EXPECT_EQ(bool(m), !c.closes);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(beneath_presses, 0);
        if (m) m->close();
        advance(0.02);
        // Zeroed last, so that closing a panel that survived its press cannot add to the next
        // case's count.
        closes = 0;
    }
    // With the last panel gone the button can be pressed again, which shows that the panels were
    // what held it back.
    EXPECT_TRUE(press("Beneath"));
}

TEST_F(ModalPanelTest, ItsButtonsActThenCloseAndPressesOnThePanelCloseNothing) {
    ModalPanel* m = open_modal(BackdropClose::ANY_PRESS);
    m->set_body("完成10场对战即可领取。");
    int claims = 0;
    // With false as the third argument the press runs the action and leaves the panel open; the
    // button added below with just a text closes it.
    m->add_button(
        "领取", [&] { ++claims; }, false, "ClaimBtn");
    m->add_button("关闭");
    advance(0.02);
    tap(find<PanelContainer>("Panel")->get_global_rect().position + Vector2(20, 20));
    ASSERT_TRUE(press("ClaimBtn"));
    EXPECT_EQ(claims, 1);
    // Covers both the tap inside the panel and the claim, under the rule that closes on the widest
    // range of presses.
    EXPECT_EQ(closes, 0);
    advance(0.4);  // the button bounce ends
    ASSERT_TRUE(press("关闭"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(find_optional("ModalPanel"), nullptr);
}

TEST_F(ModalPanelTest, AScrollingBodyIsOneParagraphPerNonBlankLine) {
    ModalPanel* m = open_modal(BackdropClose::LEFT_PRESS);
    // Four lines go in: "a", an empty one, one of spaces, and "b". Two paragraphs come out.
    m->set_body("a\n\n   \nb", true);
    ASSERT_NE(m->get_scroll(), nullptr);
    EXPECT_EQ(find("Paragraphs")->get_child_count(), 2);
    EXPECT_GE(m->get_scroll()->get_size().x, 440);
    EXPECT_GE(m->get_scroll()->get_size().y, 400);
    m->set_body("一段", false);  // replaces it
    // The scroll container exists only for a scrolling body, so a pointer to it must not be kept
    // across set_body.
    EXPECT_EQ(m->get_scroll(), nullptr);
    EXPECT_EQ(find<Label>("Body")->get_text(), "一段");
}

// A screen may give the buttons its own look instead of the common one.
TEST_F(ModalPanelTest, ButtonsTakeTheLookTheStyleNames) {
    ModalStyle style;
    style.button_look = [](Button* b) { b->add_theme_font_size_override("font_size", 21); };
    ModalPanel* m = ModalPanel::open(scene(), "卖出", style);
    Button* own = m->add_button("确定");
    Button* common = ModalPanel::open(scene(), "其他")->add_button("确定");
    EXPECT_EQ(own->get_theme_font_size(), 21);
    // The common look leaves its hook on the pressed signal, so a missing hook shows that the
    // style's look replaced it and was not merely applied on top.
    EXPECT_FALSE(own->pressed.is_connected(ButtonStyler::HOOK_KEY));
    EXPECT_TRUE(common->pressed.is_connected(ButtonStyler::HOOK_KEY));
}

}  // namespace
}  // namespace cp
