/*
 * Implements the single steps a tween is made of. The base class keeps the time: step() waits out
 * the delay, calls begin() once, then calls apply() with the progress and hands back the delta it
 * did not need. The derived classes decide what apply() does with that progress, such as writing a
 * property or calling a function. Easing is applied there too, and start() rewinds a step so that
 * a loop can play it again.
 */
#include "engine/time/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Tween.h"

namespace cp {

namespace {

// Step ends are compared with this slack so that sums of frame deltas
// (eighteen 1/60 s frames for 0.3 s) end a step on the frame they should.
constexpr double EPS = 1e-9;

bool both_numbers(const Variant& a, const Variant& b) { return a.is_number() && b.is_number(); }

float lerp_component(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

}  // namespace

// Reaching t = 1 returns `to` itself, free of rounding error. Two integers stay an integer: 1 to 4
// at t = 0.5 gives 2.5, rounded to 3. Kinds that do not mix hold `from` until then.
Variant tween_interpolate(const Variant& from, const Variant& to, double t) {
    if (t >= 1.0) return to;
    if (from.is_int() && to.is_int()) {
        double a = static_cast<double>(from.as_int()), b = static_cast<double>(to.as_int());
        return static_cast<int64_t>(std::llround(a + (b - a) * t));
    }
    if (both_numbers(from, to)) return from.as_float() + (to.as_float() - from.as_float()) * t;
    if (from.is_vector2() && to.is_vector2()) {
        Vector2 a = from.as_vector2(), b = to.as_vector2();
        return Vector2(lerp_component(a.x, b.x, t), lerp_component(a.y, b.y, t));
    }
    if (from.is_color() && to.is_color()) {
        Color a = from.as_color(), b = to.as_color();
        return Color(lerp_component(a.r, b.r, t), lerp_component(a.g, b.g, t), lerp_component(a.b, b.b, t),
                     lerp_component(a.a, b.a, t));
    }
    return from;
}

Variant tween_add(const Variant& a, const Variant& b) {
    if (a.is_int() && b.is_int()) return a.as_int() + b.as_int();
    if (both_numbers(a, b)) return a.as_float() + b.as_float();
    if (a.is_vector2() && b.is_vector2()) return a.as_vector2() + b.as_vector2();
    if (a.is_color() && b.is_color()) {
        Color x = a.as_color(), y = b.as_color();
        return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
    }
    // Values that cannot be added give b, so a relative step with no start value goes to its final
    // value as if absolute.
    return b;
}

// --- Tweener ---

Tweener::Tweener(Tween& tween, const Node* target, double duration)
    : _tween(tween), _duration(std::max(0.0, duration)) {
    // _has_target tells a step that never had a target, which always counts as alive, from one
    // whose target is gone.
    if (target) {
        _target = target->life();
        _has_target = true;
    }
}

void Tweener::start() {
    _elapsed = 0.0;
    // Makes begin() run again in the next loop. A relative step of +10 without from(), starting at
    // 0, thus ends three loops at 30.
    _begun = false;
    _done = false;
}

bool Tweener::target_alive() const {
    if (!_has_target) return true;
    auto life = _target.lock();
    return life && life->alive();
}

Tweener::Progress Tweener::step(double& delta) {
    if (_done) return Progress::DONE;
    // Checked before begin() and apply(), because PropertyTweener uses a raw node pointer that
    // dangles once the node is freed.
    if (!target_alive()) return Progress::TARGET_LOST;
    _elapsed += delta;
    if (_elapsed < _delay - EPS) {
        delta = 0.0;
        return Progress::RUNNING;
    }
    // Waiting until the delay is over lets the start value include changes made to the property in
    // the meantime.
    if (!_begun) {
        _begun = true;
        begin();
    }
    double total = total_time();
    if (_elapsed >= total - EPS) {
        // Both _done and the leftover are settled before apply(), which may run user code. With a
        // total of 0.3, an _elapsed of 0.25 and a delta of 0.1, 0.05 is left.
        _done = true;
        delta = std::max(0.0, _elapsed - total);
        apply(1.0);
        return Progress::DONE;
    }
    // Progress counts from the end of the delay: delay 0.2, duration 0.4 and _elapsed 0.3 give
    // 0.25. Within the slack it can fall a hair below 0.
    apply((_elapsed - _delay) / _duration);
    delta = 0.0;
    return Progress::RUNNING;
}

double Tweener::time_to_next_event() const {
    if (_done) return std::numeric_limits<double>::infinity();
    // During the delay the next boundary is its end; after that it is the end of the step.
    if (!_begun && _delay > EPS) return std::max(0.0, _delay - _elapsed);
    return std::max(0.0, total_time() - _elapsed);
}

double Tweener::eased(double t) const {
    // Looked up on every call, so a change to the tween's defaults also reaches a step already
    // under way.
    return ease_value(_trans.value_or(_tween.get_trans()), _ease.value_or(_tween.get_ease()), t);
}

// --- PropertyTweener ---

PropertyTweener::PropertyTweener(Tween& tween, Node* target, std::string property, Variant final_value, double duration)
    : Tweener(tween, target, duration), _node(target), _property(std::move(property)), _final(std::move(final_value)) {}

PropertyTweener& PropertyTweener::from(Variant value) {
    _from = std::move(value);
    return *this;
}
PropertyTweener& PropertyTweener::as_relative() {
    _relative = true;
    return *this;
}
PropertyTweener& PropertyTweener::set_delay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}
PropertyTweener& PropertyTweener::set_trans(Trans trans) {
    _trans = trans;
    return *this;
}
PropertyTweener& PropertyTweener::set_ease(Ease ease) {
    _ease = ease;
    return *this;
}

void PropertyTweener::begin() {
    _start = _from ? *_from : (_node ? _node->get_property(_property) : Variant());
    _end = _relative ? tween_add(_start, _final) : _final;
    // A number keeps the property's own kind: 0 sent to a real property lands as 0.0.
    if (_start.is_float() && _end.is_int()) _end = _end.as_float();
    // An integer property gets a rounded target, 2.6 becoming 3, so it never turns into a real
    // number on the way.
    if (_start.is_int() && _end.is_float()) _end = static_cast<int64_t>(std::llround(_end.as_float()));
    // _warned is shared with apply() and not reset by start(), so a step logs one warning at most,
    // however many loops it plays.
    if (_start.is_null() && !_warned) {
        _warned = true;
        log_warning("tween: property \"" + _property + "\" has no value to start from");
    }
}

void PropertyTweener::apply(double t) {
    if (!_node) return;
    // The last write uses _end directly, so the property lands on it whatever the easing curve
    // returns.
    Variant v = t >= 1.0 ? _end : tween_interpolate(_start, _end, eased(t));
    if (!_node->set_property(_property, v) && !_warned) {
        _warned = true;
        log_warning("tween: node has no property \"" + _property + "\"");
    }
}

// --- MethodTweener ---

MethodTweener::MethodTweener(Tween& tween, Node* target, std::function<void(double)> method, double from, double to,
                             double duration)
    : Tweener(tween, target, duration), _method(std::move(method)), _from(from), _to(to) {}

MethodTweener& MethodTweener::set_delay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}
MethodTweener& MethodTweener::set_trans(Trans trans) {
    _trans = trans;
    return *this;
}
MethodTweener& MethodTweener::set_ease(Ease ease) {
    _ease = ease;
    return *this;
}

void MethodTweener::apply(double t) {
    if (!_method) return;
    // The final call passes _to exactly, without easing.
    _method(t >= 1.0 ? _to : _from + (_to - _from) * eased(t));
}

// --- CallbackTweener, IntervalTweener ---

CallbackTweener::CallbackTweener(Tween& tween, std::function<void()> callback)
    : Tweener(tween, nullptr, 0.0), _callback(std::move(callback)) {}

CallbackTweener& CallbackTweener::set_delay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}

void CallbackTweener::apply(double t) {
    // Ignores partial progress, so the callback runs once per pass, when the step completes.
    if (t >= 1.0 && _callback) _callback();
}

// With no target, the pause itself never reports a lost one.
IntervalTweener::IntervalTweener(Tween& tween, double seconds) : Tweener(tween, nullptr, seconds) {}

}  // namespace cp
