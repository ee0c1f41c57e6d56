/*
 * Keeps one value valid: the setters pass it through _fit, and a change of bounds or step refits
 * it at once. Only a real change redraws and notifies; set_value_no_signal still calls the
 * _value_changed hook.
 */
#include "engine/ui/Range.h"

#include <algorithm>
#include <cmath>

namespace cp {

// Steps count from the minimum: with min 1 and step 5, 8 becomes 6. Clamping comes last, so a
// maximum off the grid stays reachable: 0..10 by 4 turns 10 into 12, then back to 10.
double Range::_fit(double v) const {
    if (!std::isfinite(v)) v = _min;
    if (_step > 0) v = _min + std::round((v - _min) / _step) * _step;
    return std::clamp(v, _min, std::max(_min, _max));
}

void Range::_refit() { set_value(_value); }

void Range::set_min(double v) {
    _min = v;
    _refit();
    queue_redraw();
}

void Range::set_max(double v) {
    _max = v;
    _refit();
    queue_redraw();
}

void Range::set_step(double v) {
    _step = std::max(0.0, v);
    _refit();
}

void Range::set_value(double v) {
    v = _fit(v);
    if (v == _value) return;
    // Stored before the hook and signal, so handlers read the new value.
    _value = v;
    queue_redraw();
    _value_changed();
    value_changed.emit(_value);
}

void Range::set_value_no_signal(double v) {
    v = _fit(v);
    if (v == _value) return;
    _value = v;
    queue_redraw();
    _value_changed();
}

double Range::get_as_ratio() const {
    // An empty or reversed range would divide by zero or less.
    if (_max <= _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0, 1.0);
}

void Range::set_as_ratio(double r) { set_value(_min + std::clamp(r, 0.0, 1.0) * (_max - _min)); }

bool Range::set_property(std::string_view name, const Variant& value) {
    if (!value.is_number()) return Control::set_property(name, value);
    double v = value.as_float();
    if (name == "value") return set_value(v), true;
    if (name == "min_value") return set_min(v), true;
    if (name == "max_value") return set_max(v), true;
    if (name == "ratio") return set_as_ratio(v), true;
    return Control::set_property(name, value);
}

Variant Range::get_property(std::string_view name) const {
    if (name == "value") return _value;
    if (name == "min_value") return _min;
    if (name == "max_value") return _max;
    if (name == "ratio") return get_as_ratio();
    return Control::get_property(name);
}

}  // namespace cp
