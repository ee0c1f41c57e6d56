// Colour arithmetic the look code shares: relative luminance and contrast
// ratio as WCAG 2 defines them, mixing, and hue, saturation and lightness.
// Colours are sRGB with components from 0 to 1; alpha is ignored unless a
// function says otherwise, since contrast is a matter of opaque colours.
#pragma once

#include "engine/core/Variant.h"

namespace cp::color_math {

// Luminance of the linearised colour: 0 for black, 1 for white.
float relative_luminance(Color c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float contrast_ratio(Color a, Color b);

// `from` moved towards `to` by t (0: from, 1: to), keeping the alpha of `from`.
Color mix(Color from, Color to, float t);
// The least move of `c` towards white (lighter) or black that gives it a
// contrast of at least `min_ratio` against `other`; the end point (white or
// black) when no move gets there.
Color push_to_contrast(Color c, Color other, float min_ratio, bool lighter);

struct Hsl {
    float h = 0;  // hue, 0 to 360
    float s = 0;  // saturation, 0 to 1
    float l = 0;  // lightness, 0 to 1
};
Hsl to_hsl(Color c);
Color from_hsl(Hsl hsl, float alpha = 1.0f);

}  // namespace cp::color_math
