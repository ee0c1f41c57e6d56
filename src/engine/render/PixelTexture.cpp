/*
 * Computes RGBA pictures on the CPU from a callback and keeps the named ones in a process-wide
 * map. Per-pixel callbacks are wrapped as row callbacks, so both kinds are built by make_rows and
 * cached by get_rows. The callback is not part of the cache key: a second function under the same
 * name and size gets the first one's picture.
 */
#include "engine/render/PixelTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace cp {

namespace {

struct CacheKey {
    std::string key;
    int w = 0, h = 0;
    bool operator<(const CacheKey& o) const { return std::tie(key, w, h) < std::tie(o.key, o.w, o.h); }
};

std::map<CacheKey, TexturePtr>& cache() {
    static std::map<CacheKey, TexturePtr> entries;
    return entries;
}

// A picture computed pixel by pixel, as rows.
PixelTexture::RowFn rows_of(const PixelTexture::PixelFn& fn) {
    // Holds fn by reference, so the result must not outlive it. make and get use it up before they
    // return.
    return [&fn](int y, int w, int h, uint8_t* row) {
        for (int x = 0; x < w; ++x) {
            Color c = fn(x, y, w, h);
            *row++ = PixelTexture::to_byte(c.r);
            *row++ = PixelTexture::to_byte(c.g);
            *row++ = PixelTexture::to_byte(c.b);
            *row++ = PixelTexture::to_byte(c.a);
        }
    };
}

}  // namespace

TexturePtr PixelTexture::make_rows(int w, int h, const RowFn& fn) {
    if (w <= 0 || h <= 0 || !fn) return nullptr;
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> rgba(stride * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) fn(y, w, h, rgba.data() + stride * static_cast<size_t>(y));
    return Texture::from_pixels(w, h, std::move(rgba));
}

// The check belongs here because the wrapper is never empty, even around an empty fn, so make_rows
// could not notice.
TexturePtr PixelTexture::make(int w, int h, const PixelFn& fn) { return fn ? make_rows(w, h, rows_of(fn)) : nullptr; }

TexturePtr PixelTexture::get_rows(std::string_view key, int w, int h, const RowFn& fn) {
    CacheKey k{std::string(key), w, h};
    auto& entries = cache();
    if (auto it = entries.find(k); it != entries.end()) return it->second;
    TexturePtr tex = make_rows(w, h, fn);
    // A null result is not stored, so the next request tries again.
    if (tex) entries.emplace(std::move(k), tex);
    return tex;
}

TexturePtr PixelTexture::get(std::string_view key, int w, int h, const PixelFn& fn) {
    return fn ? get_rows(key, w, h, rows_of(fn)) : nullptr;
}

bool PixelTexture::is_cached(std::string_view key, int w, int h) {
    return cache().count(CacheKey{std::string(key), w, h}) > 0;
}

size_t PixelTexture::cache_size() { return cache().size(); }

void PixelTexture::clear_cache() { cache().clear(); }

float PixelTexture::circle_coverage(int x, int y, int w, int h) {
    float radius = 0.5f * static_cast<float>(std::min(w, h));
    // Measured from pixel centres. In a 4 × 4 picture the radius is 2; pixel (0, 0) lies 2.12 from
    // the centre and gets 0.38, pixel (1, 0) lies 1.58 away and gets 0.92.
    float dx = (static_cast<float>(x) + 0.5f) - 0.5f * static_cast<float>(w);
    float dy = (static_cast<float>(y) + 0.5f) - 0.5f * static_cast<float>(h);
    float dist = std::sqrt(dx * dx + dy * dy);
    // Full inside radius - 0.5, none outside radius + 0.5: a one-pixel rim.
    return std::clamp(radius + 0.5f - dist, 0.0f, 1.0f);
}

TexturePtr PixelTexture::round_masked(const TexturePtr& source, std::string_view key) {
    if (!source) return nullptr;
    const Texture& src = *source;
    // The source is not in the key, so another source of the same size needs another key.
    return get(key, src.get_width(), src.get_height(), [&src](int x, int y, int w, int h) {
        Color c = src.get_pixel(x, y);
        c.a *= circle_coverage(x, y, w, h);
        return c;
    });
}

}  // namespace cp
