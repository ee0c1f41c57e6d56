// Draws a small gallery of widgets headless, writes it to ui_gallery.png in
// the screen gallery and checks pixels at known places.
#include "support/Gallery.h"

#include <cmath>

#include "UiTestUtil.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"

using namespace cp;

namespace {

// Used both to clear the frame and to fill the background control, so a bare spot reads as this
// colour either way.
constexpr Color BG{0.10f, 0.12f, 0.20f, 1};
constexpr Color CREAM{0.95f, 0.90f, 0.80f, 1};
constexpr Color RUST{0.80f, 0.30f, 0.20f, 1};
constexpr Color GREEN{0.20f, 0.75f, 0.35f, 1};

// Compares red, green and blue separately and leaves alpha out. The default tolerance is about 15
// steps of 255, which absorbs rounding in the drawing.
bool near(Color a, Color b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// 48 x 48: a 12 px red frame around white, so the slices are easy to see.
TexturePtr frame_texture() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The far sides start at 48 - 12 = 36, so x = 35 is still white and x = 36 is red.
            bool edge = x < 12 || y < 12 || x >= 36 || y >= 36;
            px.insert(px.end(), {uint8_t(edge ? 220 : 255), uint8_t(edge ? 40 : 255), uint8_t(edge ? 40 : 255), 255});
        }
    return Texture::from_pixels(48, 48, std::move(px));
}

TexturePtr checker_texture() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Cells of 8 px alternate along both axes: (8, 0) gives 1 + 0 and is dark, (8, 8)
            // gives 1 + 1 and is light. Neither shade is near the background colour, which the
            // picture check relies on.
            bool dark = ((x / 8) + (y / 8)) % 2;
            uint8_t v = dark ? 60 : 200;
            px.insert(px.end(), {v, v, uint8_t(dark ? 120 : 230), 255});
        }
    return Texture::from_pixels(64, 32, std::move(px));
}

std::shared_ptr<StyleBoxFlat> flat(Color bg, float radius) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->bg_color = bg;
    s->set_corner_radius_all(radius);
    return s;
}

// Holds the widgets and a headless renderer. A test builds the tree, draws one frame and then
// reads pixels back, so px and count_near have meaning only after the drawing.
class Gallery : public test::UiTest {
protected:
    // The rectangles here are matched by fixed pixel coordinates in the test; moving a widget
    // means moving its checks too.
    void build() {
        auto* bg = root->make_child<ColorRect>("Background");
        bg->set_color(BG);
        bg->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);

        auto* rounded = root->make_child<Panel>("Rounded");
        auto style = flat(CREAM, 24);
        style->set_border_width_all(4);
        style->border_color = RUST;
        style->shadow_size = 8;
        style->shadow_offset = {4, 4};
        rounded->add_theme_stylebox_override("panel", style);
        rounded->set_rect(Rect2(40, 40, 300, 180));

        auto* sliced = root->make_child<Panel>("NineSlice");
        auto nine = std::make_shared<StyleBoxTexture>();
        nine->texture = frame_texture();
        // Equal to the frame's width in the texture. A smaller margin would leave part of the red
        // in the stretched middle, a larger one would keep white in the corners.
        nine->set_texture_margin_all(12);
        sliced->add_theme_stylebox_override("panel", nine);
        sliced->set_rect(Rect2(380, 40, 300, 180));

        auto* outlined = root->make_child<Label>("Outlined");
        outlined->set_text("描边文字 Outline");
        outlined->add_theme_font_size_override("font_size", 40);
        outlined->add_theme_constant_override("outline_size", 6);
        outlined->add_theme_color_override("font_color", {1, 0.85f, 0.3f, 1});
        outlined->set_position({40, 250});

        paragraph = root->make_child<Label>("Paragraph");
        paragraph->add_theme_font_size_override("font_size", 24);
        paragraph->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        // Fixes the wrapping width and leaves the height to the text.
        paragraph->set_custom_minimum_size({420, 0});
        paragraph->set_text(
            "卡宠是一款以卡牌对战为核心的游戏🎴，玩家与自己的宠物一起冒险😀，收集卡牌、组建卡组，在星塔中挑战强大的敌人"
            "！");
        paragraph->set_position({40, 330});

        auto* bar = root->make_child<ProgressBar>("Progress");
        bar->add_theme_stylebox_override("fill", flat(GREEN, 8));
        bar->add_theme_stylebox_override("background", flat({0.25f, 0.25f, 0.3f, 1}, 8));
        // 65 % of 400 px is 260, so the fill ends at 720 + 260 = 980.
        bar->set_value(65);
        bar->set_rect(Rect2(720, 40, 400, 36));

        scroll = root->make_child<ScrollContainer>("List");
        scroll->set_rect(Rect2(720, 120, 400, 300));
        scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
        auto* rows = scroll->make_child<VBoxContainer>("Rows");
        // Twenty rows of at least 44 px need 880 px or more in a view of 300, which is what makes
        // the vertical bar appear.
        for (int i = 0; i < 20; ++i) {
            auto* b = rows->make_child<Button>();
            b->set_text("第" + std::to_string(i + 1) + "项");
            b->add_theme_stylebox_override("normal", flat({0.30f, 0.45f, 0.70f, 1}, 6));
            b->add_theme_font_size_override("font_size", 22);
            b->set_custom_minimum_size({0, 44});
        }
        // Scrolls past the whole 44 px first row. The pixel tested at y = 125 is 5 px into the
        // view and so shows the content at y = 55.
        scroll->set_v_scroll(50);

        auto* rich = root->make_child<RichTextLabel>("Rich");
        rich->set_use_bbcode(true);
        rich->set_fit_content(true);
        rich->set_custom_minimum_size({420, 0});
        // The first part is parsed as markup. The escaped part must come out as literal brackets,
        // or its tags would be taken for formatting.
        rich->set_text("[b]粗体[/b] [color=#ff6060]红色[/color] [font_size=36]大字[/font_size] " +
                       escape_bbcode("[b]不是标签[/b]"));
        rich->set_position({40, 500});

        auto* edit = root->make_child<LineEdit>("Edit");
        edit->set_placeholder("搜索卡牌名...");
        edit->set_rect(Rect2(720, 450, 400, 44));

        auto* picture = root->make_child<TextureRect>("Picture");
        picture->set_texture(checker_texture());
        // Lets the rectangle be 200 x 160 regardless of the texture's 64 x 32. The stretch mode
        // then fits the picture to the width, at 200 x 100, and leaves 30 px free above and below.
        picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        picture->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
        picture->set_rect(Rect2(720, 520, 200, 160));
    }

    Color px(int x, int y) { return renderer->read_pixel(x, y); }
    // How many pixels of `area` are close to `c`.
    int count_near(Rect2 area, Color c) {
        // Reads pixel by pixel over a half-open range, so the right and bottom edges are excluded.
        // The tolerance of 0.1 is wider than the default, to take in more of the blended edges of
        // glyphs.
        int n = 0;
        for (int y = int(area.position.y); y < int(area.end().y); y += 1)
            for (int x = int(area.position.x); x < int(area.end().x); x += 1) n += near(px(x, y), c, 0.1f);
        return n;
    }

    // Large enough for the layout above, whose rectangles end at x = 1120 and y = 680. Creation
    // can yield null, so the test asserts on it before drawing.
    std::unique_ptr<Renderer> renderer = Renderer::create_headless(1200, 700);
    Label* paragraph = nullptr;
    ScrollContainer* scroll = nullptr;
};

TEST_F(Gallery, DrawsTheWidgetsWhereTheirLayoutPutsThem) {
    ASSERT_NE(renderer, nullptr);
    build();
    // The frame has to be begun and the tree drawn before the capture and the pixel reads below.
    renderer->begin_frame(BG);
    renderer->draw_tree(tree);
    EXPECT_TRUE(renderer->capture_png(test::screenshot_path("ui_gallery.png", "engine widgets", "every widget kind")));

    EXPECT_TRUE(near(px(5, 5), BG));
    // Rounded panel: filled inside, border along the top, the corner cut round.
    EXPECT_TRUE(near(px(190, 130), CREAM));
    // 1 px below the panel's top edge at y = 40, so inside the 4 px border.
    EXPECT_TRUE(near(px(190, 41), RUST));
    // (41, 41) is about 32 px from the corner circle's centre at (64, 64), beyond the radius of
    // 24, so neither fill nor border may reach it.
    EXPECT_FALSE(near(px(41, 41), CREAM));
    EXPECT_FALSE(near(px(41, 41), RUST));
    // Nine-slice: corners and edges stay the 12 px frame however large the box.
    Color red{220 / 255.f, 40 / 255.f, 40 / 255.f, 1};
    // 4 px in from the left and top. The checks after it take the middle of the left edge and a
    // point 5 px in from the bottom right corner.
    EXPECT_TRUE(near(px(384, 44), red));
    EXPECT_TRUE(near(px(384, 130), red));
    EXPECT_TRUE(near(px(675, 215), red));
    EXPECT_TRUE(near(px(530, 130), {1, 1, 1, 1}));
    EXPECT_TRUE(near(px(530, 53), {1, 1, 1, 1}));  // 13 px in: past the frame
    // Progress bar filled to 65 %: green before 980, background after.
    EXPECT_TRUE(near(px(740, 44), GREEN));
    EXPECT_FALSE(near(px(1100, 44), GREEN));
    // Scroll list: rows inside the view, nothing drawn below it.
    EXPECT_TRUE(near(px(725, 125), {0.30f, 0.45f, 0.70f, 1}));
    // 5 px under the view's bottom edge at 420 and above the line edit at 450. Rows that were not
    // clipped would show here.
    EXPECT_TRUE(near(px(900, 425), BG));
    EXPECT_TRUE(scroll->get_v_bar_rect().has_area());
    // Picture kept at 2:1, centred: 200 x 100 from y = 550.
    EXPECT_TRUE(near(px(820, 545), BG));
    EXPECT_FALSE(near(px(820, 555), BG));

    // Skipping returns from the test, so the checks that need no glyphs come first and still run
    // without fonts.
    if (!Font::get_default().has_fonts()) GTEST_SKIP() << "no fonts installed: text checks skipped";
    EXPECT_GE(paragraph->get_line_count(), 3);
    // Every line of the paragraph has ink in it.
    for (const TextLine& line : paragraph->get_text_layout().lines) {
        // Line positions are relative to the label, so its own position of (40, 330) is added to
        // reach screen pixels.
        Rect2 r(40 + line.x, 330 + line.y, line.width, paragraph->get_text_layout().line_height);
        // The label sets no font colour, so ink is looked for as white. A line that was measured
        // but not drawn would count close to zero.
        EXPECT_GT(count_near(r, {1, 1, 1, 1}), 10) << line.text;
    }
    // The outlined label has both its fill and its black outline.
    Rect2 outline_box(40, 250, 300, 56);
    EXPECT_GT(count_near(outline_box, {1, 0.85f, 0.3f, 1}), 50);
    // The outline's colour is not set either and is looked for as black. Counting it apart from
    // the fill shows that one does not cover the other.
    EXPECT_GT(count_near(outline_box, {0, 0, 0, 1}), 50);
}

}  // namespace
