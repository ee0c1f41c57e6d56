/*
 * Checks textures computed by a function of pixel position and size: how floats become bytes, how
 * the cache answers repeated requests, how the round mask cuts the corners and how such a texture
 * is drawn. Calls to the pixel function are counted, which tells a computed texture from a cached
 * one. The cache is static and outlives a test, so the fixture empties it before and after each
 * one.
 */
#include "engine/render/PixelTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"

namespace cp {
namespace {

class PixelTextureTest : public ::testing::Test {
protected:
    void SetUp() override { PixelTexture::clear_cache(); }
    void TearDown() override { PixelTexture::clear_cache(); }
};

TEST_F(PixelTextureTest, EachPixelComesFromItsPositionAndTheSizeAndIsClamped) {
    int calls = 0;
    TexturePtr tex = PixelTexture::make(4, 2, [&](int x, int y, int w, int h) {
        ++calls;
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 2);
        // The last column feeds one value below the range, one above it and a NaN. Scaled to 255
        // and simply cast to a byte, none of them would have a defined result.
        if (x == 3) return Color(-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), 1);
        return Color(x / 4.0f, y == 1 ? 1.0f : 0.0f, 0, 0.5f);
    });
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(tex->get_width(), 4);
    EXPECT_EQ(tex->get_height(), 2);
    const auto& px = tex->pixels();
    // Four RGBA bytes per pixel, row by row: at(2, 1, 1) reads byte (1 · 4 + 2) · 4 + 1 = 25.
    auto at = [&](int x, int y, int ch) { return int(px[size_t((y * 4 + x) * 4 + ch)]); };
    EXPECT_EQ(at(2, 0, 0), 128);  // 0.5 rounds to 128
    EXPECT_EQ(at(2, 1, 1), 255);
    EXPECT_EQ(at(0, 0, 3), 128);
    // Out of range and NaN channels are clamped, never wrapped.
    EXPECT_EQ(at(3, 0, 0), 0);
    EXPECT_EQ(at(3, 0, 1), 255);
    EXPECT_EQ(at(3, 0, 2), 0);

    EXPECT_EQ(PixelTexture::make(0, 5, [](int, int, int, int) { return Color(); }), nullptr);
    EXPECT_EQ(PixelTexture::make(5, -1, [](int, int, int, int) { return Color(); }), nullptr);
}

TEST_F(PixelTextureTest, ComputedOnceAndCachedByKeyAndSize) {
    int calls = 0;
    auto fn = [&](int, int, int, int) {
        ++calls;
        return Color(1, 1, 1, 1);
    };
    TexturePtr a = PixelTexture::get("band", 3, 3, fn);
    TexturePtr b = PixelTexture::get("band", 3, 3, fn);
    EXPECT_EQ(a, b);
    // One call for each of the 3 × 3 pixels; the second get added none.
    EXPECT_EQ(calls, 9);
    EXPECT_TRUE(PixelTexture::is_cached("band", 3, 3));

    TexturePtr c = PixelTexture::get("band", 2, 3, fn);  // another size is another picture
    EXPECT_NE(c, a);
    EXPECT_EQ(calls, 15);
    EXPECT_EQ(PixelTexture::cache_size(), 2u);

    EXPECT_EQ(PixelTexture::get("bad", 0, 3, fn), nullptr);  // a failure is not cached
    EXPECT_FALSE(PixelTexture::is_cached("bad", 0, 3));

    PixelTexture::clear_cache();
    EXPECT_NE(PixelTexture::get("band", 3, 3, fn), a);
    // 15 + 9: clearing forced a full recomputation, and the failed request of width 0 never called
    // fn.
    EXPECT_EQ(calls, 24);
}

TEST_F(PixelTextureTest, RoundMaskKeepsTheCentreAndCutsTheCornersWithASoftRim) {
    EXPECT_FLOAT_EQ(PixelTexture::circle_coverage(5, 5, 10, 10), 1.0f);
    // The centre of this pixel, (0.5, 0.5), lies about 6.4 px from the middle, past the radius of
    // 5.
    EXPECT_FLOAT_EQ(PixelTexture::circle_coverage(0, 0, 10, 10), 0.0f);
    float rim = PixelTexture::circle_coverage(0, 4, 10, 10);  // centre 4.5 px from the middle
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, 1.0f);

    TexturePtr avatar = PixelTexture::make(10, 10, [](int, int, int, int) { return Color(0, 0, 1, 1); });
    TexturePtr round = PixelTexture::round_masked(avatar, "avatar:blue");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round, PixelTexture::round_masked(avatar, "avatar:blue"));
    EXPECT_EQ(round->get_pixel(5, 5), Color(0, 0, 1, 1));
    EXPECT_EQ(round->get_pixel(0, 0).a, 0.0f);
    EXPECT_EQ(round->get_pixel(9, 9).a, 0.0f);
    EXPECT_EQ(PixelTexture::round_masked(nullptr, "none"), nullptr);
}

TEST_F(PixelTextureTest, DrawsScaledAndModulatedLikeAnyTexture) {
    auto r = Renderer::create_headless(200, 100);
    ASSERT_NE(r, nullptr);
    // Left column red, right column white, 2 × 1 pixels.
    TexturePtr tex = PixelTexture::get(
        "halves", 2, 1, [](int x, int, int, int) { return x == 0 ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1); });
    // With filtering on, columns 95 and 105 would take in colour from across the seam at x = 100.
    tex->set_filter(false);
    r->begin_frame(Color(0, 0, 0, 1));
    r->context().draw_texture(tex, Rect2(0, 0, 200, 100), std::nullopt, Color(0.5f, 1, 1, 1));
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    // Each source pixel covers its half of the rectangle, tinted by the modulate.
    EXPECT_TRUE(near(r->read_pixel(95, 50), Color(0.5f, 0, 0)));
    EXPECT_TRUE(near(r->read_pixel(105, 50), Color(0.5f, 1, 1)));
    // No new frame is begun, so this blends over the first drawing: at column 150 red becomes 0.5
    // · 1 + 0.5 · 0.5 = 0.75.
    r->context().draw_texture(tex, Rect2(0, 0, 200, 50), std::nullopt, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(near(r->read_pixel(150, 25), Color(0.75f, 1, 1)));  // half of white over the cyan-ish half
}

}  // namespace
}  // namespace cp
