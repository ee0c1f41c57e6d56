// Luminance and contrast as WCAG 2 gives them, the least push to a contrast,
// and the hue, saturation and lightness round trip.
#include "engine/core/ColorMath.h"

#include <gtest/gtest.h>

namespace cp {
namespace {

using namespace color_math;

Color rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f); }

TEST(ColorMath, ContrastRatiosMatchTheirPublishedValues) {
    struct Case {
        Color a, b;
        float ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance: white on black is
    // 1.05 / 0.05 = 21, and blue with luminance 0.0722 against white is 1.05 / 0.1222 = 8.59.
    const Case cases[] = {
        {Color(0, 0, 0), Color(1, 1, 1), 21.0f},        {Color(1, 1, 1), Color(1, 1, 1), 1.0f},
        {rgb(0x77, 0x77, 0x77), Color(1, 1, 1), 4.48f},  // the grey just short of 4.5
        {rgb(0x76, 0x76, 0x76), Color(1, 1, 1), 4.54f}, {Color(0, 0, 1), Color(1, 1, 1), 8.59f},
        {Color(0, 1, 0), Color(0, 0, 0), 15.3f},        {rgb(0x21, 0x2C, 0x5A), Color(1, 1, 1), 13.35f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01f);
        EXPECT_FLOAT_EQ(contrast_ratio(c.a, c.b), contrast_ratio(c.b, c.a));
    }
    EXPECT_NEAR(relative_luminance(Color(0, 1, 0)), 0.7152f, 1e-4f);
}

TEST(ColorMath, APushMovesNoFurtherThanTheContrastNeeds) {
    Color green(0.2f, 0.6f, 0.2f), navy = rgb(0x21, 0x2C, 0x5A);
    // The last argument picks the direction: true lightens towards white, false darkens, as in the
    // blue on white case below.
    Color pushed = push_to_contrast(green, navy, 5.0f, true);
    EXPECT_GE(contrast_ratio(pushed, navy), 5.0f);
    // Going back by 2% of the move already drops below 5, which bounds how far the push may
    // overshoot.
    EXPECT_LT(contrast_ratio(mix(green, pushed, 0.98f), navy), 5.0f) << "the least move";
    EXPECT_GT(pushed.g, pushed.r) << "still green";

    EXPECT_EQ(push_to_contrast(Color(1, 1, 1), navy, 5.0f, true), Color(1, 1, 1)) << "already enough";
    Color grey(0.5f, 0.5f, 0.5f);
    // Against this grey even white reaches only about 4, so the push stops at the end of its range
    // instead of failing.
    EXPECT_EQ(push_to_contrast(Color(0.6f, 0.6f, 0.6f), grey, 21.0f, true), Color(1, 1, 1)) << "out of reach";
    EXPECT_GE(contrast_ratio(push_to_contrast(Color(0, 0, 1), Color(1, 1, 1), 12.0f, false), Color(1, 1, 1)), 12.0f);
}

TEST(ColorMath, HueSaturationLightnessRoundTrip) {
    struct Case {
        Color c;
        float h, s, l;
    };
    // Hue is in degrees, the other two run from 0 to 1. White and grey have no hue and must give 0
    // rather than divide by a zero spread between channels.
    const Case cases[] = {
        {Color(1, 0, 0), 0, 1, 0.5f},   {Color(0, 1, 0), 120, 1, 0.5f},
        {Color(0, 0, 1), 240, 1, 0.5f}, {rgb(0xA0, 0x20, 0xF0), 276.9f, 0.874f, 0.533f},
        {Color(1, 1, 1), 0, 0, 1},      {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        Hsl hsl = to_hsl(c.c);
        EXPECT_NEAR(hsl.h, c.h, 0.1f);
        EXPECT_NEAR(hsl.s, c.s, 0.01f);
        EXPECT_NEAR(hsl.l, c.l, 0.01f);
        // Alpha is passed separately: the opaque inputs come back with the 0.5 given here.
        Color back = from_hsl(hsl, 0.5f);
        EXPECT_NEAR(back.r, c.c.r, 1e-4f);
        EXPECT_NEAR(back.g, c.c.g, 1e-4f);
        EXPECT_NEAR(back.b, c.c.b, 1e-4f);
        EXPECT_EQ(back.a, 0.5f);
    }
}

}  // namespace
}  // namespace cp
