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

uint8_t to_byte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

TexturePtr PixelTexture::make(int w, int h, const PixelFn& fn) {
    if (w <= 0 || h <= 0 || !fn) return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = fn(x, y, w, h);
            rgba[i++] = to_byte(c.r);
            rgba[i++] = to_byte(c.g);
            rgba[i++] = to_byte(c.b);
            rgba[i++] = to_byte(c.a);
        }
    return Texture::from_pixels(w, h, std::move(rgba));
}

TexturePtr PixelTexture::get(std::string_view key, int w, int h, const PixelFn& fn) {
    CacheKey k{std::string(key), w, h};
    auto& entries = cache();
    if (auto it = entries.find(k); it != entries.end()) return it->second;
    TexturePtr tex = make(w, h, fn);
    if (tex) entries.emplace(std::move(k), tex);
    return tex;
}

bool PixelTexture::is_cached(std::string_view key, int w, int h) {
    return cache().count(CacheKey{std::string(key), w, h}) > 0;
}

size_t PixelTexture::cache_size() { return cache().size(); }

void PixelTexture::clear_cache() { cache().clear(); }

float PixelTexture::circle_coverage(int x, int y, int w, int h) {
    float radius = 0.5f * static_cast<float>(std::min(w, h));
    float dx = (static_cast<float>(x) + 0.5f) - 0.5f * static_cast<float>(w);
    float dy = (static_cast<float>(y) + 0.5f) - 0.5f * static_cast<float>(h);
    float dist = std::sqrt(dx * dx + dy * dy);
    // Full inside radius - 0.5, none outside radius + 0.5: a one-pixel rim.
    return std::clamp(radius + 0.5f - dist, 0.0f, 1.0f);
}

TexturePtr PixelTexture::round_masked(const TexturePtr& source, std::string_view key) {
    if (!source) return nullptr;
    const Texture& src = *source;
    return get(key, src.get_width(), src.get_height(), [&src](int x, int y, int w, int h) {
        Color c = src.get_pixel(x, y);
        c.a *= circle_coverage(x, y, w, h);
        return c;
    });
}

}  // namespace cp
