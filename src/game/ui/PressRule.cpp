/*
 * Keeps one press as three flags, a start point and a start time; press() resets them, and later
 * calls are judged against them without reading a clock.
 */
#include "game/ui/PressRule.h"

#include <cmath>

namespace cp {

namespace {

float distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void PressRule::press(Vector2 at, double now) {
    _down = true;
    _dragging = _long_fired = false;
    _at = at;
    _since = now;
}

PressRule::Outcome PressRule::move(Vector2 to, double now) {
    if (!_down || _dragging || _long_fired) return Outcome::NONE;
    // With drag_after 10, a move of exactly 10 px is still a hold and 10.5 starts a drag.
    if (distance(to, _at) <= _t.drag_after) return Outcome::NONE;
    _dragging = true;
    return Outcome::DRAG_START;
}

double PressRule::long_press_due() const {
    // NEVER is infinity, so poll() finds any finite time too early and needs no check of the flags
    // itself.
    if (!_down || _dragging || _long_fired || _t.long_press_seconds <= 0) return PressThresholds::NEVER;
    return _since + _t.long_press_seconds;
}

PressRule::Outcome PressRule::poll(double now) {
    if (now < long_press_due()) return Outcome::NONE;
    _long_fired = true;
    return Outcome::LONG_PRESS;
}

PressRule::Outcome PressRule::release(Vector2 at, double now) {
    if (!_down) return Outcome::NONE;
    // A hold that reached its time is a long press even when no poll came in between.
    if (poll(now) == Outcome::LONG_PRESS) {
        _down = false;
        return Outcome::LONG_PRESS;
    }
    bool was_dragging = _dragging;
    _down = _dragging = false;
    if (was_dragging) return Outcome::DRAG_END;
    // A hold that poll() already reported ends silently instead of becoming a tap as well.
    if (_long_fired) return Outcome::NONE;
    bool quick = now - _since < _t.tap_max_seconds;
    bool near = distance(at, _at) < _t.tap_max_move;
    return quick && near ? Outcome::TAP : Outcome::NONE;
}

}  // namespace cp
