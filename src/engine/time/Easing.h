// Easing curves for tweens: a transition (the curve's shape) and an ease (which
// end of the move the shape applies to). ease_value maps a linear progress in
// [0, 1] to the eased progress; both ends are exact, and BACK and ELASTIC
// leave [0, 1] on the way.
#pragma once

namespace cp {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

double ease_value(Trans trans, Ease ease, double t);

}  // namespace cp
