/*
 * Turns linear progress into eased progress with pure functions that keep no state. ease_value
 * settles both ends first, sends BACK and ELASTIC with IN_OUT to their own formulas, and otherwise
 * looks up an ease-in curve by the transition's number and lets apply reshape it for the ease. A
 * new transition therefore needs an ease-in function and a table entry at the matching position.
 */
#include "engine/time/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace cp {

namespace {

using Curve = double (*)(double);
constexpr double PI = std::numbers::pi;
constexpr double BACK_C1 = 1.70158;

// Every curve is written as its ease-in form over [0, 1]; the other eases are
// derived from it, so the table below has one column.
double linear_in(double t) { return t; }
double sine_in(double t) { return 1.0 - std::cos(t * PI / 2.0); }
double quad_in(double t) { return t * t; }
double cubic_in(double t) { return t * t * t; }
double quart_in(double t) { return t * t * t * t; }
double quint_in(double t) { return t * t * t * t * t; }
double expo_in(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0); }
double circ_in(double t) { return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)); }
double back_in(double t) { return (BACK_C1 + 1.0) * t * t * t - BACK_C1 * t * t; }
double elastic_in(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * PI / 3.0));
}
// Four pieces of one parabola, each shifted in time and raised so that neighbours meet at 1. For t
// = 0.5 the second piece applies: t becomes about -0.045 and the result is 0.7656.
double bounce_out(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double bounce_in(double t) { return 1.0 - bounce_out(1.0 - t); }

// BACK and ELASTIC have their own in-out shapes in the standard set: a larger
// overshoot and a longer swing than two halves of the ease-in curve.
double back_in_out(double t) {
    constexpr double c2 = BACK_C1 * 1.525;
    double u = 2.0 * t;
    if (t < 0.5) return u * u * ((c2 + 1.0) * u - c2) / 2.0;
    u -= 2.0;
    return (u * u * ((c2 + 1.0) * u + c2) + 2.0) / 2.0;
}
double elastic_in_out(double t) {
    constexpr double c5 = 2.0 * PI / 4.5;
    double s = std::sin((20.0 * t - 11.125) * c5);
    if (t < 0.5) return -std::pow(2.0, 20.0 * t - 10.0) * s / 2.0;
    return std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
}

// Indexed by the numeric value of Trans, so the entries must stay in the order of that enum.
constexpr Curve CURVES[] = {linear_in, sine_in, quad_in, cubic_in,   quart_in, quint_in,
                            expo_in,   circ_in, back_in, elastic_in, bounce_in};

// OUT is the ease-in curve turned half a circle; the mixed eases squeeze two curves into half the
// range each. With quad_in at t = 0.75, IN gives 0.5625, OUT 0.9375 and IN_OUT 0.875.
double apply(Curve in, Ease ease, double t) {
    auto out = [in](double u) { return 1.0 - in(1.0 - u); };
    switch (ease) {
        case Ease::IN:
            return in(t);
        case Ease::OUT:
            return out(t);
        case Ease::IN_OUT:
            return t < 0.5 ? in(2.0 * t) / 2.0 : 0.5 + out(2.0 * t - 1.0) / 2.0;
        case Ease::OUT_IN:
            return t < 0.5 ? out(2.0 * t) / 2.0 : 0.5 + in(2.0 * t - 1.0) / 2.0;
    }
    return t;
}

}  // namespace

double ease_value(Trans trans, Ease ease, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (ease == Ease::IN_OUT && trans == Trans::BACK) return back_in_out(t);
    if (ease == Ease::IN_OUT && trans == Trans::ELASTIC) return elastic_in_out(t);
    auto index = static_cast<size_t>(trans);
    if (index >= std::size(CURVES)) return t;
    return apply(CURVES[index], ease, t);
}

}  // namespace cp
