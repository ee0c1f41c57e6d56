#include "game/services/core/WipeBand.h"

#include <algorithm>
#include <cmath>

namespace cp {

namespace {

// The cubic 3u² − 2u³ from 0 at edge0 to 1 at edge1.
float smoothstep(float edge0, float edge1, float v) {
    if (edge1 == edge0) return v < edge0 ? 0.0f : 1.0f;
    float u = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

float pixel_centre(int p, int size) { return (static_cast<float>(p) + 0.5f) / static_cast<float>(size); }

// First p in [lo, hi) for which `past(p)` holds, given that once it holds it
// holds for every larger p; hi when it never does.
template <class Past>
int first_where(int lo, int hi, Past past) {
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (past(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace

WipeBand::Row WipeBand::row_at(float y) const {
    Row row;
    if (screen_width <= 0 || screen_height <= 0 || tooth_height <= 0) {
        row.solid = true;
        return row;
    }
    float teeth = screen_height / tooth_height;
    float scaled = y * teeth;
    float phase = scaled - std::floor(scaled);
    float set_in = phase < 0.5f ? 2.0f * phase : 2.0f * (1.0f - phase);
    float w = tooth_width / screen_width;
    row.left0 = set_in * w;
    row.left1 = set_in * w + w;
    row.right0 = 1.0f - w - set_in * w;
    row.right1 = 1.0f - set_in * w;
    return row;
}

float WipeBand::opacity_in(const Row& row, float x) {
    if (row.solid) return 1.0f;
    float left = smoothstep(row.left0, row.left1, x);
    float right = 1.0f - smoothstep(row.right0, row.right1, x);
    return std::min(left, right);
}

float WipeBand::opacity(float x, float y) const { return opacity_in(row_at(y), x); }

float WipeBand::pixel_opacity(int px, int py, int w, int h) const {
    if (w <= 0 || h <= 0) return 0.0f;
    return opacity(pixel_centre(px, w), pixel_centre(py, h));
}

// Past the left fade the left smoothstep is exactly 1, and before the right
// fade the right one is exactly 0, so there the pixel is exactly opaque.
// Both tests only grow more true towards the middle (the pixel centres, and
// the fades' rounded arguments, never go back), so the opaque run is found
// by halving and only the pixels outside it are worked out.
void WipeBand::row_opacity(int py, int w, int h, float* out) const {
    if (w <= 0) return;
    if (h <= 0) {
        std::fill(out, out + w, 0.0f);
        return;
    }
    const Row row = row_at(pixel_centre(py, h));
    int begin = 0, end = 0;  // the opaque run [begin, end)
    if (!row.solid && row.left1 > row.left0 && row.right1 > row.right0) {
        auto past_left_fade = [&](int px) {
            return (pixel_centre(px, w) - row.left0) / (row.left1 - row.left0) >= 1.0f;
        };
        auto in_right_fade = [&](int px) {
            return (pixel_centre(px, w) - row.right0) / (row.right1 - row.right0) > 0.0f;
        };
        begin = first_where(0, w, past_left_fade);
        end = std::max(begin, first_where(begin, w, in_right_fade));
    }
    for (int px = 0; px < begin; ++px) out[px] = opacity_in(row, pixel_centre(px, w));
    std::fill(out + begin, out + end, 1.0f);
    for (int px = end; px < w; ++px) out[px] = opacity_in(row, pixel_centre(px, w));
}

}  // namespace cp
