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

}  // namespace

float WipeBand::opacity(float x, float y) const {
    if (screen_width <= 0 || screen_height <= 0 || tooth_height <= 0) return 1.0f;
    float teeth = screen_height / tooth_height;
    float scaled = y * teeth;
    float phase = scaled - std::floor(scaled);
    float set_in = phase < 0.5f ? 2.0f * phase : 2.0f * (1.0f - phase);
    float w = tooth_width / screen_width;
    float left = smoothstep(set_in * w, set_in * w + w, x);
    float right = 1.0f - smoothstep(1.0f - w - set_in * w, 1.0f - set_in * w, x);
    return std::min(left, right);
}

float WipeBand::pixel_opacity(int px, int py, int w, int h) const {
    if (w <= 0 || h <= 0) return 0.0f;
    return opacity((static_cast<float>(px) + 0.5f) / static_cast<float>(w),
                   (static_cast<float>(py) + 0.5f) / static_cast<float>(h));
}

}  // namespace cp
