/*
 * Checks where a texture is placed inside a box for each stretch mode, without a renderer. A
 * drawing context that only records stands in for the screen, and draw_stretched is called on it
 * directly, so no TextureRect node is needed. Each case uses a fresh context, as the recorded
 * calls add up.
 */
#include "engine/ui/TextureRect.h"

#include <gtest/gtest.h>

#include "engine/render/DrawContext.h"

using namespace cp;

namespace {

// Keeps where each picture would be drawn.
class RecordingContext : public DrawContext {
public:
    struct Call {
        Rect2 dst;
        // An empty src means that the whole picture is drawn.
        std::optional<Rect2> src;
    };
    std::vector<Call> calls;

    void draw_rect(const Rect2&, Color) override {}
    void draw_rounded_rect(const Rect2&, const RoundedBox&) override {}
    using DrawContext::draw_rounded_rect;
    void draw_texture(const TexturePtr& tex, const Rect2& dst, std::optional<Rect2> src, Color) override {
        // Calls without a texture are not recorded, so the list holds only draws that carry a
        // picture.
        if (tex) calls.push_back({dst, src});
    }
    void draw_nine_slice(const TexturePtr&, const Rect2&, const NineSlice&, Color) override {}
    void draw_text(const TextLayout&, Vector2, Color, int, Color) override {}
    void draw_line(Vector2, Vector2, Color, float) override {}
    void draw_circle(Vector2, float, Color) override {}
    void draw_geometry(const TexturePtr&, std::span<const DrawVertex>, std::span<const int>) override {}
};

}  // namespace

TEST(TextureRect, StretchModesPlaceA2To1PictureInATallBox) {
    TexturePtr tex = Texture::from_pixels(40, 20, std::vector<uint8_t>(40 * 20 * 4, 255));
    const Rect2 box(0, 0, 100, 100);
    struct Case {
        TextureRect::StretchMode mode;
        Rect2 dst;
        std::optional<Rect2> src;
    };
    // The aspect modes scale 40 x 20 by 100 / 40 = 2.5, giving 100 x 50, and centring adds (100 -
    // 50) / 2 = 25. Covering needs 100 / 20 = 5, which would be 200 wide, so only 100 / 5 = 20 px
    // of the picture's width is used, starting at 10.
    const Case cases[] = {
        {TextureRect::STRETCH_SCALE, box, std::nullopt},
        {TextureRect::STRETCH_KEEP, Rect2(0, 0, 40, 20), std::nullopt},
        {TextureRect::STRETCH_KEEP_CENTERED, Rect2(30, 40, 40, 20), std::nullopt},
        {TextureRect::STRETCH_KEEP_ASPECT, Rect2(0, 0, 100, 50), std::nullopt},
        {TextureRect::STRETCH_KEEP_ASPECT_CENTERED, Rect2(0, 25, 100, 50), std::nullopt},
        {TextureRect::STRETCH_KEEP_ASPECT_COVERED, box, Rect2(10, 0, 20, 20)},  // middle square of the picture
    };
    for (const Case& c : cases) {
        RecordingContext ctx;
        TextureRect::draw_stretched(ctx, tex, box, c.mode);
        ASSERT_EQ(ctx.calls.size(), 1u) << c.mode;
        EXPECT_EQ(ctx.calls[0].dst, c.dst) << c.mode;
        EXPECT_EQ(ctx.calls[0].src, c.src) << c.mode;
    }

    // Tiling repeats from the top-left and cuts the last row and column.
    RecordingContext tiled;
    TextureRect::draw_stretched(tiled, tex, Rect2(0, 0, 100, 30), TextureRect::STRETCH_TILE);
    // Three columns (0, 40, 80) by two rows (0, 20). The last tile has 20 x 10 left, and its
    // source is cut to the same size so that it is not squeezed.
    ASSERT_EQ(tiled.calls.size(), 6u);
    EXPECT_EQ(tiled.calls.back().dst, Rect2(80, 20, 20, 10));
    EXPECT_EQ(tiled.calls.back().src, Rect2(0, 0, 20, 10));

    // A missing picture draws nothing, so the game's fallback shows.
    RecordingContext none;
    TextureRect::draw_stretched(none, nullptr, box, TextureRect::STRETCH_SCALE);
    EXPECT_TRUE(none.calls.empty());
}
