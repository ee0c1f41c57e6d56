// The quantity dialog with the numbers of the two screens that use it:
// selling copies (0..n, starting at the chosen count) and using bag items
// (1..n, a preview of the change).
#include "game/ui/SliderDialog.h"

#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "support/ScreenFixture.h"

namespace cp {
namespace {

// Opens the quantity dialog, moves its slider by dragging or by setting the value, and checks the
// texts and callbacks that follow. The selling setup sends confirmed values and cancels into the
// fixture, where the tests read them after the dialog has gone. The preview test builds its own
// setup without those callbacks and never closes the dialog.
class SliderDialogTest : public test::ScreenFixture {
protected:
    void SetUp() override { open_empty_screen(); }
    SliderDialogSetup sell(int copies, int chosen) {
        SliderDialogSetup s;
        s.title = "选择卖出数量 - 迅捷-";
        s.info = "当前拥有：" + std::to_string(copies) + "张    每张价格：7点";
        s.min = 0;
        s.max = copies;
        s.start = chosen;
        s.value_text = [](int n) { return "卖出：" + std::to_string(n) + "张"; };
        s.on_confirm = [this](int n) { confirmed.push_back(n); };
        s.on_cancel = [this] { ++cancels; };
        return s;
    }
    // Drags the grabber to a share of the track through real input.
    void slide_to(float share) {
        Rect2 r = find<HSlider>("Slider")->get_global_rect();
        Vector2 at(r.position.x + r.size.x * share, r.center().y);
        // The drag starts at the middle of the track, wherever the grabber stands, and ends at the
        // given share of its width.
        drag(find<HSlider>("Slider")->get_global_rect().center(), at);
    }

    std::vector<int> confirmed;
    int cancels = 0;
};

TEST_F(SliderDialogTest, TheSliderMovesThroughItsRangeAndConfirmHandsOverTheValue) {
    SliderDialog::open(scene(), sell(5, 3));
    advance(0.02);
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "卖出：3张");
    slide_to(1.0);
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "卖出：5张");
    slide_to(0.0);
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "卖出：0张");
    ASSERT_TRUE(press("ConfirmButton"));
    // Zero is a valid choice here: it is handed over once as a value and not counted as a cancel.
    EXPECT_EQ(confirmed, std::vector<int>{0});
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(find_optional("SliderDialog"), nullptr);
}

TEST_F(SliderDialogTest, CancelAndTheBackdropChangeNothing) {
    for (const char* how : {"CancelButton", "Backdrop"}) {
        SCOPED_TRACE(how);
        SliderDialog::open(scene(), sell(5, 0));
        advance(0.02);
        // Moves the value off its start of 0, so that there is a change for the cancel to discard.
        slide_to(0.6);
        // The backdrop is pressed by position, in a corner of the canvas away from the panel.
        if (std::string(how) == "Backdrop")
            tap({10, 10});
        else
            ASSERT_TRUE(press(how));
        advance(0.02);
        EXPECT_EQ(find_optional("SliderDialog"), nullptr);
    }
    EXPECT_TRUE(confirmed.empty());
    // Counted over both passes, one cancel for each way out.
    EXPECT_EQ(cancels, 2);
}

TEST_F(SliderDialogTest, ThePreviewIsTheCallersTextForEachValue) {
    SliderDialogSetup use;
    use.title = "使用数量";
    use.min = 1;
    use.max = 4;
    use.start = 1;
    // One item gives 3 + 5 = 8 and four give 23; the cap of 100 would first matter at 20 items,
    // beyond this range.
    use.preview = [](int n) { return "Lv.3 ────→ Lv." + std::to_string(std::min(3 + 5 * n, 100)); };
    use.value_text = [](int n) { return "× " + std::to_string(n); };
    SliderDialog* d = SliderDialog::open(scene(), use);
    // Read with no time advanced since opening: the texts for the start value are already in place
    // when open returns.
    EXPECT_EQ(find<Label>("Preview")->get_text(), "Lv.3 ────→ Lv.8");
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "× 1");
    d->set_value(9);  // clamped to the count held
    EXPECT_EQ(d->get_value(), 4);
    // The texts follow the clamped value 4, not the 9 that was asked for.
    EXPECT_EQ(find<Label>("Preview")->get_text(), "Lv.3 ────→ Lv.23");
    EXPECT_EQ(find<Label>("ValueLabel")->get_text(), "× 4");
}

}  // namespace
}  // namespace cp
