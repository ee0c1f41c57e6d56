/*
 * Compares drawings that come from the renderer's cache of rasterised pieces with the same
 * drawings made directly, and pins when a piece is stored, renewed and dropped. The fixture holds
 * two renderers of equal size: one draws a scene once as the reference, the other repeats it over
 * several frames, because a piece is stored only when it comes back. Frames are read back as ARGB
 * words and compared channel by channel. One test drives the cache by itself to check its pixel
 * limits.
 */
#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace cp {
namespace {

const Color BG{0.1f, 0.12f, 0.2f, 1};
constexpr int W = 320, H = 240;

// Expects a renderer with an output of W × H, as the buffer and the row pitch of W · 4 bytes are
// fixed to that size.
std::vector<uint32_t> frame_of(Renderer& r) {
    std::vector<uint32_t> px(size_t(W) * H);
    SDL_RenderReadPixels(r.sdl_renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
    return px;
}

// The largest difference of one colour channel between two frames.
int worst_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    // Shifts 0, 8 and 16 pick blue, green and red; alpha, in the top byte, does not count. Both
    // frames need the same size, since the length of a bounds the loop for both.
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
}

// Columns four pixels wide, starting with b: x 0 to 3 take b, 4 to 7 take a. The same colour
// passed twice gives a solid picture.
TexturePtr stripes(Color a, Color b) {
    std::vector<uint8_t> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            Color c = (x / 4) % 2 ? a : b;
            for (float v : {c.r, c.g, c.b, c.a}) px.push_back(uint8_t(std::lround(v * 255)));
        }
    return Texture::from_pixels(32, 16, std::move(px));
}

RoundedBox card_box(Color fill) {
    RoundedBox box;
    box.fill = fill;
    box.corner_radius = {10, 10, 10, 10};
    box.border_width = {3, 3, 3, 3};
    box.border_color = {0.2f, 0.1f, 0.4f, 1};
    box.shadow_size = 6;
    box.shadow_offset = {0, 4};
    return box;
}

// A turned card-like placement at a fraction of a pixel.
const Transform2D TURNED = Transform2D::from_parts({120.3f, 60.7f}, 0.2f, {1, 1}, {50, 70});

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        direct = Renderer::create_headless(W, H);
        cached = Renderer::create_headless(W, H);
        ASSERT_TRUE(direct && cached);
    }
    // One frame of `draw` on the renderer.
    void frame(Renderer& r, const std::function<void(DrawContext&)>& draw) {
        r.begin_frame(BG);
        // A draw function sets its own transform, modulate or clip, so a frame starts from the
        // neutral state rather than from what the last one left.
        r.context().set_item_state({}, {1, 1, 1, 1}, std::nullopt);
        draw(r.context());
    }
    std::unique_ptr<Renderer> direct, cached;
};

TEST_F(RasterCacheTest, APieceDrawnAgainComesFromTheCacheLookingAsDrawnDirectly) {
    bool fonts = Font::get_default().has_fonts();
    TexturePtr picture = stripes({1, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 0.6f});
    struct Case {
        const char* what;
        std::function<void(DrawContext&)> draw;
        bool needs_fonts = false;
    };
    const Case cases[] = {
        {"turned box with border and shadow",
         [](DrawContext& c) {
             c.set_item_state(TURNED, {1, 1, 1, 1}, std::nullopt);
             c.draw_rounded_rect(Rect2(0, 0, 100, 140), card_box({0.7f, 0.3f, 0.9f, 1}));
         }},
        {"box under a half-transparent modulate",
         [](DrawContext& c) {
             c.set_item_state(Transform2D::translation({40.5f, 30.25f}), {1, 0.8f, 0.6f, 0.5f}, std::nullopt);
             c.draw_rounded_rect(Rect2(0, 0, 200, 120), card_box({0.9f, 0.9f, 0.8f, 1}));
         }},
        {"circle", [](DrawContext& c) { c.draw_circle({160.4f, 120.2f}, 70, {0.3f, 0.9f, 0.5f, 0.8f}); }},
        {"line", [](DrawContext& c) { c.draw_line({20, 30}, {290, 200.5f}, {1, 1, 0.3f, 1}, 3); }},
        {"turned picture",
         [&](DrawContext& c) {
             c.set_item_state(TURNED, {1, 1, 1, 1}, std::nullopt);
             c.draw_texture(picture, Rect2(0, 0, 96, 48));
         }},
        {"turned text",
         [](DrawContext& c) {
             c.set_item_state(TURNED, {1, 1, 1, 1}, std::nullopt);
             c.draw_string("暗影突袭", {0, 0}, 24, {1, 1, 1, 1});
         },
         true},
        {"tinted, outlined text",
         [](DrawContext& c) { c.draw_text(layout_text("第 1 回合", 30), {40, 80}, {1, 0.85f, 0.2f, 1}, 3, {0, 0, 0, 1}); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_fonts && !fonts) continue;
        // A new renderer starts with an empty cache, so the count below can come only from this
        // case.
        cached = Renderer::create_headless(W, H);
        frame(*direct, c.draw);
        // The second drawing puts the piece in the cache, and the third frame then has it ready to
        // draw from.
        for (int i = 0; i < 3; ++i) frame(*cached, c.draw);
        EXPECT_GE(cached->raster_cache_size(), 1u);
        // Dividing the alpha back out after blending costs a step of rounding or two.
        EXPECT_LE(worst_difference(frame_of(*direct), frame_of(*cached)), 3);
    }
}

TEST_F(RasterCacheTest, AChangedLookIsDrawnAnew) {
    TexturePtr picture = stripes({1, 0, 0, 1}, {1, 0, 0, 1});
    Color fill{0.9f, 0.1f, 0.1f, 1};
    Color modulate{1, 1, 1, 1};
    // Fill and modulate are captured by reference, so assigning to them further down changes the
    // next frame's look.
    auto draw = [&](DrawContext& c) {
        c.set_item_state(TURNED, modulate, std::nullopt);
        c.draw_rounded_rect(Rect2(0, 0, 100, 140), card_box(fill));
        c.draw_texture(picture, Rect2(20, 20, 60, 30));
    };
    auto at = [&](Vector2 local) {
        Vector2 p = TURNED.xform(local);
        return cached->read_pixel(int(p.x), int(p.y));
    };
    // Local (50, 90) lies below the picture, which spans y 20 to 50, so it shows the box's fill.
    auto box_centre = [&] { return at({50, 90}); };
    auto picture_middle = [&] { return at({50, 35}); };
    for (int i = 0; i < 3; ++i) frame(*cached, draw);
    ASSERT_GE(cached->raster_cache_size(), 2u);
    EXPECT_GT(box_centre().r, 0.8f);
    EXPECT_GT(picture_middle().r, 0.9f);

    fill = {0.1f, 0.9f, 0.1f, 1};
    // The texture object stays the same and only its pixels change, so a cache that went by the
    // object alone would still show red.
    picture->set_pixels(stripes({0, 0, 1, 1}, {0, 0, 1, 1})->pixels());
    frame(*cached, draw);
    EXPECT_GT(box_centre().g, 0.8f) << "a new fill colour";
    EXPECT_GT(picture_middle().b, 0.9f) << "new pixels in the same texture";

    // Green 0.9 times 0.5 gives the 0.45 expected below.
    modulate = {0.5f, 0.5f, 0.5f, 1};
    frame(*cached, draw);
    EXPECT_NEAR(box_centre().g, 0.45f, 0.02f) << "a new modulate";
}

TEST_F(RasterCacheTest, MovingPiecesStayDirectAndUnusedOnesAreDropped) {
    float x = 10;
    auto draw = [&](DrawContext& c) {
        c.set_item_state(Transform2D::from_parts({x, 20}, 0.1f, {1, 1}), {1, 1, 1, 1}, std::nullopt);
        c.draw_rounded_rect(Rect2(0, 0, 100, 140), card_box({0.5f, 0.5f, 0.9f, 1}));
    };
    // Steps of 3.37 from 10 land on the fractions .00, .37, .74, .11, .48 and .85, so no two
    // frames place the box alike on the pixel grid.
    for (int i = 0; i < 6; ++i, x += 3.37f) frame(*cached, draw);
    EXPECT_EQ(cached->raster_cache_size(), 0u) << "never the same piece twice";

    // A whole-pixel move is the same piece at another place.
    x = 10.25f;
    frame(*cached, draw);
    // Both positions end in .25, so this frame counts as a repeat and stores the piece.
    x = 110.25f;
    frame(*cached, draw);
    EXPECT_EQ(cached->raster_cache_size(), 1u);

    // The loop includes its bound and so runs KEEP_FRAMES + 1 empty frames, enough for the unused
    // piece to be dropped.
    for (uint64_t i = 0; i <= RasterCache::KEEP_FRAMES; ++i) frame(*cached, [](DrawContext&) {});
    EXPECT_EQ(cached->raster_cache_size(), 0u);
}

TEST_F(RasterCacheTest, ACachedPieceKeepsToTheClip) {
    auto draw = [](DrawContext& c) {
        c.set_item_state(TURNED, {1, 1, 1, 1}, Rect2(0, 0, 160, 240));
        c.draw_rounded_rect(Rect2(0, 0, 100, 140), card_box({1, 1, 1, 1}));
    };
    for (int i = 0; i < 3; ++i) frame(*cached, draw);
    frame(*direct, draw);
    // Without a stored piece the comparison below would only set one direct drawing against
    // another.
    ASSERT_EQ(cached->raster_cache_size(), 1u);
    EXPECT_LE(worst_difference(frame_of(*direct), frame_of(*cached)), 3);
    // The turned box is centred near (170, 131), so this pixel would be white if the clip ending
    // at x = 160 were ignored.
    Color right = cached->read_pixel(180, 130);
    EXPECT_NEAR(right.r, BG.r, 0.01f) << "the box's right part lies past the clip";
}

// The cache on its own: the pixel budget and the pieces too large to keep.
TEST(RasterCacheStore, StaysWithinItsPixelBudget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache while the renderer it was given still exists.
        RasterCache cache(renderer);
        SDL_Vertex v{{0, 0}, {255, 255, 255, 255}, {0, 0}};
        for (int i = 0; i < 12; ++i) {
            // The vertex position alone sets the keys apart, so each round stores a new piece
            // instead of finding an old one.
            v.position.x = float(i);
            RasterCache::Key key;
            RasterCache::make_key(key, {&v, 1}, {}, {0, 0}, 0, 0);
            // The scratch target has to be asked for first, as store_from_scratch makes the piece
            // from it.
            ASSERT_NE(cache.scratch(512, 512), nullptr);
            ASSERT_NE(cache.store_from_scratch(key, 512, 512), nullptr);
            // Puts drawing back on the surface once the scratch target is done with.
            SDL_SetRenderTarget(renderer, nullptr);
            EXPECT_LE(cache.pixels(), RasterCache::PIXEL_BUDGET);
            EXPECT_NE(cache.find(key), nullptr) << "the newest piece is kept";
        }
        // As many whole pieces stay as the budget holds. Twelve pieces of 262,144 pixels come to
        // 3,145,728, so the count can match the quotient only while the budget has room for at
        // most twelve.
        EXPECT_EQ(cache.size(), size_t(RasterCache::PIXEL_BUDGET / (512 * 512)));

        // A long flat piece, then a tall one: the scratch target holds the
        // one asked for, never the two lengths squared.
        for (auto [w, h] : {std::pair{4000, 60}, std::pair{60, 4000}}) {
            // Had each side only grown to the longest request so far, the second round would hold
            // 4000 × 4000, or 16 million pixels, for a piece of 240,000.
            SDL_Texture* scratch = cache.scratch(w, h);
            ASSERT_NE(scratch, nullptr);
            int sw = 0, sh = 0;
            SDL_QueryTexture(scratch, nullptr, nullptr, &sw, &sh);
            EXPECT_GE(sw, w);
            EXPECT_GE(sh, h);
            EXPECT_LE(int64_t(sw) * sh, RasterCache::MAX_PIECE_PIXELS);
            SDL_SetRenderTarget(renderer, nullptr);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(RasterCacheTest, APieceLargerThanTheLimitIsAlwaysDrawnDirectly) {
    // The fixture's 320 × 240 renderers could not show a box of 600 × 500 whole, so this test
    // makes a larger one.
    auto big = Renderer::create_headless(1024, 768);
    ASSERT_NE(big, nullptr);
    RoundedBox box = card_box({0.4f, 0.6f, 0.8f, 1});
    // Three equal frames would store a smaller piece; this one covers 300,000 pixels even before
    // its shadow.
    for (int i = 0; i < 3; ++i) {
        big->begin_frame(BG);
        big->context().draw_rounded_rect(Rect2(10, 10, 600, 500), box);
    }
    EXPECT_EQ(big->raster_cache_size(), 0u);
}

}  // namespace
}  // namespace cp
