/*
 * Computes luminance and contrast, blends colours, and converts to and from hue, saturation and
 * lightness. push_to_contrast combines the first parts: it measures blends towards white or black
 * with contrast_ratio until it has closed in on the smallest sufficient step. All functions are
 * pure.
 */
#include "engine/core/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace cp::color_math {

namespace {

float linear(float channel) {
    // Clamping also keeps the base of pow positive; a negative one would give NaN.
    float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float hue_channel(float p, float q, float t) {
    // `t` is a fraction of a full turn. Callers pass at most a third outside 0 to 1, so one wrap
    // is enough.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

}  // namespace

float relative_luminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrast_ratio(Color a, Color b) {
    float la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color mix(Color from, Color to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a);
}

// The contrast grows steadily along the way as long as `c` moves away from
// `other`, so halving the step finds the least move.
Color push_to_contrast(Color c, Color other, float min_ratio, bool lighter) {
    if (contrast_ratio(c, other) >= min_ratio) return c;
    Color end = lighter ? Color(1, 1, 1, c.a) : Color(0, 0, 0, c.a);
    if (contrast_ratio(end, other) < min_ratio) return end;
    // `high` always meets the ratio, as the end point was just checked, and `low` never does.
    // Twenty halvings leave a gap of about one millionth, and returning `high` keeps the result on
    // the sufficient side.
    float low = 0, high = 1;
    for (int i = 0; i < 20; ++i) {
        float t = (low + high) / 2;
        (contrast_ratio(mix(c, end, t), other) >= min_ratio ? high : low) = t;
    }
    return mix(c, end, high);
}

Hsl to_hsl(Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    Hsl out;
    out.l = (hi + lo) / 2;
    float d = hi - lo;
    // A grey has no hue, and dividing by `d` would fail, so hue and saturation stay 0.
    if (d <= 0) return out;
    out.s = d / (1 - std::abs(2 * out.l - 1));
    // Adding 6 keeps the red sector from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, or 330
    // degrees.
    float h = hi == c.r ? std::fmod((c.g - c.b) / d + 6, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    out.h = h * 60;
    return out;
}

Color from_hsl(Hsl hsl, float alpha) {
    float l = std::clamp(hsl.l, 0.0f, 1.0f), s = std::clamp(hsl.s, 0.0f, 1.0f);
    if (s <= 0) return Color(l, l, l, alpha);
    float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    float p = 2 * l - q;
    float h = std::fmod(hsl.h, 360.0f) / 360;
    if (h < 0) h += 1;
    // Red and blue read the same curve a third of a turn to either side of green. For hue 0 at
    // full saturation and half lightness, red gets `q` = 1 and the others `p` = 0.
    return Color(hue_channel(p, q, h + 1.0f / 3), hue_channel(p, q, h), hue_channel(p, q, h - 1.0f / 3), alpha);
}

}  // namespace cp::color_math
