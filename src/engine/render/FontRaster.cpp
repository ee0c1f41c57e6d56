/*
 * Turns a line of text into a white surface whose alpha holds the text's coverage, plus a list of
 * colour emoji to draw separately. The layout is made at canvas size and its positions are then
 * scaled, while the glyphs themselves are rendered at the raster size. Their bounding box is
 * gathered first, so the line surface is made once at its final size and the glyphs are merged
 * into it. The two surface helpers at the end stand apart from this path: they work on an ARGB8888
 * copy and leave their source unchanged. Font::render_glyph uses the shrinking one for emoji.
 */
#include "engine/render/FontRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/Font.h"

namespace cp {

namespace {

// A rendered glyph waiting to be merged. rasterize_line owns the surface until its last loop; x
// and y are raster pixels from the line's origin and may be negative.
struct GlyphBlit {
    SDL_Surface* surface;
    int x, y;
};

// Coverage is combined by maximum: neighbouring glyphs never darken each other.
void blit_max_alpha(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // The destination must already be ARGB8888 and locked by the caller. A converted copy is freed
    // at the end, but src itself stays the caller's to free.
    SDL_Surface* conv = src->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? src
                            : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < conv->w; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t a = std::max(s[x] >> 24, d[tx] >> 24);
            // The colour is white at zero alpha too, so tinting gives one even colour and
            // filtering at a glyph's rim mixes in nothing dark.
            d[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(conv);
    if (conv != src) SDL_FreeSurface(conv);
}

}  // namespace

// Size 20 at scale 1.25 gives 25; size 1 at scale 0.3 rounds to 0 and is raised to 1.
int raster_size(int size, float scale) { return std::max(1, int(std::lround(float(size) * scale))); }

LineRaster rasterize_line(Font& font, std::string_view utf8, int size, int outline, float scale) {
    LineRaster out;
    if (!font.has_fonts()) return out;
    std::vector<char32_t> cps = utf8::decode(utf8);
    std::u32string line(cps.begin(), cps.end());
    // Glyphs go where the canvas layout puts them, so the line is as wide as
    // the layout measured it, whatever size it is rasterised at.
    std::vector<PlacedGlyph> placed = font.place(line, size);
    const int px = raster_size(size, scale);
    // A positive outline keeps at least one pixel however small the scale, so it cannot vanish by
    // rounding.
    const int stroke = outline > 0 ? raster_size(outline, scale) : 0;
    // Moves glyph tops at the raster size onto the layout's baseline.
    const float baseline_shift = font.ascent(size) * scale - font.ascent(px);

    std::vector<GlyphBlit> blits;
    // The box starts as the single pixel at the line's origin, so x0 and y0 never rise above 0 and
    // the surface is never empty.
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    for (const PlacedGlyph& g : placed) {
        if (g.face < 0 || g.advance <= 0) continue;
        float top = baseline_shift + font.glyph_top(g.face, px);
        if (font.face_is_color(g.face)) {
            // Emoji are listed only in the pass without outline, so drawing both layers shows them
            // once. Their top goes back to canvas pixels.
            if (outline == 0) out.emoji.push_back({g.cp, g.face, g.x, top / scale});
            continue;
        }
        SDL_Surface* s = font.render_glyph(g.face, g.cp, px, stroke);
        if (!s) continue;
        // An outlined surface is larger by the stroke on each side, and a negative left bearing
        // widens it to the left. With g.x 10, scale 1.5, minx -2 and stroke 3, the surface starts
        // at 15 - 2 - 3 = 10.
        int gx = int(std::lround(g.x * scale)) + std::min(0, font.glyph_minx(g.face, g.cp, px)) - stroke;
        int gy = int(std::lround(top)) - stroke;
        blits.push_back({s, gx, gy});
        x0 = std::min(x0, gx);
        y0 = std::min(y0, gy);
        x1 = std::max(x1, gx + s->w);
        y1 = std::max(y1, gy + s->h);
    }
    if (blits.empty()) return out;
    out.mono = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out.mono) {
        SDL_FillRect(out.mono, nullptr, 0x00FFFFFFu);
        SDL_LockSurface(out.mono);
        // Subtracting the box corner makes each position fit the surface: with x0 = -3, a glyph at
        // -3 lands in column 0 and origin_x becomes 3.
        for (const GlyphBlit& b : blits) blit_max_alpha(out.mono, b.surface, b.x - x0, b.y - y0);
        SDL_UnlockSurface(out.mono);
        out.origin_x = float(-x0);
        out.origin_y = float(-y0);
    }
    // Runs even when the line surface could not be made, since the glyph surfaces are owned here
    // either way.
    for (const GlyphBlit& b : blits) SDL_FreeSurface(b.surface);
    return out;
}

SDL_Surface* pad_transparent(SDL_Surface* src, int px) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* out =
        in ? SDL_CreateRGBSurfaceWithFormat(0, in->w + 2 * px, in->h + 2 * px, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!out) {
        SDL_FreeSurface(in);
        return nullptr;
    }
    SDL_LockSurface(in);
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        // With px = 2, row 0 clamps to source row 0 although y - px is -2. That mismatch is how
        // the test below recognises a border row.
        int sy = std::clamp(y - px, 0, in->h - 1);
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) + sy * in->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            int sx = x - px;
            bool inside = sy == y - px && sx >= 0 && sx < in->w;
            d[x] = inside ? s[sx] : s[std::clamp(sx, 0, in->w - 1)] & 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(in);
    SDL_UnlockSurface(out);
    SDL_FreeSurface(in);
    return out;
}

SDL_Surface* downscale_area(SDL_Surface* src, int w, int h) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!in || !out) {
        SDL_FreeSurface(in);
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_LockSurface(in);
    SDL_LockSurface(out);
    float sx = float(in->w) / w, sy = float(in->h) / h;
    for (int y = 0; y < h; ++y) {
        // Each output pixel averages every source pixel its box touches, at full weight. Shrinking
        // 109 to 32 gives a step of about 3.41, so output 0 reads 0 to 3 and output 1 reads 3 to
        // 6, sharing row 3. The max keeps at least one row in the box.
        int ya = int(y * sy), yb = std::max(ya + 1, std::min(in->h, int(std::ceil((y + 1) * sy))));
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            int xa = int(x * sx), xb = std::max(xa + 1, std::min(in->w, int(std::ceil((x + 1) * sx))));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = ya; yy < yb; ++yy) {
                auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) + yy * in->pitch);
                for (int xx = xa; xx < xb; ++xx, ++n) {
                    uint32_t p = s[xx];
                    double pa = p >> 24;
                    a += pa;
                    // Weighting by alpha keeps hidden colours out: an opaque red pixel beside a
                    // transparent black one averages to alpha 128 with red still 255.
                    r += pa * ((p >> 16) & 0xff);
                    g += pa * ((p >> 8) & 0xff);
                    b += pa * (p & 0xff);
                }
            }
            uint32_t oa = n ? uint32_t(std::lround(a / n)) : 0;
            uint32_t orr = a > 0 ? uint32_t(std::lround(r / a)) : 0;
            uint32_t og = a > 0 ? uint32_t(std::lround(g / a)) : 0;
            uint32_t ob = a > 0 ? uint32_t(std::lround(b / a)) : 0;
            d[x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    }
    SDL_UnlockSurface(in);
    SDL_UnlockSurface(out);
    SDL_FreeSurface(in);
    return out;
}

}  // namespace cp
