// PressRule: when a press on a widget is a tap, a long press or a drag. A
// press becomes a drag once the pointer moves farther than `drag_after` from
// where it went down; held still for `long_press_seconds` it becomes a long
// press; otherwise its release is a tap when it comes within
// `tap_max_seconds` and nearer the press point than `tap_max_move`. A long
// press or a drag is never also a tap. Screens differ in these numbers, so
// each gives its own; the rule only reads the times it is handed, so it runs
// on the real or the game clock alike (PressDetector feeds it from a tree).
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace cp {

struct PressThresholds {
    static constexpr double NEVER = std::numeric_limits<double>::infinity();
    double tap_max_seconds = NEVER;                // a tap is released sooner than this
    float tap_max_move = 10;                       // ...and nearer its press point than this (px)
    float drag_after = static_cast<float>(NEVER);  // a move farther than this starts a drag (px)
    double long_press_seconds = 0;                 // > 0: held this long without dragging is a long press
    bool real_time = true;                         // the clock PressDetector reads: real or game time
};

class PressRule {
public:
    enum class Outcome { NONE, TAP, LONG_PRESS, DRAG_START, DRAG_END };

    explicit PressRule(PressThresholds thresholds = {}) : _t(thresholds) {}

    const PressThresholds& thresholds() const { return _t; }
    void press(Vector2 at, double now);
    // DRAG_START once, at the move that passes the drag distance.
    Outcome move(Vector2 to, double now);
    // LONG_PRESS once, at the first call at or after the hold time.
    Outcome poll(double now);
    // TAP, DRAG_END or NONE (LONG_PRESS when the hold time passed unpolled);
    // the press is over either way.
    Outcome release(Vector2 at, double now);
    // Forgets the press: nothing more comes of it.
    void cancel() { _down = _dragging = false; }

    bool is_pressed() const { return _down; }
    bool is_dragging() const { return _down && _dragging; }
    // When the long press falls due (NEVER when it cannot come).
    double long_press_due() const;
    Vector2 press_point() const { return _at; }

private:
    PressThresholds _t;
    bool _down = false;
    bool _dragging = false;
    bool _long_fired = false;
    Vector2 _at;
    double _since = 0;
};

}  // namespace cp
