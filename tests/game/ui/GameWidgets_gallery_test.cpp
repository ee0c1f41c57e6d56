// Gallery pictures of the shared widgets over an empty asset folder: the
// drawn fallbacks of every kind with a toast above them, the quantity dialog,
// and a modal with a scrolling body.
#include "engine/ui/Label.h"
#include "game/ui/GamePicture.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/SliderDialog.h"
#include "game/ui/Toast.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

using Kind = GamePicture::Kind;

class GameWidgetsGallery : public test::ScreenFixture {
protected:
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
        for (int i = 0; i < 5; ++i)
            place(Kind::CARD_FACE, cards[i].first, cards[i].second, Rect2(440 + i * 180, 300, 150, 210));
        const std::pair<const char*, Color> items[] = {{"经验药水", Color(0.95f, 0.8f, 0.3f)},
                                                       {"乌迦尔之泉", Color(0.3f, 0.7f, 0.9f)},
                                                       {"不返之甜", Color(0.95f, 0.5f, 0.6f)}};
        for (int i = 0; i < 3; ++i)
            place(Kind::ITEM_ICON, items[i].first, items[i].second, Rect2(440 + i * 130, 580, 96, 96));
        const std::pair<const char*, Color> avatars[] = {{"契约者", Color(0.129f, 0.173f, 0.353f)},
                                                         {"羽毛", Color(0.85f, 0.9f, 0.6f)}};
        for (int i = 0; i < 2; ++i)
            place(Kind::AVATAR, avatars[i].first, avatars[i].second, Rect2(860 + i * 130, 580, 96, 96));
    }
    void place(Kind kind, const char* name, Color color, Rect2 rect) {
        auto* p = scene()->make_child<GamePicture>(name, kind);
        p->set_rect(rect);
        p->set_picture("", name, color);
    }
};

TEST_F(GameWidgetsGallery, FallbacksAndAToast) {
    ToastStyle style;
    style.measure_frames = 2;
    Toast::show(scene(), "签到成功！\n获得 50 战斗点数", style);
    advance(0.5);
    EXPECT_TRUE(screenshot("widgets_fallbacks_toast.png", "game widgets",
                           "drawn fallbacks: portrait, card faces, item icons, avatars; a toast"));
}

TEST_F(GameWidgetsGallery, QuantityDialog) {
    SliderDialogSetup setup;
    setup.title = "使用数量";
    setup.info = "经验药水   ·   拥有 6 个";
    setup.max = 6;
    setup.start = 2;
    setup.preview = [](int n) {
        return "Lv.12 ────→ Lv." + std::to_string(12 + n) + "\n经验 30/120 ────→ 经验保留不变";
    };
    setup.value_text = [](int n) { return "× " + std::to_string(n); };
    SliderDialog::open(scene(), setup);
    advance(0.1);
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
    EXPECT_TRUE(screenshot("widgets_modal_scroll.png", "game widgets", "modal with a scrolling body"));
}

}  // namespace
}  // namespace cp
