// Gallery pictures of the shared widgets over an empty asset folder: the
// drawn fallbacks of every kind with a toast above them, the quantity dialog,
// and a modal with a scrolling body.
#include "engine/core/utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "game/ui/GamePicture.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/SliderDialog.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

using Kind = GamePicture::Kind;

// Builds the shared widgets on a 1920 by 1080 canvas, checks their texts and positions, and ends
// each test with one screenshot. Before each test SetUp fills the scene with eleven pictures, so
// the two dialogs open on top of them. Placing a picture also records it in a list, which the
// fallback test walks to check each one and compare it with the rest. Every test advances the
// clock after building its widgets and before reading texts or rectangles.
bool encloses(const Rect2& outer, const Rect2& inner) { return outer.intersection(inner) == inner; }

class GameWidgetsGallery : public test::ScreenFixture {
protected:
    // The empty screen has to be opened first, because each picture is added as a child of the
    // current scene.
    void SetUp() override {
        open_empty_screen();
        place(Kind::PET_PORTRAIT, "乌黔", Color(0.55f, 0.75f, 0.95f), Rect2(80, 300, 300, 420));
        const std::pair<const char*, Color> cards[] = {
            {"爪击-", Color(1, 1, 1)},
            {"迅捷", Color(0, 1, 0)},
            {"千里冰封+", Color(0, 0, 1)},
            {"生命树之叶", Color(1, 0.75f, 0.8f)},
            {"灵魂锁链", Color(0.63f, 0.13f, 0.94f)},
        };
        // A step of 180 with a width of 150 leaves 30 px between cards; the last one runs from x
        // 1160 to 1310. The fallback test fails if two pictures overlap, so keep a gap when
        // changing these numbers. The loop bound is written by hand and must match the table.
        for (int i = 0; i < 5; ++i)
            place(Kind::CARD_FACE, cards[i].first, cards[i].second, Rect2(440 + i * 180, 300, 150, 210));
        const std::pair<const char*, Color> items[] = {{"经验药水", Color(0.95f, 0.8f, 0.3f)},
                                                       {"乌迦尔之泉", Color(0.3f, 0.7f, 0.9f)},
                                                       {"不返之甜", Color(0.95f, 0.5f, 0.6f)}};
        for (int i = 0; i < 3; ++i)
            place(Kind::ITEM_ICON, items[i].first, items[i].second, Rect2(440 + i * 130, 580, 96, 96));
        const std::pair<const char*, Color> avatars[] = {{"契约者", Color(0.129f, 0.173f, 0.353f)},
                                                         {"羽毛", Color(0.85f, 0.9f, 0.6f)}};
        // The avatars continue the icon row: the last icon ends at 700 + 96 = 796 and the first
        // avatar starts at 860.
        for (int i = 0; i < 2; ++i)
            place(Kind::AVATAR, avatars[i].first, avatars[i].second, Rect2(860 + i * 130, 580, 96, 96));
    }
    // The name serves both as the node's name and as the text the fallback is drawn from. The
    // recorded pointers are plain ones, good only while the scene keeps those nodes.
    void place(Kind kind, const char* name, Color color, Rect2 rect) {
        auto* p = scene()->make_child<GamePicture>(name, kind);
        p->set_rect(rect);
        p->set_picture("", name, color);
        pictures.push_back(p);
    }
    // A null node or one that is not a label yields a marker text, so a missing node shows up as a
    // failed comparison instead of a crash.
    static std::string text_of(Node* n) {
        auto* l = dynamic_cast<Label*>(n);
        return l ? l->get_text() : "<no label>";
    }
    // A dialog's panel lies wholly on the canvas.
    static void expect_on_canvas(const ModalPanel* m) {
        Rect2 panel = m->get_panel()->get_global_rect();
        // Clipping to the canvas must leave the panel unchanged: one starting at x = -10 would be
        // cut to start at 0 and no longer be equal.
        EXPECT_TRUE(encloses(Rect2(0, 0, 1920, 1080), panel)) << panel.position.x << ", " << panel.position.y;
    }
    std::vector<GamePicture*> pictures;
};

TEST_F(GameWidgetsGallery, FallbacksAndAToast) {
    ToastStyle style;
    style.measure_frames = 2;
    Toast::show(scene(), "签到成功！\n获得 50 战斗点数", style);
    advance(0.5);
    // Every picture is its drawn fallback, where it was placed: the portrait
    // and the card faces with their name, the icons and avatars with their
    // first character alone; the toast above them all.
    for (size_t i = 0; i < pictures.size(); ++i) {
        GamePicture* p = pictures[i];
        SCOPED_TRACE(p->get_label_text());
        EXPECT_TRUE(p->is_fallback());
        auto* fallback = p->get_node_as<Control>("Fallback");
        // The lines below dereference the fallback, so a missing one ends the whole test here,
        // before the remaining pictures and the screenshot.
        ASSERT_TRUE(fallback && fallback->is_visible_in_tree());
        EXPECT_EQ(fallback->get_global_rect(), p->get_global_rect());
        // Counts characters, not bytes: "乌黔" gives "乌", which takes three bytes in UTF-8. The
        // initial's text is checked for all kinds, including those that show the full name.
        EXPECT_EQ(text_of(fallback->find_child("FallbackInitial")), utf8::substr(p->get_label_text(), 0, 1));
        auto* name = fallback->get_node_as<Control>("FallbackText");
        bool named = p->get_kind() == Kind::PET_PORTRAIT || p->get_kind() == Kind::CARD_FACE;
        // The name node is looked up for every kind; what differs between kinds is whether it is
        // visible.
        EXPECT_EQ(name->is_visible_in_tree(), named);
        if (named) {
            EXPECT_EQ(text_of(name), p->get_label_text());
            EXPECT_TRUE(encloses(p->get_global_rect(), name->get_global_rect()));
        }
        // Starting at i + 1 compares each pair once and never a picture with itself: 55 pairs for
        // eleven pictures.
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(p->get_global_rect().intersects(pictures[j]->get_global_rect()))
                << "covers " << pictures[j]->get_label_text();
    }
    auto* toast = find<Toast>("Toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->get_label()->get_text(), "签到成功！\n获得 50 战斗点数");
    Rect2 shown = toast->get_global_rect();
    EXPECT_FLOAT_EQ(shown.position.x + shown.size.x / 2, 960);
    // 300 is the top edge of the portrait and the cards, the highest pictures on the screen.
    EXPECT_LT(shown.position.y + shown.size.y, 300);
    EXPECT_TRUE(screenshot("widgets_fallbacks_toast.png", "game widgets",
                           "drawn fallbacks: portrait, card faces, item icons, avatars; a toast"));
}

TEST_F(GameWidgetsGallery, QuantityDialog) {
    SliderDialogSetup setup;
    setup.title = "使用数量";
    setup.info = "经验药水   ·   拥有 6 个";
    setup.max = 6;
    setup.start = 2;
    // Called with the slider's value: at the start value 2 it yields "Lv.14", from 12 + 2.
    setup.preview = [](int n) {
        return "Lv.12 ────→ Lv." + std::to_string(12 + n) + "\n经验 30/120 ────→ 经验保留不变";
    };
    setup.value_text = [](int n) { return "× " + std::to_string(n); };
    SliderDialog* dialog = SliderDialog::open(scene(), setup);
    advance(0.1);
    // At its start value, with the caller's texts for it.
    EXPECT_EQ(dialog->get_title()->get_text(), "使用数量");
    EXPECT_EQ(text_of(dialog->find_child("Info")), "经验药水   ·   拥有 6 个");
    EXPECT_EQ(dialog->get_preview()->get_text(), "Lv.12 ────→ Lv.14\n经验 30/120 ────→ 经验保留不变");
    EXPECT_EQ(dialog->get_value_label()->get_text(), "× 2");
    EXPECT_EQ(dialog->get_slider()->get_value(), 2);
    EXPECT_EQ(dialog->get_slider()->get_max(), 6);
    EXPECT_EQ(find<Button>("CancelButton")->get_text(), "取消");
    EXPECT_EQ(find<Button>("ConfirmButton")->get_text(), "确定");
    expect_on_canvas(dialog);
    EXPECT_TRUE(screenshot("widgets_slider_dialog.png", "game widgets", "quantity dialog at 2 of 6"));
}

TEST_F(GameWidgetsGallery, ModalWithAScrollingBody) {
    ModalPanel* m = ModalPanel::open(scene(), "契约之书");
    std::string body;
    for (int i = 1; i <= 6; ++i)
        body += "第" + std::to_string(i) + "页：星塔之巅，卡宠与契约者立下誓言，愿以灵魂为引，共赴每一场对战。\n";
    m->set_body(body, true);
    m->add_button("关闭");
    advance(0.1);
    // Six pages, one paragraph each, in an area too short for them all.
    EXPECT_EQ(m->get_title()->get_text(), "契约之书");
    ScrollContainer* scroll = m->get_scroll();
    ASSERT_TRUE(scroll);
    std::vector<Node*> pages = scroll->get_node("Paragraphs")->get_children();
    // The body ends with a line break, yet no empty seventh paragraph may come of it.
    ASSERT_EQ(pages.size(), 6u);
    // The prefix is cut by its length in bytes, which is the same for every page only while page
    // numbers have one digit.
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(text_of(pages[i]).substr(0, std::string("第1页：").size()), "第" + std::to_string(i + 1) + "页：");
    EXPECT_GT(scroll->get_v_scroll_max(), 0);
    EXPECT_EQ(scroll->get_v_scroll(), 0) << "opens at the first page";
    // No node name was passed to add_button, so the button is found under its text.
    EXPECT_EQ(find<Button>("关闭")->get_text(), "关闭");
    expect_on_canvas(m);
    EXPECT_TRUE(screenshot("widgets_modal_scroll.png", "game widgets", "modal with a scrolling body"));
}

}  // namespace
}  // namespace cp
