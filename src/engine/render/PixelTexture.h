// PixelTexture: pictures computed on the CPU, one pixel at a time, from a
// function of the pixel and the picture's size. Effects such as the toothed
// edge of the scene wipe or a round avatar cut-out are made this way once,
// kept in a cache by name and size, and then drawn like any other texture
// (scaled to any rectangle and tinted by the draw call's modulate).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"
#include "engine/render/Texture.h"

namespace cp {

class PixelTexture {
public:
    // Colour (straight alpha, channels 0..1, clamped) of pixel (x, y) in a
    // picture of w × h pixels.
    using PixelFn = std::function<Color(int x, int y, int w, int h)>;
    // Fills row y of a w × h picture at once (w pixels of RGBA bytes): for
    // pictures whose pixels share their work along a row.
    using RowFn = std::function<void(int y, int w, int h, uint8_t* rgba)>;

    // Computes a new picture; null when w or h is not positive.
    static TexturePtr make(int w, int h, const PixelFn& fn);
    // The cached picture for `key` at this size, computed on first use. A
    // different size under the same key is a separate entry.
    static TexturePtr get(std::string_view key, int w, int h, const PixelFn& fn);
    // The same a row at a time.
    static TexturePtr make_rows(int w, int h, const RowFn& fn);
    static TexturePtr get_rows(std::string_view key, int w, int h, const RowFn& fn);
    // The byte a channel value (0..1) becomes: rounded, clamped, NaN as 0.
    static uint8_t to_byte(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    }
    static bool is_cached(std::string_view key, int w, int h);
    static size_t cache_size();
    static void clear_cache();

    // Share (0..1) of pixel (x, y) covered by the circle inscribed in a
    // w × h picture, with a one-pixel soft rim so the edge is smooth.
    static float circle_coverage(int x, int y, int w, int h);
    // `source` cut to its inscribed circle, cached under `key`; null for a
    // null source.
    static TexturePtr round_masked(const TexturePtr& source, std::string_view key);
};

}  // namespace cp
