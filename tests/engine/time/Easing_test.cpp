/*
 * Compares ease_value with known numbers in three ways: a table of reference samples for each
 * transition and ease mode, the exact values at and beyond both ends of the range, and the shape
 * of the elastic curve. The table catches a wrong formula in the middle of a curve, while the
 * endpoint test catches one that merely comes close to 0 or 1. The tests share no state, so a
 * failure in one says nothing about the others.
 */
#include "engine/time/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace cp {
namespace {

// Drives the endpoint test together with ALL_EASES, 11 times 4 combinations. A new enumerator is
// not picked up by itself: it has to be added here, and to TABLE for its mid-curve values.
constexpr Trans ALL_TRANS[] = {Trans::LINEAR, Trans::SINE, Trans::QUAD, Trans::CUBIC,   Trans::QUART, Trans::QUINT,
                               Trans::EXPO,   Trans::CIRC, Trans::BACK, Trans::ELASTIC, Trans::BOUNCE};
constexpr Ease ALL_EASES[] = {Ease::IN, Ease::OUT, Ease::IN_OUT, Ease::OUT_IN};

struct Row {
    Trans trans;
    double t;
    double in, out, in_out, out_in;
};

// Reference values computed from the published equations of each curve.
const Row TABLE[] = {
    {Trans::LINEAR, 0.25, 0.25, 0.25, 0.25, 0.25},
    {Trans::LINEAR, 0.75, 0.75, 0.75, 0.75, 0.75},
    {Trans::SINE, 0.25, 0.076120467, 0.382683432, 0.146446609, 0.353553391},
    {Trans::SINE, 0.5, 0.292893219, 0.707106781, 0.500000000, 0.500000000},
    {Trans::SINE, 0.75, 0.617316568, 0.923879533, 0.853553391, 0.646446609},
    {Trans::QUAD, 0.25, 0.062500000, 0.437500000, 0.125000000, 0.375000000},
    {Trans::QUAD, 0.5, 0.250000000, 0.750000000, 0.500000000, 0.500000000},
    {Trans::QUAD, 0.75, 0.562500000, 0.937500000, 0.875000000, 0.625000000},
    {Trans::CUBIC, 0.25, 0.015625000, 0.578125000, 0.062500000, 0.437500000},
    {Trans::CUBIC, 0.5, 0.125000000, 0.875000000, 0.500000000, 0.500000000},
    {Trans::CUBIC, 0.75, 0.421875000, 0.984375000, 0.937500000, 0.562500000},
    {Trans::QUART, 0.25, 0.003906250, 0.683593750, 0.031250000, 0.468750000},
    {Trans::QUART, 0.5, 0.062500000, 0.937500000, 0.500000000, 0.500000000},
    {Trans::QUART, 0.75, 0.316406250, 0.996093750, 0.968750000, 0.531250000},
    {Trans::QUINT, 0.25, 0.000976562, 0.762695312, 0.015625000, 0.484375000},
    {Trans::QUINT, 0.5, 0.031250000, 0.968750000, 0.500000000, 0.500000000},
    {Trans::QUINT, 0.75, 0.237304688, 0.999023438, 0.984375000, 0.515625000},
    {Trans::EXPO, 0.25, 0.005524272, 0.823223305, 0.015625000, 0.484375000},
    {Trans::EXPO, 0.5, 0.031250000, 0.968750000, 0.500000000, 0.500000000},
    {Trans::EXPO, 0.75, 0.176776695, 0.994475728, 0.984375000, 0.515625000},
    {Trans::CIRC, 0.25, 0.031754163, 0.661437828, 0.066987298, 0.433012702},
    {Trans::CIRC, 0.5, 0.133974596, 0.866025404, 0.500000000, 0.500000000},
    {Trans::CIRC, 0.75, 0.338562172, 0.968245837, 0.933012702, 0.566987298},
    {Trans::BACK, 0.25, -0.064136563, 0.817409688, -0.099681844, 0.543848750},
    {Trans::BACK, 0.5, -0.087697500, 1.087697500, 0.500000000, 0.500000000},
    {Trans::BACK, 0.75, 0.182590312, 1.064136563, 1.099681844, 0.456151250},
    {Trans::ELASTIC, 0.25, -0.005524272, 0.911611652, 0.011969444, 0.507812500},
    {Trans::ELASTIC, 0.5, -0.015625000, 1.015625000, 0.500000000, 0.500000000},
    {Trans::ELASTIC, 0.75, 0.088388348, 1.005524272, 0.988030556, 0.492187500},
    {Trans::BOUNCE, 0.25, 0.027343750, 0.472656250, 0.117187500, 0.382812500},
    {Trans::BOUNCE, 0.5, 0.234375000, 0.765625000, 0.500000000, 0.500000000},
    {Trans::BOUNCE, 0.75, 0.527343750, 0.972656250, 0.882812500, 0.617187500},
};

TEST(Easing, MatchesTheReferenceCurvesAtFixedPoints) {
    for (const Row& r : TABLE) {
        SCOPED_TRACE(testing::Message() << "trans " << static_cast<int>(r.trans) << " at t=" << r.t);
        // The table is rounded to nine decimals, an error of up to 5e-10, so the tolerance has to
        // be wider than that.
        EXPECT_NEAR(ease_value(r.trans, Ease::IN, r.t), r.in, 1e-8);
        EXPECT_NEAR(ease_value(r.trans, Ease::OUT, r.t), r.out, 1e-8);
        EXPECT_NEAR(ease_value(r.trans, Ease::IN_OUT, r.t), r.in_out, 1e-8);
        EXPECT_NEAR(ease_value(r.trans, Ease::OUT_IN, r.t), r.out_in, 1e-8);
    }
}

TEST(Easing, EveryCurveStartsAndEndsExactlyAndClampsOutsideTheRange) {
    for (Trans trans : ALL_TRANS)
        for (Ease ease : ALL_EASES) {
            // Exact equality matters: the exponential equation 2^(10(t - 1)) still gives about
            // 0.00098 at t = 0, so evaluating it there unchanged would fail.
            EXPECT_EQ(ease_value(trans, ease, 0.0), 0.0);
            EXPECT_EQ(ease_value(trans, ease, 1.0), 1.0);
            EXPECT_EQ(ease_value(trans, ease, -0.5), 0.0);
            EXPECT_EQ(ease_value(trans, ease, 1.5), 1.0);
        }
}

TEST(Easing, ElasticOutOvershootsAndSwingsAboutTheTargetBeforeSettling) {
    std::vector<double> v;
    // Both ends are left out, so the last sample is t = 0.999.
    for (int i = 1; i < 1000; ++i) v.push_back(ease_value(Trans::ELASTIC, Ease::OUT, i / 1000.0));
    double peak = 0.0;
    int crossings = 0, last_side = -1;  // starts below the target
    for (double x : v) {
        peak = std::max(peak, x);
        // Values within 1e-12 of the target count as neither side, so rounding noise there adds no
        // crossing.
        int side = x > 1.0 + 1e-12 ? 1 : (x < 1.0 - 1e-12 ? -1 : 0);
        if (side != 0 && side != last_side) {
            ++crossings;
            last_side = side;
        }
    }
    EXPECT_GT(peak, 1.03);
    // Up through the target, back below it and up again makes three.
    EXPECT_GE(crossings, 3);
    // The swing shrinks as 2^(-10t), about 0.00098 at t = 0.999, just inside the tolerance.
    EXPECT_NEAR(v.back(), 1.0, 1e-3);
}

}  // namespace
}  // namespace cp
