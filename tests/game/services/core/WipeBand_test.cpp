#include "game/services/core/WipeBand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace cp {
namespace {

// Screen 1920 × 1080, teeth of 34 px; the band is 1920 + 4 × 34 px wide.
const WipeBand BAND{1920, 1080, 34, 34};
constexpr float W = 1920 + 4 * 34;
constexpr float TOOTH = 34.0f / 1080.0f;  // one tooth as a share of the height
constexpr float WS = 34.0f / 1920.0f;     // w of the formula

TEST(WipeBandTest, OpaqueInsideToothedAndFadedAtBothEdges) {
    struct Row {
        const char* what;
        float x, y, opacity;
    };
    const Row rows[] = {
        {"middle", 0.5f, 0.37f, 1.0f},
        {"left side, tooth tip (phase 0)", 0.0f, 0.0f, 0.0f},
        {"left, one w in at the tip", WS, 0.0f, 1.0f},
        {"left, half-way up the fade at the tip", WS / 2, 0.0f, 0.5f},
        {"left, deepest set-in (phase 0.5), at w", WS, TOOTH / 2, 0.0f},
        {"left, deepest set-in, at 2w", 2 * WS, TOOTH / 2, 1.0f},
        {"left, quarter tooth: set in by w/2, fade from w/2 to 3w/2", WS, TOOTH / 4, 0.5f},
        {"right side at the tip", 1.0f, 0.0f, 0.0f},
        {"right, one w in at the tip", 1.0f - WS, 0.0f, 1.0f},
        {"right, deepest set-in, at 1 - w", 1.0f - WS, TOOTH / 2, 0.0f},
        {"the pattern repeats one tooth lower", WS / 2, TOOTH, 0.5f},
    };
    for (const Row& r : rows) EXPECT_NEAR(BAND.opacity(r.x, r.y), r.opacity, 1e-3) << r.what;
}

TEST(WipeBandTest, SmoothstepShapeAndPixelCentres) {
    // A quarter of the way up the fade the cubic gives 3/16 − 2/64 = 0.15625.
    EXPECT_NEAR(BAND.opacity(WS / 4, 0.0f), 0.15625f, 1e-3);
    // Both edges are set in by the same amount at any height.
    for (float y : {0.1f, 0.123f, 0.5f, 0.77f}) EXPECT_NEAR(BAND.opacity(0.01f, y), BAND.opacity(0.99f, y), 1e-3) << y;
    EXPECT_FLOAT_EQ(BAND.pixel_opacity(1028, 540, int(W), 1080), 1.0f);
    EXPECT_FLOAT_EQ(BAND.pixel_opacity(0, 0, int(W), 1080), BAND.opacity(0.5f / W, 0.5f / 1080));
}

// A whole row at once gives every pixel's value bit for bit, for the game's
// band and for sizes and teeth that put the opaque run in odd places or
// leave none at all.
TEST(WipeBandTest, RowsGiveEveryPixelsOpacityExactly) {
    struct Case {
        WipeBand band;
        int w, h;
    } cases[] = {
        {BAND, int(W), 1080},           {{1280, 720, 34, 34}, 1280 + 136, 720}, {{1920, 1080, 34, 34}, 97, 61},
        {{300, 200, 7, 120}, 301, 200},  // fades wider than half the band: no opaque run
        {{1920, 1080, 34, 0}, 500, 40},  // no fade at all
        {{0, 1080, 34, 34}, 50, 10},     // no shape: opaque
    };
    for (const auto& c : cases) {
        std::vector<float> row(static_cast<size_t>(c.w));
        int differ = 0;
        for (int py = 0; py < c.h; ++py) {
            c.band.row_opacity(py, c.w, c.h, row.data());
            for (int px = 0; px < c.w; ++px) {
                float want = c.band.pixel_opacity(px, py, c.w, c.h);
                if (std::memcmp(&row[size_t(px)], &want, sizeof want) != 0 && differ++ < 3)
                    ADD_FAILURE() << c.w << "x" << c.h << " pixel " << px << "," << py << ": " << row[size_t(px)]
                                  << " instead of " << want;
            }
        }
        EXPECT_EQ(differ, 0) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace cp
