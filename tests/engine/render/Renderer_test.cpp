#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

const Color BG{0, 0, 0, 1};
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color WHITE{1, 1, 1, 1};

bool near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Red | green | blue columns, or a solid colour per nine-slice zone.
TexturePtr make_texture(int w, int h, const std::function<Color(int, int)>& at) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = at(x, y);
            for (float v : {c.r, c.g, c.b, c.a}) px.push_back(uint8_t(std::lround(v * 255)));
        }
    return Texture::from_pixels(w, h, std::move(px));
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = Renderer::create_headless(320, 240);
        ASSERT_NE(r, nullptr);
        r->begin_frame(BG);
    }
    Color px(int x, int y) { return r->read_pixel(x, y); }
    // Pixels inside `area` that are neither background nor `fill`: anti-aliased edges.
    int partial_pixels(Rect2 area, Color fill) {
        int n = 0;
        for (int y = int(area.position.y); y < int(area.end().y); ++y)
            for (int x = int(area.position.x); x < int(area.end().x); ++x) {
                Color c = px(x, y);
                n += !near(c, BG, 0.05f) && !near(c, fill, 0.05f);
            }
        return n;
    }
    DrawContext& ctx() { return r->context(); }
    std::unique_ptr<Renderer> r;
};

TEST_F(RendererTest, RoundedRectHasRoundSmoothCornersBorderAndShadow) {
    ctx().draw_rounded_rect(Rect2(20, 20, 200, 100), RED, {20, 20, 20, 20});
    EXPECT_TRUE(near(px(120, 70), RED));
    EXPECT_TRUE(near(px(21, 21), BG));   // cut away by the corner
    EXPECT_TRUE(near(px(21, 70), RED));  // straight edge
    EXPECT_TRUE(near(px(219, 119), BG));
    EXPECT_GT(partial_pixels(Rect2(20, 20, 14, 14), RED), 3);  // the arc is anti-aliased

    r->begin_frame(BG);
    RoundedBox box;
    box.fill = WHITE;
    box.corner_radius = {8, 8, 8, 8};
    box.border_width = {4, 4, 4, 4};
    box.border_color = BLUE;
    box.shadow_size = 8;
    box.shadow_offset = {0, 6};
    box.shadow_color = {1, 1, 0, 1};
    ctx().draw_rounded_rect(Rect2(40, 40, 120, 80), box);
    EXPECT_TRUE(near(px(100, 80), WHITE));
    EXPECT_TRUE(near(px(41, 80), BLUE));
    EXPECT_TRUE(near(px(158, 80), BLUE));
    EXPECT_TRUE(near(px(100, 42), BLUE));
    Color below = px(100, 124);  // inside the shadow, below the box
    EXPECT_GT(below.r, 0.3f);
    EXPECT_LT(below.b, 0.05f);
    EXPECT_TRUE(near(px(100, 139), BG));  // past the shadow's reach
}

TEST_F(RendererTest, TexturesFollowRotationScaleAndSourceRect) {
    TexturePtr tex = make_texture(4, 2, [](int x, int) { return x < 2 ? RED : GREEN; });
    ctx().draw_texture(tex, Rect2(10, 10, 80, 40));
    EXPECT_TRUE(near(px(20, 30), RED));
    EXPECT_TRUE(near(px(80, 30), GREEN));

    // Half a turn about the rect's centre swaps the halves.
    ctx().set_item_state(Transform2D::from_parts({100, 100}, float(M_PI), {1, 1}, {40, 20}), WHITE, std::nullopt);
    ctx().draw_texture(tex, Rect2(0, 0, 80, 40));
    EXPECT_TRUE(near(px(110, 120), GREEN));
    EXPECT_TRUE(near(px(170, 120), RED));

    // Scale 2 and a source rect of the green half only, modulated to half blue.
    ctx().set_item_state(Transform2D::from_parts({200, 150}, 0, {2, 2}), WHITE, std::nullopt);
    ctx().draw_texture(tex, Rect2(0, 0, 20, 20), Rect2(2, 0, 2, 2), Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(near(px(238, 188), Color(0, 0.5f, 0)));
    EXPECT_TRUE(near(px(242, 192), BG));
}

TEST_F(RendererTest, NineSliceKeepsCornersStretchesEdgesAndHonoursOptions) {
    // 30 × 30: 10 px corners red, edges green, centre blue.
    TexturePtr tex = make_texture(30, 30, [](int x, int y) {
        int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
        return edges == 2 ? RED : edges == 1 ? GREEN : BLUE;
    });
    NineSlice s;
    s.margin_left = s.margin_top = s.margin_right = s.margin_bottom = 10;
    ctx().draw_nine_slice(tex, Rect2(20, 20, 200, 100), s);
    EXPECT_TRUE(near(px(25, 25), RED));
    EXPECT_TRUE(near(px(214, 114), RED));
    EXPECT_TRUE(near(px(120, 25), GREEN));
    EXPECT_TRUE(near(px(25, 70), GREEN));
    EXPECT_TRUE(near(px(120, 70), BLUE));
    EXPECT_TRUE(near(px(15, 70), BG));

    r->begin_frame(BG);
    s.draw_center = false;
    s.expand_left = 10;
    ctx().draw_nine_slice(tex, Rect2(20, 20, 200, 100), s);
    EXPECT_TRUE(near(px(120, 70), BG));
    EXPECT_TRUE(near(px(15, 70), GREEN));  // the overhang reaches past the rect
}

TEST_F(RendererTest, ClipsNestAndCutDrawing) {
    ctx().set_item_state({}, WHITE, Rect2(0, 0, 100, 240));
    ctx().push_clip(Rect2(50, 50, 100, 100));
    ctx().draw_rect(Rect2(0, 0, 320, 240), RED);
    ctx().pop_clip();
    ctx().draw_rect(Rect2(0, 0, 10, 10), GREEN);
    EXPECT_TRUE(near(px(75, 75), RED));
    EXPECT_TRUE(near(px(120, 75), BG));  // outside the item's own clip
    EXPECT_TRUE(near(px(40, 75), BG));
    EXPECT_TRUE(near(px(5, 5), GREEN));
    ctx().set_item_state({}, WHITE, Rect2(300, 300, 0, 0));  // empty clip: nothing at all
    ctx().draw_rect(Rect2(0, 0, 320, 240), BLUE);
    EXPECT_TRUE(near(px(5, 5), GREEN));
}

TEST_F(RendererTest, TextIsTintedOutlinedAndEmojiKeepTheirColours) {
    if (!Font::get_default().has_fonts()) GTEST_SKIP() << "no fonts installed";
    auto count = [&](Rect2 area, const std::function<bool(Color)>& pred) {
        int n = 0;
        for (int y = int(area.position.y); y < int(area.end().y); ++y)
            for (int x = int(area.position.x); x < int(area.end().x); ++x) n += pred(px(x, y));
        return n;
    };
    TextLayout l = layout_text("卡宠", 40);
    ctx().draw_text(l, {10, 10}, GREEN, 4, RED);
    Rect2 area(0, 0, 10 + l.size.x + 20, 10 + l.size.y + 10);
    EXPECT_GT(count(area, [](Color c) { return c.g > 0.9f && c.r < 0.1f; }), 50);
    EXPECT_GT(count(area, [](Color c) { return c.r > 0.9f && c.g < 0.1f; }), 50);
    EXPECT_EQ(count(Rect2(200, 0, 120, 120), [](Color c) { return !near(c, BG); }), 0);

    if (Font::get_default().face_count() < 2) return;
    r->begin_frame(BG);
    ctx().draw_string("😀", {10, 10}, 40, BLUE);  // a blue tint must not turn the face blue
    EXPECT_GT(count(Rect2(0, 0, 80, 80), [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }), 100);
}

TEST_F(RendererTest, TextCacheStaysWithinItsLimit) {
    r->set_text_cache_limit(4);
    for (int i = 0; i < 20; ++i) ctx().draw_string("行" + std::to_string(i), {0, 0}, 20, WHITE);
    EXPECT_LE(r->text_cache_size(), 4u);
}

TEST_F(RendererTest, CapturePngSavesTheFrame) {
    ctx().draw_rect(Rect2(0, 0, 160, 240), RED);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "cardpet_render_capture.png";
    ASSERT_TRUE(r->capture_png(file.string()));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 240);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(p[0], 255);                                // (0, 0) red
    EXPECT_EQ(p[100 * rgba->pitch + 200 * 4 + 0], 0);    // (200, 100) background
    EXPECT_EQ(p[100 * rgba->pitch + 200 * 4 + 3], 255);  // opaque
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
    EXPECT_FALSE(r->capture_png("/nonexistent-dir/x.png"));
}

// A square placed by its own transform, drawing in local coordinates.
class Square : public CanvasItem {
public:
    Square(Vector2 pos, Color c) : _pos(pos), _color(c) {}
    Transform2D get_transform() const override { return Transform2D::translation(_pos); }
    void _draw(DrawContext& ctx) override { ctx.draw_rect(Rect2(0, 0, 40, 40), _color); }

private:
    Vector2 _pos;
    Color _color;
};

TEST_F(RendererTest, DrawTreeDrawsEveryVisibleItemWithItsState) {
    SceneTree tree(true);
    auto* a = tree.get_root()->add_child(std::make_unique<Square>(Vector2{10, 10}, RED));
    auto* b = a->add_child(std::make_unique<Square>(Vector2{20, 20}, WHITE));  // at 30, 30 on the canvas
    b->set_modulate(Color(0, 1, 0, 1));
    auto* hidden = tree.get_root()->add_child(std::make_unique<Square>(Vector2{200, 10}, BLUE));
    hidden->hide();
    r->draw_tree(tree);
    EXPECT_TRUE(near(px(15, 15), RED));
    EXPECT_TRUE(near(px(45, 45), GREEN));
    EXPECT_TRUE(near(px(75, 75), BG));
    EXPECT_TRUE(near(px(210, 20), BG));
    EXPECT_FALSE(tree.needs_redraw());

    std::unique_ptr<Renderer> null = Renderer::create_null();
    null->draw_tree(tree);
    EXPECT_EQ(null->context().stats().items, 2);
    EXPECT_EQ(null->context().stats().rects, 2);
    EXPECT_FALSE(null->capture_png("/tmp/never.png"));
}

// The frame's output pixels that are not black, cut to their bounding box
// (RGB, row by row): where text landed does not count, only how it looks.
struct Ink {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool operator==(const Ink&) const = default;
};

Ink ink_of(Renderer& r) {
    int w = 0, h = 0;
    SDL_RenderFlush(r.sdl_renderer());
    SDL_GetRendererOutputSize(r.sdl_renderer(), &w, &h);
    std::vector<uint32_t> all(size_t(w) * size_t(h));
    SDL_RenderReadPixels(r.sdl_renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, all.data(), w * 4);
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (all[size_t(y) * w + x] & 0xffffff) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    Ink ink;
    if (x1 <= x0) return ink;
    ink.w = x1 - x0, ink.h = y1 - y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink.px.push_back(all[size_t(y) * w + x] & 0xffffff);
    return ink;
}

// A hidden window on SDL's dummy driver, which a test can resize.
class RendererWindowScale : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests never open a window on a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        r = Renderer::create_for_window(window);
        ASSERT_NE(r, nullptr);
    }
    void TearDown() override {
        r.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        r->update_output_size();
        r->begin_frame(BG);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> r;
};

TEST_F(RendererWindowScale, TextIsRasterisedAtTheSizeTheWindowShowsIt) {
    if (!Font::get_default().has_fonts()) GTEST_SKIP() << "no fonts installed";
    const std::string text = "卡宠对战";  // wide glyphs only: their advances scale exactly
    // The same words drawn at the shown size on a canvas of their own.
    auto drawn_alone = [&](int size, int outline) {
        std::unique_ptr<Renderer> ref = Renderer::create_headless(600, 200);
        ref->begin_frame(BG);
        ref->context().draw_text(layout_text(text, size), {10, 10}, WHITE, outline, RED);
        return ink_of(*ref);
    };
    struct Case {
        int w, h;
        int shown_size, shown_outline;
    };
    for (Case c : {Case{1920, 1080, 40, 4}, Case{1728, 972, 36, 4}, Case{960, 540, 20, 2}}) {
        SCOPED_TRACE(c.w);
        resize(c.w, c.h);
        EXPECT_EQ(r->text_cache_size(), 0u) << "text kept for another scale";
        r->context().draw_text(layout_text(text, 40), {100.3f, 60.6f}, WHITE, 4, RED);
        EXPECT_TRUE(ink_of(*r) == drawn_alone(c.shown_size, c.shown_outline)) << "blurred or misplaced glyphs";
        EXPECT_EQ(r->text_cache_size(), 2u);  // the outline and the text, nothing of the old scale
        r->begin_frame(BG);
        r->context().draw_text(layout_text(text, 40), {100.3f, 60.6f}, WHITE, 4, RED);
        EXPECT_EQ(r->text_cache_size(), 2u);
    }
}

TEST_F(RendererWindowScale, BoxesHaveNoSeamsOffThePixelGrid) {
    // Red in both, so that every blend of the two is as red.
    const Color fill{0.8f, 0.6f, 0.2f, 1}, rim{0.8f, 0.2f, 0.5f, 1};
    for (int w : {1920, 1728, 960}) {
        SCOPED_TRACE(w);
        resize(w, w * 9 / 16);
        float k = float(w) / 1920;
        r->context().draw_rounded_rect(Rect2(201, 203, 401, 197), fill, {24, 24, 24, 24}, 6, rim);
        r->context().draw_texture(make_texture(8, 8, [](int, int) { return RED; }), Rect2(701, 203, 401, 197));
        SDL_RenderFlush(r->sdl_renderer());
        // Across each between its round corners, inside its soft edge, no
        // seam letting the black background through.
        auto seams = [&](float left, float red) {
            int n = 0;
            for (int y = int(std::ceil(203 * k)) + 1; y < int(400 * k) - 1; ++y)
                for (int x = int(std::ceil((left + 30) * k)); x < int((left + 370) * k); ++x) {
                    Uint32 px = 0;
                    SDL_Rect one{x, y, 1, 1};
                    SDL_RenderReadPixels(r->sdl_renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
                    n += (px >> 16 & 255) / 255.0f < red - 0.02f;
                }
            return n;
        };
        EXPECT_EQ(seams(201, 0.8f), 0);
        EXPECT_EQ(seams(701, 1.0f), 0);
        // A picture keeps its whole width: its last column is still red.
        EXPECT_TRUE(near(r->read_pixel(1101, 300), RED));
        r->begin_frame(BG);
    }
}

// How much of white lies on each output pixel (its red), read from the frame.
struct Coverage {
    int w = 0, h = 0;
    std::vector<float> v;
    float at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[size_t(y) * w + x]; }
    // Bilinear between pixel centres, as a filtering GPU samples.
    float sample(Vector2 p) const {
        float u = p.x - 0.5f, t = p.y - 0.5f;
        int x = int(std::floor(u)), y = int(std::floor(t));
        float fx = u - float(x), fy = t - float(y);
        float top = at(x, y) * (1 - fx) + at(x + 1, y) * fx;
        float bottom = at(x, y + 1) * (1 - fx) + at(x + 1, y + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }
};

Coverage coverage_of(Renderer& r) {
    Coverage c;
    SDL_RenderFlush(r.sdl_renderer());
    SDL_GetRendererOutputSize(r.sdl_renderer(), &c.w, &c.h);
    std::vector<uint32_t> px(size_t(c.w) * size_t(c.h));
    SDL_RenderReadPixels(r.sdl_renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), c.w * 4);
    for (uint32_t p : px) c.v.push_back(float((p >> 16) & 255) / 255);
    return c;
}

// What the software renderer draws turned, against the same thing drawn
// upright and turned afterwards by a filtering (bilinear) rotation.
struct TurnedMatch {
    // The difference summed over the ink's box, as a share of the ink. Taking
    // the nearest texture pixel instead breaks strokes and leaves steps along
    // every edge, which costs a large share. Where each is put on the pixel
    // grid may differ by a fraction of a pixel, so the best of small shifts
    // counts.
    float difference = INFINITY;
    float ink_kept = 0;  // the turned ink over the upright ink
};

TurnedMatch match_turned(const std::function<void(DrawContext&)>& draw, Vector2 pivot, float degrees) {
    const Vector2 place{300, 200};
    auto frame = [&](const Transform2D& t) {
        // The default window of a 1920 × 1080 display.
        std::unique_ptr<Renderer> r = Renderer::create_headless_output(1728, 972);
        r->begin_frame(BG);
        r->context().set_item_state(t, WHITE, std::nullopt);
        draw(r->context());
        return coverage_of(*r);
    };
    Coverage upright = frame(Transform2D::translation(place));
    float angle = degrees * float(M_PI) / 180;
    Coverage turned = frame(Transform2D::from_parts(place, angle, {1, 1}, pivot));
    const Vector2 centre = (place + pivot) * 0.9f;
    const float c = std::cos(angle), s = std::sin(angle);
    int x0 = turned.w, y0 = turned.h, x1 = 0, y1 = 0;
    float ink = 0, upright_ink = 0;
    for (float v : upright.v) upright_ink += v;
    for (int y = 0; y < turned.h; ++y)
        for (int x = 0; x < turned.w; ++x)
            if (float v = turned.at(x, y); v > 0) {
                ink += v;
                x0 = std::min(x0, x - 2), y0 = std::min(y0, y - 2);
                x1 = std::max(x1, x + 3), y1 = std::max(y1, y + 3);
            }
    TurnedMatch m;
    if (ink <= 0 || upright_ink <= 0) return m;
    m.ink_kept = ink / upright_ink;
    for (float dx = -0.75f; dx <= 0.75f; dx += 0.125f)
        for (float dy = -0.75f; dy <= 0.75f; dy += 0.125f) {
            float sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    Vector2 d = Vector2{x + 0.5f - dx, y + 0.5f - dy} - centre;
                    Vector2 from = centre + Vector2{c * d.x + s * d.y, -s * d.x + c * d.y};
                    sum += std::fabs(turned.at(x, y) - upright.sample(from));
                }
            m.difference = std::min(m.difference, sum / ink);
        }
    return m;
}

TEST(RendererTurned, TurnedTextAndPicturesAreFilteredOnTheSoftwareRenderer) {
    bool fonts = Font::get_default().has_fonts();
    // Thin rings on a transparent ground, as a card picture's fine lines.
    TexturePtr rings = make_texture(40, 40, [](int x, int y) {
        float d = std::hypot(x - 19.5f, y - 19.5f);
        bool line = std::fabs(d - 8) < 0.8f || std::fabs(d - 15) < 0.8f;
        return line ? WHITE : Color(1, 1, 1, 0);
    });
    TextLayout desc = layout_text("5%血伤回1", 13);  // a card's short text
    TextLayout back = layout_text("卡", 40);         // the card back's glyph
    TextLayout edge = layout_text("_", 22);          // ink on the rasterised line's edges
    struct Case {
        const char* what;
        std::function<void(DrawContext&)> draw;
        Vector2 pivot;
        bool needs_fonts;
    };
    auto text = [](const TextLayout& l) { return [&l](DrawContext& c) { c.draw_text(l, {0, 0}, WHITE); }; };
    const Case cases[] = {
        {"short text", text(desc), desc.size * 0.5f, true},
        {"card back glyph", text(back), back.size * 0.5f, true},
        {"stroke along the edge", text(edge), edge.size * 0.5f, true},
        {"picture", [&](DrawContext& c) { c.draw_texture(rings, Rect2(0, 0, 40 / 0.9f, 40 / 0.9f)); }, {22, 22}, false},
    };
    // A hand fan turns each card by a quarter of its angle on the fan: a
    // hand of five lies at 0, ±3.9° and ±7.9°; the enemy's hangs mirrored.
    for (const Case& c : cases) {
        if (c.needs_fonts && !fonts) continue;
        for (float degrees : {3.9375f, -7.875f}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(degrees) + "°");
            TurnedMatch m = match_turned(c.draw, c.pivot, degrees);
            EXPECT_LT(m.difference, 0.12f) << "not filtered";
            EXPECT_GT(m.ink_kept, 0.97f) << "cut at the texture's edge";
        }
    }
}

TEST_F(RendererTest, ATurnedPictureKeepsItsSourceRectAndTint) {
    TexturePtr tex = make_texture(4, 2, [](int x, int) { return x < 2 ? RED : GREEN; });
    // The green half only, turned as a fanned card, at half its green.
    ctx().set_item_state(Transform2D::from_parts({100, 100}, 0.14f, {1, 1}, {30, 30}), WHITE, std::nullopt);
    ctx().draw_texture(tex, Rect2(0, 0, 60, 60), Rect2(2, 0, 2, 2), Color(1, 1, 1, 0.5f));
    for (Vector2 local : {Vector2{30, 30}, Vector2{10, 10}, Vector2{50, 50}}) {
        Vector2 at = ctx().get_transform().xform(local);
        EXPECT_TRUE(near(px(int(at.x), int(at.y)), Color(0, 0.5f, 0))) << local.x;
    }
}

TEST(RendererLetterbox, CanvasIsFittedAndCentred) {
    struct Case {
        Vector2 output;
        Rect2 viewport;
    };
    const Case cases[] = {
        {{1280, 720}, Rect2(0, 0, 1280, 720)},       {{1920, 1080}, Rect2(0, 0, 1920, 1080)},
        {{1000, 1000}, Rect2(0, 218, 1000, 562.5f)}, {{2000, 1080}, Rect2(40, 0, 1920, 1080)},
        {{0, 0}, Rect2(-960, -540, 1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.x);
        EXPECT_EQ(Renderer::fit_canvas({1920, 1080}, c.output), c.viewport);
    }
}

TEST(RendererLetterbox, TheBarsAreBlackAndTheCanvasTakesTheClearColour) {
    // Tests never open a window on a real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (Vector2 size : {Vector2{1000, 1000}, Vector2{960, 540}}) {
        SCOPED_TRACE(size.x);
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, int(size.x), int(size.y), SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            std::unique_ptr<Renderer> r = Renderer::create_for_window(window);
            ASSERT_NE(r, nullptr);
            // What a larger canvas left in the bars before the window shrank.
            SDL_SetRenderDrawColor(r->sdl_renderer(), 0, 0, 255, 255);
            SDL_RenderClear(r->sdl_renderer());
            r->begin_frame(RED);
            auto output_pixel = [&](int x, int y) {
                Uint32 px = 0;
                SDL_Rect one{x, y, 1, 1};
                SDL_RenderReadPixels(r->sdl_renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
                return px & 0xffffff;
            };
            EXPECT_EQ(output_pixel(int(size.x) / 2, int(size.y) / 2), 0xff0000u);
            EXPECT_EQ(output_pixel(int(size.x) / 2, 2), size.x == size.y ? 0u : 0xff0000u);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RendererLetterbox, CanvasMapsIntoTheOutputAndBack) {
    std::unique_ptr<Renderer> r = Renderer::create_headless();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get_canvas_size(), Vector2(1920, 1080));
    EXPECT_EQ(r->get_viewport_rect(), Rect2(0, 0, 1920, 1080));
    EXPECT_EQ(r->output_to_canvas(r->canvas_to_output({300, 400})), Vector2(300, 400));
}

}  // namespace
}  // namespace cp
